#pragma once
// Starting host programs for the DOS services that stand in for a printer
// and for program start: fork and exec with a fixed argument vector, never
// through a shell command line.
#include <sys/types.h>

namespace pc {

// Descriptors the started program gets as its standard streams; -1 keeps
// the caller's own.
struct HostStreams {
    int in = -1;
    int out = -1;
    int err = -1;
};

// Starts the program at `path` with `argv` (argv[0] first, ended by a null
// pointer). Returns its process id, or -1 when it could not be started
// (no such program, not executable, no process left).
pid_t StartHostProgram(const char* path, char* const argv[], HostStreams streams);

// Waits for the program to end; true when it ended with exit status 0.
bool WaitHostProgram(pid_t pid);

}  // namespace pc
