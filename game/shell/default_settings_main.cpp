// SPDX-License-Identifier: GPL-2.0-or-later
// Build tool: writes the settings file that ships with the game from its
// readable source, through the game's own settings-file code.
//   kalmo_default_settings <source> <output directory>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "game/common/game_settings.h"
#include "game/shell/default_settings.h"
#include "game/shell/settings_file.h"
#include "platform/dos/dos.h"
#include "support/data_file.h"

namespace kalmo {
namespace {

int Fail(const std::string& message) {
    std::cerr << "kalmo_default_settings: " << message << "\n";
    return 1;
}

}  // namespace

int WriteDefaultSettingsFile(int argc, char** argv) {
    if (argc != 3) return Fail("usage: kalmo_default_settings <source> <output directory>");
    std::ifstream source(argv[1]);
    if (!source) return Fail(std::string("cannot open ") + argv[1]);
    std::string error;
    if (!ReadDefaultSettings(source, error)) return Fail(std::string(argv[1]) + ", " + error);

    std::error_code failed;
    std::filesystem::create_directories(argv[2], failed);
    std::filesystem::current_path(argv[2], failed);
    if (failed) return Fail(std::string("cannot use ") + argv[2]);
    // A longer file of an earlier build must not leave bytes behind.
    pc::DosDelete(kSettingsFileName);
    // The game's savers report nothing; their pending error tells.
    bool written = true;
    const auto check = [&written] { written = TakePendingError() == 0 && written; };
    SaveKeyBindings();
    check();
    SaveSettingByte(kSpeedOffset, GameSettings.speed);
    check();
    SaveSettingByte(kGarbageOffset, GameSettings.garbage);
    check();
    SaveSettingByte(kPunishmentOffset, GameSettings.punishment);
    check();
    if (!written || std::filesystem::file_size(kSettingsFileName, failed) != kSettingsFileSize)
        return Fail(std::string("cannot write ") + argv[2] + "/" + kSettingsFileName);
    return 0;
}

}  // namespace kalmo

int main(int argc, char** argv) { return kalmo::WriteDefaultSettingsFile(argc, argv); }
