// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the DOS file services share inside the platform: the handle table
// and the host side of DOS names.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

// A DOS name here is one entry of the working directory: no drive, no path,
// and nothing that names the directory itself or its parent.
bool IsPlainName(std::string_view name);
// Names of the working directory in a fixed order, so a search and a
// case-blind match give the same answer on every run.
std::vector<std::string> DirectoryNames();
// The host spelling of an existing entry (an exact match wins), or empty.
std::string ExistingHostName(std::string_view dosName);

// The DOS error for a host errno; `otherwise` for one without a match.
uint16_t ErrorFromErrno(int error, uint16_t otherwise);
bool IsDiskFull(int error);

// A write past the host's file-size limit (ulimit -f) would end the program
// with SIGXFSZ, leaving the terminal as the program had set it. Ignored from
// the first file on, the write fails, and the file services report a full disk.
void PrepareForWrites();

// The host descriptor behind a file handle; -1 when it is no open file.
int HostDescriptor(uint16_t handle);
bool HasFreeHandle();
// Gives an open host descriptor the lowest free handle; false when all are
// taken (the descriptor stays the caller's).
bool AttachHandle(int descriptor, uint16_t& handle);
// Frees the handle and gives its descriptor back; -1 for no open file.
int DetachHandle(uint16_t handle);

}  // namespace pc
