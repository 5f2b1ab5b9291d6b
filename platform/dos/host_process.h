// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Starting host programs for the DOS services that stand in for a printer
// and for program start: fork and exec with a fixed argument vector, never
// through a shell command line.
#include <sys/types.h>

#include <chrono>

namespace pc {

// Descriptors the started program gets as its standard streams; -1 keeps
// the caller's own.
struct HostStreams {
    int in = -1;
    int out = -1;
    int err = -1;
};

// Every started program gets a process group of its own, so that ending it
// ends whatever it started as well. One that runs unseen stays in the
// background; one that takes over the terminal is its foreground group until
// it ends, as a shell runs a job, so that the keys that send signals (Ctrl+C,
// Ctrl+Z) reach it alone.
enum class HostGroup { kOwn, kForeground };

// Starts the program at `path` with `argv` (argv[0] first, ended by a null
// pointer). Returns its process id, or -1 when it could not be started
// (no such program, not executable, no process left).
pid_t StartHostProgram(const char* path, char* const argv[], HostStreams streams, HostGroup group);

// Waits for the program to end; true when it ended with exit status 0. One in
// the foreground that is stopped from the terminal stops us too, as part of
// its job, and goes on when we are continued; when it ends, the terminal is
// ours again.
bool WaitHostProgram(pid_t pid);

// Waits at most `timeout` for the program to end; one still running then is
// ended. True when it ended by itself with exit status 0.
bool WaitHostProgramFor(pid_t pid, std::chrono::milliseconds timeout);

// Kills a program started in a group of its own, with its group, and reaps it.
void EndHostProgram(pid_t pid);

// For a signal that ends this process, inside its handler: the groups of the
// started programs that still run get it first, as a shell passes a hang-up
// on to its jobs (hang-up, interrupt, quit and termination as they are, any
// other signal, a crash say, as a hang-up), and the terminal's foreground
// comes back to us. Async-signal-safe.
void PassEndingSignalToStartedPrograms(int signal);

}  // namespace pc
