// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Opening a file by its entry in the working directory, in a folder that
// other players may share. A symbolic link is followed only where its owner
// is the player or the owner of the folder it stands in: the rule the kernel
// keeps in sticky folders, kept here in every folder, so that nobody who may
// write to a folder of the game can point its files at a file of yours.
#include <sys/types.h>

#include <string>

namespace pc {

// Where an opened file stands: its folder (a descriptor that only names it,
// so that nothing moved into the folder's place meanwhile is taken for it),
// the file's name in that folder, and a path to it as it was found.
struct FilePlace {
    int folder = -1;
    std::string name;
    std::string path;
    bool throughLink = false;
};

// Opens the regular file that the entry `hostName` is, or that the links
// from it lead to, with the access mode of `flags`. O_CREAT makes a missing
// entry, never a missing target of a link; O_TRUNC cuts the file once it is
// known to be a regular file. Gives the descriptor, or -1 with errno set:
// EACCES for a link that is not followed and for what is not a regular file.
// With `place`, the caller gets the file's folder and closes it.
int OpenWithoutForeignLinks(const std::string& hostName, int flags, mode_t mode,
                            FilePlace* place = nullptr);

}  // namespace pc
