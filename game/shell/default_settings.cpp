// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/shell/default_settings.h"

#include <optional>
#include <set>
#include <sstream>

#include "game/common/game_settings.h"
#include "game/engine/match_state.h"
#include "game/shell/key_definition.h"

namespace kalmo {

namespace {

// Reads the default settings from text with one "what = value" entry per line, skipping blank
// lines and those starting with '#'. ReadDefaultSettings splits each line, and ApplyEntry checks
// it and writes it straight into GameSettings or the players' keys. A false return therefore
// leaves the entries of earlier lines applied, with the reason in the error text.
constexpr const char* kActionNames[kActionCount + 1] = {"", "left", "right", "rotate", "drop"};
// One key per player and action, plus speed, garbage and punishment.
constexpr int kEntryCount = kMaxPlayers * kActionCount + 3;

// Counting '\r' as blank lets files with CRLF line ends read the same.
std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// One character is that key; anything longer is a name from the key table.
std::optional<KeyCode> KeyByName(const std::string& name) {
    if (name.size() == 1) return KeyCode(name);
    for (const NamedKey& named : kNamedKeys) {
        // Names in the key table may end in blanks, while the value arrives trimmed. Case matters.
        if (TrimRightChar(named.name, ' ') == name) return named.key;
    }
    return std::nullopt;
}

std::optional<uint8_t> SettingValue(const std::string& text) {
    // At most two characters, all digits, so std::stoi cannot fail, and signs are refused; "07"
    // gives 7.
    if (text.empty() || text.size() > 2 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const int value = std::stoi(text);
    if (value > kHighestSetting) return std::nullopt;
    return static_cast<uint8_t>(value);
}

// Applies one "what = value" entry and names it in `entry`, so a repeat is found.
bool ApplyEntry(const std::string& what, const std::string& value, std::string& entry) {
    std::istringstream words(what);
    std::string first, action, rest;
    int player = 0;
    words >> first;
    if (first == "speed" || first == "garbage") {
        const auto number = SettingValue(value);
        // A further word, as in "speed 2 = 5", refuses the entry before anything is written.
        if (!number || (words >> rest)) return false;
        (first == "speed" ? GameSettings.speed : GameSettings.garbage) = *number;
        entry = first;
        return true;
    }
    if (first == "punishment") {
        if ((value != "on" && value != "off") || (words >> rest)) return false;
        GameSettings.punishment = value == "on" ? 1 : 0;
        entry = first;
        return true;
    }
    // The range check must come before players is indexed below.
    if (first != "player" || !(words >> player >> action) || (words >> rest) || player < 1 ||
        player > kMaxPlayers)
        return false;
    // Actions count from 1; element 0 of the names is only a filler.
    for (uint8_t a = 1; a <= kActionCount; ++a) {
        if (action != kActionNames[a]) continue;
        const auto key = KeyByName(value);
        if (!key) return false;
        ActionKey(players[player], a) = *key;
        // Built from the parsed number, so "player 01 left" and "player 1 left" count as the same
        // entry.
        entry = "player " + std::to_string(player) + " " + action;
        return true;
    }
    return false;
}

}  // namespace

bool ReadDefaultSettings(std::istream& source, std::string& error) {
    std::set<std::string> seen;
    std::string line;
    for (int number = 1; std::getline(source, line); ++number) {
        const std::string content = Trim(line);
        if (content.empty() || content.front() == '#') continue;
        // Only the first '=' splits, so "player 1 drop = =" assigns the '=' key.
        const size_t equals = content.find('=');
        std::string entry;
        if (equals == std::string::npos ||
            !ApplyEntry(Trim(content.substr(0, equals)), Trim(content.substr(equals + 1)), entry)) {
            error = "line " + std::to_string(number) + ": cannot read \"" + content + "\"";
            return false;
        }
        if (!seen.insert(entry).second) {
            error = "line " + std::to_string(number) + ": " + entry + " is given twice";
            return false;
        }
    }
    // Repeats were refused above, so the right count means that no entry is missing.
    if (seen.size() != kEntryCount) {
        error = "every player's four keys, speed, garbage and punishment must be given";
        return false;
    }
    return true;
}

}  // namespace kalmo
