// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/command_line.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace pc {
namespace {

// Reads a program's arguments in one pass and turns them into a CommandLineOutcome: run, or end
// with a text and an exit code. ReadCommandLine itself neither prints nor exits, which lets a
// caller inspect the result; TakeCommandLine does both. Answer and Refuse build the two ways of
// ending, and Usage lists the front end's options ahead of the built-in ones.
struct UsageLine {
    std::string left;
    std::string_view help;
};

// Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole of argv[0] is
// kept.
std::string ProgramName(std::span<char* const> args, std::string_view fallback) {
    if (args.empty() || args[0] == nullptr || *args[0] == '\0') return std::string(fallback);
    std::string_view path = args[0];
    return std::string(path.substr(path.find_last_of('/') + 1));
}

std::string Usage(std::string_view name, std::string_view summary,
                  std::span<const FrontEndOption> options) {
    std::vector<UsageLine> lines;
    for (const FrontEndOption& option : options) {
        std::string left(option.name);
        if (!option.valueName.empty()) left.append(" ").append(option.valueName);
        lines.push_back({left, option.help});
    }
    lines.push_back({"--version", "show the version and end"});
    lines.push_back({"--help", "show this text and end"});
    size_t width = 0;
    for (const UsageLine& line : lines) width = std::max(width, line.left.size());

    std::string text = "Usage: " + std::string(name) + " [OPTION]...\n";
    text.append(summary).append("\n");
    for (const UsageLine& line : lines) {
        // Pads to the longest left column plus three spaces: if that is "--version" with 9
        // characters, "--help" gets 9 + 3 - 6 = 6 spaces.
        text.append("  ").append(line.left).append(width + 3 - line.left.size(), ' ');
        text.append(line.help).append("\n");
    }
    return text;
}

CommandLineOutcome Answer(std::string text) { return {false, 0, std::move(text), ""}; }

CommandLineOutcome Refuse(std::string_view name, std::string_view why) {
    return {false, 1, "", std::string(name) + ": " + std::string(why) + "\n"};
}

}  // namespace

CommandLineOutcome ReadCommandLine(std::span<char* const> args, const ProgramAbout& about,
                                   std::span<const FrontEndOption> options) {
    const std::string name = ProgramName(args, about.name);
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Both built-in options are compared before the front end's, so an option of the same name
        // in `options` would not be reached.
        if (arg == "--help") return Answer(Usage(name, about.summary, options));
        if (arg == "--version") return Answer(name + " " + KALMO_VERSION + "\n");
        const size_t equals = arg.find('=');
        // Without an equals sign the count is npos and the name is the whole argument; "--scale=2"
        // gives "--scale".
        const std::string_view optionName = arg.substr(0, equals);
        const auto option =
            std::find_if(options.begin(), options.end(),
                         [&](const FrontEndOption& o) { return o.name == optionName; });
        if (!arg.starts_with("--") || option == options.end()) {
            return Refuse(name, "unknown argument '" + std::string(arg) + "' (try --help)");
        }
        std::string_view value;
        if (option->valueName.empty()) {
            // Looks for the sign and not for a value, so even "--name=" with nothing after it is
            // refused.
            if (equals != std::string_view::npos) {
                return Refuse(name, std::string(option->name) + " takes no value");
            }
        } else if (equals != std::string_view::npos) {
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            // Steps over the next argument so that the loop does not read it as an option. It is
            // taken as it stands, even when it begins with "--".
            value = args[++i];
        } else {
            return Refuse(name, std::string(option->name) + " needs a value (" +
                                    std::string(option->valueName) + ")");
        }
        // Runs as soon as the option is read, so options before a refused argument have already
        // taken their values.
        if (std::string why = option->take(value); !why.empty()) {
            return Refuse(name, std::string(option->name) + ": " + why);
        }
    }
    // The default outcome has `run` set, which tells the caller to go on.
    return {};
}

void TakeCommandLine(int argc, char* argv[], const ProgramAbout& about,
                     std::span<const FrontEndOption> options) {
    const CommandLineOutcome outcome =
        ReadCommandLine({argv, static_cast<size_t>(argc)}, about, options);
    if (outcome.run) return;
    std::fputs(outcome.out.c_str(), stdout);
    std::fputs(outcome.err.c_str(), stderr);
    std::exit(outcome.exitCode);
}

}  // namespace pc
