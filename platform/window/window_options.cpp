// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/window/window_options.h"

#include <charconv>

namespace pc::window {
namespace {

// Turns the player's choices for the window into values, from two sources: command-line options,
// whose handlers write into the caller's WindowChoices, and the text of a small options file. That
// text goes both ways: EncodeOptionsFile writes a RememberedWindow out, and DecodeOptionsFile cuts
// text into lines and hands each key and value to TakeLine. Nothing here opens a file; the
// functions work on strings and paths alone. Numbers from both sources pass through NumberIn,
// which takes the whole text or nothing, so "2x", "+3", an empty text and a number too large for
// an int all give nullopt.
std::optional<int> NumberIn(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<bool> YesOrNo(std::string_view text) {
    if (text == "yes") return true;
    if (text == "no") return false;
    return std::nullopt;
}

// "WIDTHxHEIGHT", each from 1 to what a screen of today has room for.
std::optional<pixels::PictureSize> SizeIn(std::string_view text) {
    // The first 'x' splits the text, so "800x600x2" leaves "600x2" as the height, which NumberIn
    // refuses.
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    const auto width = NumberIn(text.substr(0, x));
    const auto height = NumberIn(text.substr(x + 1));
    if (!width || !height || *width < 1 || *height < 1 || *width > 16384 || *height > 16384)
        return std::nullopt;
    return pixels::PictureSize{*width, *height};
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// Takes one `key=value` line into `remembered`; false when it is not one.
bool TakeLine(std::string_view key, std::string_view value, RememberedWindow& remembered) {
    if (key == "fullscreen") {
        const auto on = YesOrNo(value);
        if (on) remembered.fullScreen = *on;
        return on.has_value();
    }
    if (key == "size") {
        remembered.size = SizeIn(value);
        return remembered.size.has_value();
    }
    // Pads count from 1 in the file and from 0 in the array: "pad2" passes because '2' lies
    // between '1' and '4', and it lands in pads[1]. The length test comes first, so key[3] is read
    // only when it exists.
    if (key.size() == 4 && key.starts_with("pad") && key[3] >= '1' &&
        key[3] < '1' + static_cast<int>(kChosenPads)) {
        auto& pad = remembered.pads[static_cast<size_t>(key[3] - '1')];
        // The number is stored before its range is checked; on a refusal DecodeOptionsFile drops
        // the whole result, so a 5 does not reach its caller.
        pad = NumberIn(value);
        return pad && *pad >= 1 && *pad <= static_cast<int>(kChosenPads);
    }
    if (key == "aspect") {
        const auto aspect = pixels::AspectNamed(value);
        if (aspect) remembered.aspect = *aspect;
        return aspect.has_value();
    }
    return false;
}

}  // namespace

std::vector<FrontEndOption> WindowCommandLineOptions(WindowChoices& choices) {
    // The handlers hold `choices` by reference, so it must outlive the returned options. Each
    // returns an empty string to accept, or else the reason for refusing. --fullscreen and
    // --window set the same field, so the handler that runs last decides.
    return {
        {"--fullscreen", "", "start in full screen (Alt+Enter switches)",
         [&choices](std::string_view) {
             choices.fullScreen = true;
             return std::string();
         }},
        {"--window", "", "start in a window",
         [&choices](std::string_view) {
             choices.fullScreen = false;
             return std::string();
         }},
        {"--scale", "N", "a window N screens wide (1 to 16)",
         [&choices](std::string_view value) {
             choices.scale = NumberIn(value);
             // After a refusal `scale` can still hold a number such as 17, so the returned text
             // has to be heeded before the choice is used.
             if (choices.scale && *choices.scale >= 1 && *choices.scale <= kLargestScale)
                 return std::string();
             return "not a whole number from 1 to " + std::to_string(kLargestScale) + ": '" +
                    std::string(value) + "'";
         }},
        {"--aspect", "4:3|square", "pixels as a 4:3 monitor showed them, or square",
         [&choices](std::string_view value) {
             choices.aspect = pixels::AspectNamed(value);
             return choices.aspect ? std::string()
                                   : "4:3 or square, not '" + std::string(value) + "'";
         }},
        {"--mono", "", "the monochrome adapter's look",
         [&choices](std::string_view) {
             choices.monochrome = true;
             return std::string();
         }},
        {"--font", "FILE", "the VGA font, a PSF file (else $KALMO_FONT, else the console's)",
         [&choices](std::string_view value) {
             if (value.empty()) return std::string("needs a file name");
             choices.font = std::string(value);
             return std::string();
         }},
    };
}

std::optional<std::string> OptionsFilePath(std::string_view name, const char* xdgConfigHome,
                                           const char* home) {
    std::string folder;
    // Testing the first character makes an empty or relative path count as unset, and the home
    // folder is tried next.
    if (xdgConfigHome != nullptr && xdgConfigHome[0] == '/') {
        folder = xdgConfigHome;
    } else if (home != nullptr && home[0] == '/') {
        folder = std::string(home) + "/.config";
    } else {
        return std::nullopt;
    }
    return folder + "/" + std::string(name) + "/window.conf";
}

std::string EncodeOptionsFile(std::string_view name, const RememberedWindow& remembered) {
    std::string text = "# " + std::string(name) +
                       "'s window as it was last closed; written again each time it is.\n";
    text += "fullscreen=" + std::string(remembered.fullScreen ? "yes" : "no") + "\n";
    // An unset size gets no line, because TakeLine refuses an empty value. A missing line decodes
    // to nullopt again, which keeps the round trip exact; the pads below follow the same rule.
    if (remembered.size) {
        text += "size=" + std::to_string(remembered.size->width) + "x" +
                std::to_string(remembered.size->height) + "\n";
    }
    text += "aspect=" + std::string(pixels::NameOf(remembered.aspect)) + "\n";
    for (size_t pad = 0; pad < kChosenPads; ++pad) {
        if (remembered.pads[pad]) {
            text += "pad" + std::to_string(pad + 1) + "=" + std::to_string(*remembered.pads[pad]) +
                    "\n";
        }
    }
    return text;
}

std::optional<RememberedWindow> DecodeOptionsFile(std::string_view text, std::string& whyNot) {
    RememberedWindow remembered;
    int number = 0;
    while (!text.empty()) {
        // Blank lines and comments count too, so the number in `whyNot` matches what an editor
        // shows.
        ++number;
        const size_t end = text.find('\n');
        // Without a further newline `end` is npos and substr takes the rest, so the last line
        // needs no '\n'.
        const std::string_view line = Trimmed(text.substr(0, end));
        // The line is cut off before the `continue` below, or a blank line would loop forever.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == '#') continue;
        const size_t equals = line.find('=');
        // One line that is not understood refuses the whole text. Keys without a line keep the
        // defaults of RememberedWindow, and a repeated key takes its last value.
        if (equals == std::string_view::npos ||
            !TakeLine(Trimmed(line.substr(0, equals)), Trimmed(line.substr(equals + 1)),
                      remembered)) {
            whyNot = "line " + std::to_string(number) + " is not understood";
            return std::nullopt;
        }
    }
    return remembered;
}

}  // namespace pc::window
