#pragma once
// A write past the host's file-size limit (ulimit -f) would end the program
// with SIGXFSZ, leaving the terminal as the program had set it. Ignored, the
// write fails instead, and the file services report it as a full disk.
namespace pc {

void IgnoreFileSizeSignal();

}  // namespace pc
