// SPDX-License-Identifier: GPL-2.0-or-later
// Program start: the command interpreter of this host stands in for
// C:\COMMAND.COM, so "/C command" runs the command through /bin/sh -c.
#include <optional>
#include <string>

#include "platform/dos/dos.h"
#include "platform/dos/dos_names.h"
#include "platform/dos/host_process.h"
#include "platform/pc/machine.h"

namespace pc {
namespace {

constexpr std::string_view kCommandInterpreter = "C:\\COMMAND.COM";
constexpr char kHostShell[] = "/bin/sh";

std::string_view TrimBlanks(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// "/C command" runs the command and ends; any other tail starts the
// interpreter for the user, as COMMAND.COM does.
std::optional<std::string> CommandOf(std::string_view tail) {
    tail = TrimBlanks(tail);
    if (tail.size() < 2 || tail[0] != '/' || FoldDosCase(tail[1]) != 'C') return std::nullopt;
    if (tail.size() > 2 && tail[2] != ' ') return std::nullopt;
    return std::string(TrimBlanks(tail.substr(2)));
}

}  // namespace

uint16_t DosExec(std::string_view program, std::string_view commandTail) {
    if (!SameDosName(program, kCommandInterpreter)) return dos_error::kFileNotFound;
    const std::optional<std::string> command = CommandOf(commandTail);
    std::string shell = kHostShell, dashC = "-c", text = command.value_or("");
    char* argv[] = {shell.data(), command ? dashC.data() : nullptr, command ? text.data() : nullptr,
                    nullptr};

    if (!ActiveFrontEnd().CanHandOver()) return dos_error::kFileNotFound;
    ActiveFrontEnd().Suspend();
    uint16_t result = 0;
    // In the terminal's foreground, as a shell runs a job: Ctrl+C and Ctrl+Z
    // are the started program's, not ours.
    const pid_t pid = StartHostProgram(kHostShell, argv, HostStreams{}, HostGroup::kForeground);
    if (pid < 0) {
        result = dos_error::kFileNotFound;
    } else {
        WaitHostProgram(pid);
    }
    ActiveFrontEnd().Resume();
    return result;
}

}  // namespace pc
