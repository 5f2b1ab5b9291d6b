// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// DOS services (interrupt 21h) of the stand-in, on top of the host system.
// Every service returns DOS-style results: an error code (0 = success) and the
// values the DOS call would give back; none throws or prints.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/front_end.h"

namespace pc {

// DOS error codes the stand-in reports.
namespace dos_error {
constexpr uint16_t kInvalidFunction = 1;
constexpr uint16_t kFileNotFound = 2;
constexpr uint16_t kPathNotFound = 3;
constexpr uint16_t kTooManyOpenFiles = 4;
constexpr uint16_t kAccessDenied = 5;
constexpr uint16_t kInvalidHandle = 6;
constexpr uint16_t kNoMoreFiles = 18;
constexpr uint16_t kWriteFault = 29;
constexpr uint16_t kReadFault = 30;
constexpr uint16_t kGeneralFailure = 31;
constexpr uint16_t kFileExists = 80;
}  // namespace dos_error

// Predefined handles, as DOS opens them for every program.
constexpr uint16_t kStdIn = 0, kStdOut = 1, kStdErr = 2, kStdAux = 3, kStdPrn = 4;

// --- System ---------------------------------------------------------------
// 2Ah: today's date.
HostDate DosGetDate();
// 0Ch with AL = 06h, DL = FFh: empty the keyboard buffer, then a direct console
// read that does not wait; a character it finds is dropped.
void DosFlushKeyboardAndCheck();
// 4Ch: end the process with a return code. Never returns.
[[noreturn]] void DosExit(uint8_t returnCode);

// --- Files (host file system, working directory; names match without regard
// to case, as on DOS; a new file takes the name as the program spells it; a
// symbolic link is followed only where its owner is the player or the owner
// of the folder it stands in, any other is a file the program may not use) ---
enum class OpenMode : uint8_t { Read = 0, Write = 1, ReadWrite = 2 };
// 3Dh: open an existing file.
uint16_t DosOpen(std::string_view name, OpenMode mode, uint16_t& handle);
// 3Ch: create a file (an existing one is cut to length 0), open for read and write.
uint16_t DosCreate(std::string_view name, uint8_t attributes, uint16_t& handle);
// 3Fh and 40h: transfer bytes at the file position; `done` tells how many.
uint16_t DosRead(uint16_t handle, void* buffer, uint16_t count, uint16_t& done);
uint16_t DosWrite(uint16_t handle, const void* buffer, uint16_t count, uint16_t& done);
// 42h: move the file position; origin 0 = start, 1 = current, 2 = end.
uint16_t DosSeek(uint16_t handle, uint8_t origin, int32_t offset, uint32_t& position);
// 3Eh: close a handle.
uint16_t DosClose(uint16_t handle);
// 41h: delete a file.
uint16_t DosDelete(std::string_view name);
// A locked update (no DOS call: DOS ran one program at a time, this host
// runs many). The handle reads the file as it is and takes writes, which
// reach the file all at once when the update ends, or where the host cannot
// do that (a folder the program may not write to, a file with more than one
// link, an owner or mode that a new file cannot take) go into it at once.
// Other updates of the file wait until this one has ended; one that waited
// for a file that was replaced meanwhile takes the new file. A symbolic link
// is followed as the file services follow one; a missing file is made new.
// End the handle with DosEndUpdate, never with DosClose.
uint16_t DosBeginUpdate(std::string_view name, uint16_t& handle);
// Ends an update and frees its handle: `keep` puts what was written in
// place, otherwise the file stays as it was (save what went in at once).
// kFileExists when the update was to make a new file and another program
// has made one since; kWriteFault when the front end could not keep what was
// written (a browser that refuses its storage).
uint16_t DosEndUpdate(uint16_t handle, bool keep);
// 4Eh: the first directory entry that matches `pattern` (wildcards * and ?)
// and whose attributes are allowed by `attributes` (normal files always are;
// hidden 02h, system 04h and directory 10h only when asked for).
struct FindResult {
    uint8_t attributes;
    uint32_t size;
    std::string name;
};
uint16_t DosFindFirst(std::string_view pattern, uint8_t attributes, FindResult& found);

// --- Console --------------------------------------------------------------
// 09h: write a "$"-terminated string at the cursor (teletype output).
void DosWriteString(std::string_view text);
// 0Ah: buffered line input with echo and editing. buffer[0] is the size of
// the buffer (room for the typed characters and the final CR); on return
// buffer[1] holds the count typed and buffer[2..] the characters and CR.
void DosBufferedInput(uint8_t* buffer);

// --- Printer --------------------------------------------------------------
// 05h: one character to the standard printer; false when it fails.
bool DosPrinterOutput(uint8_t ch);

// --- Program start ----------------------------------------------------------
// 4Bh with AL = 0: load and run a program with a command tail, and wait.
uint16_t DosExec(std::string_view program, std::string_view commandTail);

// --- Critical-error handler (interrupt 24h) -----------------------------------
// A handler answers a critical error with an action code (3 = fail the call).
// Nothing on this host ever asks the user: every critical error fails the
// call, so the vector only records what the program installed.
using CriticalErrorHandler = uint8_t (*)(uint16_t errorCode);
CriticalErrorHandler DosGetCriticalErrorHandler();
void DosSetCriticalErrorHandler(CriticalErrorHandler handler);

}  // namespace pc
