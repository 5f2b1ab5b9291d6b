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

// A program that shares the terminal stays in the caller's process group;
// one that runs unseen gets a group of its own, so that ending it ends
// whatever it started as well.
enum class HostGroup { kCaller, kOwn };

// Starts the program at `path` with `argv` (argv[0] first, ended by a null
// pointer). Returns its process id, or -1 when it could not be started
// (no such program, not executable, no process left).
pid_t StartHostProgram(const char* path, char* const argv[], HostStreams streams,
                       HostGroup group = HostGroup::kCaller);

// Waits for the program to end; true when it ended with exit status 0.
bool WaitHostProgram(pid_t pid);

// Waits at most `timeout` for the program to end; one still running then is
// ended. True when it ended by itself with exit status 0.
bool WaitHostProgramFor(pid_t pid, std::chrono::milliseconds timeout);

// Kills a program started in a group of its own, with its group, and reaps it.
void EndHostProgram(pid_t pid);

}  // namespace pc
