// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Test helpers for the files a program leaves in the machine's working
// directory, and for faults of the host file system.
#include <filesystem>
#include <functional>
#include <string>

namespace pc::headless {

void PutFile(const std::filesystem::path& path, const std::string& bytes);
// The whole file; empty when it cannot be read.
std::string FileBytes(const std::filesystem::path& path);

// Runs `body` in a forked child and returns the child's exit code (the
// body's result), 128 + the signal when it was killed, -1 when no child
// came. The child ends with _exit, so nothing of the test runs twice.
int RunInChild(const std::function<int()>& body);

// Tests may run as root, who reads and writes files whatever their
// permissions and gives files to any owner. A child that gives up the
// capabilities that override file permissions and ownership meets a
// permission fault as any other user would.
void DropFileOverride();

}  // namespace pc::headless
