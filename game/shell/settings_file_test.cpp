// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/shell/settings_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <functional>
#include <random>

#include "game/shell/settings_test_support.h"
#include "platform/headless/headless.h"

namespace kalmo {

namespace {

namespace fs = std::filesystem;
using pc::headless::Machine;

// Player 1 arrows, player 2 "a" on rotate, player 3 empty, player 4 Enter on
// drop; speed 5, garbage 9, punishment byte 2.
const std::string kFixture(
    "\0K\0M\0H\0P"
    "\0\0\0\0a\0\0\0"
    "\0\0\0\0\0\0\0\0"
    "\0\0\0\0\0\0\r\0"
    "\x05\x09\x02",
    35);

// A copy of all key bindings and settings, taken before and after a load or save to show whether
// memory changed. The array has one spare row and column because players and actions count from 1.
struct Snapshot {
    KeyCode keys[kMaxPlayers + 1][kActionCount + 1];
    GameSettingsRecord settings;
};

Snapshot TakeSnapshot() {
    Snapshot s{};
    for (uint8_t p = 1; p <= kMaxPlayers; ++p)
        for (uint8_t a = 1; a <= kActionCount; ++a) s.keys[p][a] = ActionKey(players[p], a);
    s.settings = GameSettings;
    return s;
}

// Compares from index 1, as TakeSnapshot fills nothing at index 0.
bool SameSettings(const Snapshot& a, const Snapshot& b) {
    for (uint8_t p = 1; p <= kMaxPlayers; ++p)
        for (uint8_t action = 1; action <= kActionCount; ++action)
            if (a.keys[p][action] != b.keys[p][action]) return false;
    return a.settings.speed == b.settings.speed && a.settings.garbage == b.settings.garbage &&
           a.settings.punishment == b.settings.punishment;
}

// Values that differ from the cleared state, so that a failed load which zeroed memory would be
// noticed. They cover the first and the last key slot, an ordinary and an extended key, and all
// three settings.
void SetSomeSettings() {
    players[1].keyLeft = KeyCode(1, 'z');
    players[4].keyDrop = key_code::PgDn;
    GameSettings = {11, 3, 1};
}

using SettingsFile = SettingsTest;

TEST_F(SettingsFile, LoadsEveryFieldOfTheFile) {
    Machine machine;
    // The lower-case name checks that the file is found whatever the case of its name on the host.
    PutFile("kalmo.dat", kFixture);
    LoadSettings();
    EXPECT_EQ(players[1].keyLeft, key_code::Left);
    EXPECT_EQ(players[1].keyRight, key_code::Right);
    EXPECT_EQ(players[1].keyRotate, key_code::Up);
    EXPECT_EQ(players[1].keyDrop, key_code::Down);
    EXPECT_EQ(players[2].keyRotate, "a");
    EXPECT_EQ(players[2].keyLeft, "") << "two zero bytes are no key";
    EXPECT_EQ(players[4].keyDrop, "\r");
    EXPECT_EQ(GameSettings.speed, 5);
    EXPECT_EQ(GameSettings.garbage, 9);
    // The fixture holds 2 here; the test asks only for non-zero, so it does not depend on which
    // value the load leaves in memory.
    EXPECT_NE(GameSettings.punishment, 0) << "any non-zero punishment byte is on";
}

TEST_F(SettingsFile, AMissingFileLeavesEverythingAsItWasAndCreatesNothing) {
    Machine machine;
    LoadSettings();
    // The fixture cleared memory before the test, so a load without a file must still equal an
    // empty snapshot.
    EXPECT_TRUE(SameSettings(TakeSnapshot(), Snapshot{}));
    SetSomeSettings();
    const Snapshot before = TakeSnapshot();
    LoadSettings();
    EXPECT_TRUE(SameSettings(TakeSnapshot(), before));
    EXPECT_TRUE(fs::is_empty(machine.WorkDir()));
}

TEST_F(SettingsFile, AShortFileFillsOnlyWhatItHolds) {
    // The lengths cut the file at its edges: empty, inside the first slot, inside player 2's
    // rotate slot, one byte short of the last slot, after the keys, and after speed and garbage.
    for (size_t length : {0, 1, 13, 31, 32, 33, 34}) {
        Machine machine;
        ClearSettingsInMemory();
        PutFile("KALMO.DAT", kFixture.substr(0, length));
        LoadSettings();
        const Snapshot loaded = TakeSnapshot();
        // The same prefix of the full file over zeros gives the same result.
        ClearSettingsInMemory();
        PutFile("KALMO.DAT", kFixture.substr(0, length) + std::string(35 - length, '\0'));
        LoadSettings();
        EXPECT_TRUE(SameSettings(loaded, TakeSnapshot())) << length;
    }
    // 13 bytes: player 2's rotate slot holds its first byte only.
    Machine machine;
    ClearSettingsInMemory();
    PutFile("KALMO.DAT", kFixture.substr(0, 13));
    LoadSettings();
    // The slot is first filled from the empty key, so the byte the file lacks stays zero and 'a',0
    // decodes to "a".
    EXPECT_EQ(players[2].keyRotate, "a");
    EXPECT_EQ(GameSettings.speed, 0);
}

TEST_F(SettingsFile, AnyThirtyFiveBytesLoadAndSaveBackUnchanged) {
    // A fixed seed gives the same bytes in each run, so a failing round can be repeated.
    std::mt19937 random(20041);
    for (int round = 0; round < 20; ++round) {
        Machine machine;
        std::string bytes(35, '\0');
        for (char& b : bytes) b = static_cast<char>(random() & 0xFF);
        bytes[34] = static_cast<char>(bytes[34] == 0 ? 0 : 1);  // the boolean is saved as 0 or 1
        PutFile("KALMO.DAT", bytes);
        LoadSettings();
        // Random slots need not have either form of a key slot, such as two non-zero bytes, yet
        // each must get a name of five characters.
        for (uint8_t p = 1; p <= kMaxPlayers; ++p)
            for (uint8_t a = 1; a <= kActionCount; ++a)
                EXPECT_EQ(KeyName(ActionKey(players[p], a)).size(), 5u);
        // With the file gone, the four saves must rebuild all 35 bytes from memory alone. Keys
        // come first and fill 0 to 31, then each setting adds one byte at the end.
        fs::remove("KALMO.DAT");
        SaveKeyBindings();
        SaveSettingByte(kSpeedOffset, GameSettings.speed);
        SaveSettingByte(kGarbageOffset, GameSettings.garbage);
        SaveSettingByte(kPunishmentOffset, GameSettings.punishment);
        EXPECT_EQ(FileBytes("KALMO.DAT"), bytes) << round;
    }
}

TEST_F(SettingsFile, KeySlotsAreWrittenInFileOrderAndSettingBytesStay) {
    Machine machine;
    // The 0x7F filler would show any key byte that is skipped, including the zeros of unbound
    // keys.
    PutFile("KALMO.DAT", std::string(32, '\x7F') + "\x05\x06\x01");
    players[2].keyRotate = "a";
    players[3].keyRotate = key_code::Up;
    players[4].keyDrop = key_code::Extended(0x2D);
    SaveKeyBindings();
    std::string expected(32, '\0');
    // A slot starts at (player - 1) * 8 + (action - 1) * 2. Player 2's rotate is at 8 + 4 = 12;
    // player 3's is at 20 with its scan code in 21; player 4's drop is at 30 with its scan code in
    // 31.
    expected[12] = 'a';
    expected[21] = 72;
    expected[31] = 0x2D;
    EXPECT_EQ(FileBytes("KALMO.DAT"), expected + "\x05\x06\x01");
}

TEST_F(SettingsFile, ASettingByteOnAFreshStartCreatesAFileOfZerosUpToIt) {
    const struct {
        int32_t offset;
        uint8_t value;
        std::string file;
    } cases[] = {
        {kSpeedOffset, 14, std::string(32, '\0') + "\x0E"},
        {kGarbageOffset, 7, std::string(33, '\0') + "\x07"},
        {kPunishmentOffset, 5, std::string(34, '\0') + "\x01"},
    };
    for (const auto& c : cases) {
        Machine machine;
        // Writing at offset 33 of a new file must give 33 zeros and then the value. The punishment
        // case passes 5 and expects 1, the stored form of a boolean.
        SaveSettingByte(c.offset, c.value);
        EXPECT_EQ(FileBytes("KALMO.DAT"), c.file) << c.offset;
    }
}

TEST_F(SettingsFile, ValuesAboveTheMenuRangeAreHeldAtFourteen) {
    const struct {
        uint8_t speedIn, garbageIn, speedOut, garbageOut;
    } cases[] = {{14, 0, 14, 0}, {15, 200, 14, 14}, {255, 13, 14, 13}};
    for (const auto& c : cases) {
        // Punishment 2 lies outside the menu's yes and no, but it must come through unchanged
        // because only speed and garbage have an upper limit.
        GameSettings = {c.speedIn, c.garbageIn, 2};
        KeepSettingsInRange();
        EXPECT_EQ(GameSettings.speed, c.speedOut);
        EXPECT_EQ(GameSettings.garbage, c.garbageOut);
        EXPECT_EQ(GameSettings.punishment, 2);
    }
}

// --- File-system faults, each met in a child process.
using pc::headless::DropFileOverride;
using pc::headless::RunInChild;

// Each case prepares the directory in the parent, then loads and saves in a child under the fault,
// and finally checks the file from the parent. The child keeps process-wide changes, such as the
// file size limit, away from later cases.
TEST_F(SettingsFile, FileSystemFaultsNeverStopTheGameNorTouchTheValuesInMemory) {
    const struct {
        const char* what;
        std::function<void()> arrange;  // in the working directory, before the fault
        std::function<void()> fault;    // in the child
        std::function<bool()> fileAfter;
    } cases[] = {
        {"a directory named KALMO.DAT", [] { fs::create_directory("Kalmo.Dat"); }, [] {},
         [] { return fs::is_directory("Kalmo.Dat") && fs::is_empty("Kalmo.Dat"); }},
        {"an unreadable file",
         [] {
             PutFile("KALMO.DAT", kFixture);
             fs::permissions("KALMO.DAT", fs::perms::none);
         },
         DropFileOverride, [] { return FileBytes("KALMO.DAT") == kFixture; }},
        {"a read-only file",
         [] {
             PutFile("KALMO.DAT", kFixture);
             fs::permissions("KALMO.DAT", fs::perms::owner_read);
         },
         DropFileOverride, [] { return FileBytes("KALMO.DAT") == kFixture; }},
        {"a read-only working directory without the file",
         [] { fs::permissions(".", fs::perms::owner_read | fs::perms::owner_exec); },
         DropFileOverride, [] { return !fs::exists("KALMO.DAT"); }},
        {"a full disk", [] {},
         [] {
             // By default SIGXFSZ ends the process when a write passes the size limit. Ignored, it
             // lets the write fail with an error, as on a full disk.
             signal(SIGXFSZ, SIG_IGN);
             // Ten bytes hold five key slots; the setting bytes at 32 and 34 lie beyond the limit.
             const rlimit limit{10, 10};
             setrlimit(RLIMIT_FSIZE, &limit);
         },
         [] { return fs::file_size("KALMO.DAT") == 10; }},
    };
    for (const auto& c : cases) {
        Machine machine;
        c.arrange();
        const int result = RunInChild([&] {
            c.fault();
            SetSomeSettings();
            const Snapshot set = TakeSnapshot();
            LoadSettings();
            // The exit code tells the stages apart: 1 means the load changed memory, 2 means a
            // save did.
            if (!SameSettings(TakeSnapshot(), set)) return 1;
            SaveSettingByte(kSpeedOffset, GameSettings.speed);
            SaveSettingByte(kPunishmentOffset, GameSettings.punishment);
            SaveKeyBindings();
            return SameSettings(TakeSnapshot(), set) ? 0 : 2;
        });
        EXPECT_EQ(result, 0) << c.what;
        // Access must be given back before fileAfter runs, since that reads the file, and the
        // directory needs it before the file can be reached.
        fs::permissions(".", fs::perms::owner_all, fs::perm_options::add);
        if (fs::is_regular_file("KALMO.DAT")) fs::permissions("KALMO.DAT", fs::perms::owner_all);
        EXPECT_TRUE(c.fileAfter()) << c.what;
    }
}

TEST_F(SettingsFile, AFullDiskKeepsWhatFitAndTheFileLoadsAfterwards) {
    Machine machine;
    const int result = RunInChild([] {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{10, 10};
        setrlimit(RLIMIT_FSIZE, &limit);
        players[1].keyLeft = 'a';
        players[2].keyLeft = 'b';
        SaveKeyBindings();
        return 0;
    });
    ASSERT_EQ(result, 0);
    // The limit falls right after player 2's left slot: 'a' is at 0, 'b' at 8 and its zero byte at
    // 9.
    EXPECT_EQ(FileBytes("KALMO.DAT"), std::string("a\0\0\0\0\0\0\0b\0", 10));
    // The child's bindings never reached this process, so the "b" found here can only come from
    // the file.
    LoadSettings();
    EXPECT_EQ(players[2].keyLeft, "b");
    EXPECT_EQ(players[2].keyRight, "");
}

}  // namespace

}  // namespace kalmo
