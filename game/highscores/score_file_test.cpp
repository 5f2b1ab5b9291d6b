// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/highscores/score_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <thread>

#include "game/highscores/score_table.h"
#include "game/highscores/score_test_support.h"
#include "platform/headless/headless.h"
#include "platform/headless/host_files.h"

namespace kalmo {

namespace {

namespace fs = std::filesystem;

std::string BlankRecord() { return ScoreRecord(0, 0, std::string(52, '-'), std::string(8, '-')); }

std::string Repeat(const std::string& record, int count) {
    std::string bytes;
    for (int i = 0; i < count; ++i) bytes += record;
    return bytes;
}

std::string Name(std::string_view text) { return LeftAlign(text, ' ', 52); }

using pc::headless::DropFileOverride;
using pc::headless::FileBytes;
using pc::headless::PutFile;
using pc::headless::RunInChild;

std::string RandomBytes(size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
    return bytes;
}

std::vector<std::string> DirectoryEntries() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(".")) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

void ExpectBlank(const ScoreEntry& entry, const std::string& where) {
    EXPECT_EQ(entry.score, 0) << where;
    EXPECT_EQ(entry.lines, 0) << where;
    EXPECT_EQ(entry.name, std::string(52, '-')) << where;
    EXPECT_EQ(entry.date, std::string(8, '-')) << where;
}

// Keeps the entry in the table the way a round end does: insert, note it
// as unsaved, drop the 51st.
void Keep(uint8_t table, const ScoreEntry& entry) {
    InsertScoreEntry(ScoreTables[table], entry);
    UnsavedScoreEntries[table].push_back(entry);
    ScoreTables[table].pop_back();
}

void Keep(uint8_t table, int32_t score, int32_t lines, std::string_view name) {
    Keep(table, {Name(name), "07.03.04", score, lines});
}

void StartWithBlankTables() {
    for (uint8_t table = 1; table <= kScoreTableCount; ++table) {
        ScoreTables[table].assign(kScoreTableSize, BlankEntry());
        UnsavedScoreEntries[table].clear();
    }
}

class ScoreFile : public ::testing::Test {
protected:
    void SetUp() override {
        BuildBlankName();
        StartWithBlankTables();
    }
    pc::headless::Machine machine;
};

TEST_F(ScoreFile, AFreshFileHoldsTwoHundredBlankRecords) {
    ASSERT_FALSE(fs::exists("KALMO.SCR"));
    CreateScoreFile();
    EXPECT_EQ(FileBytes("KALMO.SCR"), Repeat(BlankRecord(), 200));
    EXPECT_EQ(DirectoryEntries(), std::vector<std::string>{"KALMO.SCR"});
    LoadScoreTables();
    for (uint8_t table = 1; table <= 4; ++table) {
        ASSERT_EQ(ScoreTables[table].size(), 50u);
        for (const auto& entry : ScoreTables[table])
            ExpectBlank(entry, "table " + std::to_string(table));
    }
}

TEST_F(ScoreFile, FixtureLoadsInRankOrderWithBytesKept) {
    const std::string umlautName = Name("J\x81rgen");  // ü in code page 437
    std::string slot1 =
        ScoreRecord(100, 2, Name("A"), "01.01.90") + ScoreRecord(300, 1, Name("B"), "02.01.90") +
        ScoreRecord(-7, 0, Name("E"), "05.01.90") + ScoreRecord(100, 2, Name("C"), "03.01.90") +
        ScoreRecord(100, 5, Name("D"), "04.01.90") + Repeat(BlankRecord(), 45);
    std::string slot2 =
        Repeat(BlankRecord(), 49) + ScoreRecord(INT32_MAX, 65535, umlautName, "31.12.99");
    PutFile("KALMO.SCR", slot1 + slot2 + Repeat(BlankRecord(), 100));
    LoadScoreTables();

    const ScoreTable& one = ScoreTables[1];
    ASSERT_EQ(one.size(), 50u);
    const char* expected[] = {"B", "D", "A", "C"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(one[i].name, Name(expected[i])) << i;
    EXPECT_EQ(one[2].date, "01.01.90");
    for (int i = 4; i < 49; ++i) ExpectBlank(one[i], "table 1 position " + std::to_string(i + 1));
    EXPECT_EQ(one[49].name, Name("E"));  // signed: below the blank entries
    EXPECT_EQ(one[49].score, -7);

    EXPECT_EQ(ScoreTables[2][0].name, umlautName);
    EXPECT_EQ(ScoreTables[2][0].date, "31.12.99");
    EXPECT_EQ(ScoreTables[2][0].score, INT32_MAX);
    EXPECT_EQ(ScoreTables[2][0].lines, 65535);
}

TEST_F(ScoreFile, SavingATableChangesOnlyItsSlot) {
    const std::string before = RandomBytes(13600, 7);
    PutFile("KALMO.SCR", before);
    LoadScoreTables();
    Keep(3, INT32_MAX, INT32_MAX, "Top");
    const ScoreTable saved = ScoreTables[3];
    SaveScoreTable(3);

    const std::string after = FileBytes("KALMO.SCR");
    ASSERT_EQ(after.size(), 13600u);
    EXPECT_EQ(after.substr(0, 6800), before.substr(0, 6800));
    EXPECT_EQ(after.substr(10200), before.substr(10200));
    EXPECT_EQ(after.substr(6800, 68), ScoreRecord(INT32_MAX, INT32_MAX, Name("Top"), "07.03.04"));
    EXPECT_EQ(DirectoryEntries(), std::vector<std::string>{"KALMO.SCR"});
    LoadScoreTables();
    for (size_t i = 0; i < 50; ++i) {
        EXPECT_EQ(ScoreTables[3][i].score, saved[i].score) << i;
        EXPECT_EQ(ScoreTables[3][i].lines, saved[i].lines) << i;
        EXPECT_EQ(ScoreTables[3][i].name, saved[i].name) << i;
        EXPECT_EQ(ScoreTables[3][i].date, saved[i].date) << i;
    }
}

TEST_F(ScoreFile, SaveKeepsTheSpellingOfAnExistingFile) {
    PutFile("kalmo.scr", Repeat(BlankRecord(), 200));
    LoadScoreTables();
    Keep(1, 10, 1, "x");
    SaveScoreTable(1);
    EXPECT_EQ(DirectoryEntries(), std::vector<std::string>{"kalmo.scr"});
    EXPECT_EQ(FileBytes("kalmo.scr").substr(0, 68), ScoreRecord(10, 1, Name("x"), "07.03.04"));
}

// Short files: records, and parts of records, that the file does not have are
// blank; the file is not rewritten by loading, and a save fills the missing
// bytes with blank records.
TEST_F(ScoreFile, FiveThousandRandomBytesLoadAndSaveWithBlankRecordsForTheRest) {
    const std::string bytes = RandomBytes(5000, 11);
    PutFile("KALMO.SCR", bytes);
    LoadScoreTables();
    EXPECT_EQ(FileBytes("KALMO.SCR"), bytes);
    for (uint8_t table = 1; table <= 4; ++table) ASSERT_EQ(ScoreTables[table].size(), 50u);
    for (uint8_t table = 3; table <= 4; ++table)
        for (const auto& entry : ScoreTables[table])
            ExpectBlank(entry, "table " + std::to_string(table));
    // Record 74 (offset 4964) has its score, lines and 28 name bytes in the file.
    const std::string partialName = bytes.substr(4972, 28) + std::string(24, '-');
    const auto& two = ScoreTables[2];
    EXPECT_EQ(std::count_if(two.begin(), two.end(),
                            [](const ScoreEntry& e) {
                                return e.name == std::string(52, '-') && e.score == 0 &&
                                       e.lines == 0;
                            }),
              26);
    EXPECT_EQ(std::count_if(two.begin(), two.end(),
                            [&](const ScoreEntry& e) {
                                return e.name == partialName && e.date == "--------";
                            }),
              1);

    SaveScoreTable(1);
    const std::string blankFile = Repeat(BlankRecord(), 200);
    const std::string after = FileBytes("KALMO.SCR");
    ASSERT_EQ(after.size(), 13600u);
    EXPECT_EQ(after.substr(3400, 1600), bytes.substr(3400));
    EXPECT_EQ(after.substr(5000), blankFile.substr(5000));
}

TEST_F(ScoreFile, StoppedBeforeTheRenameLeavesTheOldFile) {
    CreateScoreFile();
    LoadScoreTables();
    Keep(1, 500, 3, "kept");
    SaveScoreTable(1);
    const std::string before = FileBytes("KALMO.SCR");
    Keep(1, 900, 9, "lost");
    ASSERT_EQ(RunInChild([] {
                  BeforeScoreFileReplaced = [] { _exit(3); };
                  SaveScoreTable(1);
                  return 0;
              }),
              3);
    EXPECT_EQ(FileBytes("KALMO.SCR"), before);
    EXPECT_EQ(DirectoryEntries().size(), 2u);  // the stop came after the new file was written
    // The next save clears up what the stopped one left.
    SaveScoreTable(1);
    EXPECT_EQ(DirectoryEntries(), std::vector<std::string>{"KALMO.SCR"});
    LoadScoreTables();
    EXPECT_EQ(ScoreTables[1][0].name, Name("lost"));
    EXPECT_EQ(ScoreTables[1][1].name, Name("kept"));
}

// Faults that stop a save: the old file, the tables in memory and the game
// stay as they were.
TEST_F(ScoreFile, ASaveThatCannotBeDoneLeavesTheOldFile) {
    CreateScoreFile();
    LoadScoreTables();
    Keep(1, 500, 3, "kept");
    SaveScoreTable(1);
    const std::string before = FileBytes("KALMO.SCR");
    Keep(1, 900, 9, "new");

    // A full disk: the new file can only get part of its bytes.
    ASSERT_EQ(RunInChild([] {
                  signal(SIGXFSZ, SIG_IGN);
                  const rlimit limit{8192, 8192};
                  setrlimit(RLIMIT_FSIZE, &limit);
                  SaveScoreTable(1);
                  return 0;
              }),
              0);
    EXPECT_EQ(FileBytes("KALMO.SCR"), before);
    EXPECT_EQ(ScoreTables[1][0].name, Name("new"));
    EXPECT_EQ(DirectoryEntries(), std::vector<std::string>{"KALMO.SCR"});

    // The same save goes through once there is room again.
    SaveScoreTable(1);
    LoadScoreTables();
    EXPECT_EQ(ScoreTables[1][0].name, Name("new"));
}

TEST_F(ScoreFile, AFullDiskCreatesNoTornFile) {
    ASSERT_EQ(RunInChild([] {
                  signal(SIGXFSZ, SIG_IGN);
                  const rlimit limit{8192, 8192};
                  setrlimit(RLIMIT_FSIZE, &limit);
                  CreateScoreFile();
                  return 0;
              }),
              0);
    EXPECT_TRUE(DirectoryEntries().empty());
}

TEST_F(ScoreFile, AScoreFileNameTakenByADirectoryIsLeftAlone) {
    fs::create_directory("KALMO.SCR");
    CreateScoreFile();
    LoadScoreTables();
    for (const auto& entry : ScoreTables[1]) ExpectBlank(entry, "table 1");
    Keep(1, 5, 5, "x");
    SaveScoreTable(1);
    EXPECT_TRUE(fs::is_directory("KALMO.SCR"));
    EXPECT_EQ(DirectoryEntries(), std::vector<std::string>{"KALMO.SCR"});
    // The failed save keeps the entry unsaved and shown, also after a refresh.
    EXPECT_EQ(UnsavedScoreEntries[1].size(), 1u);
    RefreshScoreTables();
    EXPECT_EQ(ScoreTables[1][0].name, Name("x"));
}

// Score files as players keep them on a machine they share. In each case a
// child that has given up root's power over file permissions and owners
// saves table 1; the file must then hold the new slot, or where the save
// cannot be done its old bytes, with every other byte, its owner, mode and
// links as they were. A save writes a copy that takes the file's place
// wherever a copy can stand in for it, so only there is the file a new one.
struct stat Status(const std::string& path) {
    struct stat status {};
    stat(path.c_str(), &status);
    return status;
}

bool NoHiddenEntries(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().front() == '.') return false;
    return true;
}

TEST_F(ScoreFile, ASaveKeepsTheFileThePlayerHas) {
    enum Way { kReplaced, kInPlace, kNotSaved };
    const struct Case {
        const char* what;
        std::function<void()> arrange;  // after `file` got its bytes
        Way way;
        std::function<bool()> kept = [] { return true; };
        std::string file = "KALMO.SCR";  // another path is the target of a link KALMO.SCR
        size_t size = 13600;
        rlim_t fileSizeLimit = RLIM_INFINITY;
        bool needsRoot = false;
    } cases[] = {
        {"a folder the player may not write to",
         [] { fs::permissions(".", fs::perms::owner_read | fs::perms::owner_exec); }, kInPlace},
        {"a symbolic link", [] {}, kReplaced,
         [] {
             return fs::is_symlink("KALMO.SCR") &&
                    fs::read_symlink("KALMO.SCR") == "shared/scores" &&
                    fs::hard_link_count("shared/scores") == 1;
         },
         "shared/scores"},
        {"a second hard link", [] { fs::create_hard_link("KALMO.SCR", "SECOND.SCR"); }, kInPlace,
         [] {
             return fs::hard_link_count("KALMO.SCR") == 2 &&
                    Status("SECOND.SCR").st_ino == Status("KALMO.SCR").st_ino;
         }},
        {"another user's file with mode 0666",
         [] {
             EXPECT_EQ(chown("KALMO.SCR", 4321, 4322), 0);
             chmod("KALMO.SCR", 0666);
         },
         kInPlace,
         [] {
             const struct stat status = Status("KALMO.SCR");
             return status.st_uid == 4321 && status.st_gid == 4322 &&
                    (status.st_mode & 07777) == 0666;
         },
         "KALMO.SCR", 13600, RLIM_INFINITY, true},
        {"the player's own file with mode 0666", [] { chmod("KALMO.SCR", 0666); }, kReplaced,
         [] { return (Status("KALMO.SCR").st_mode & 07777) == 0666; }},
        {"a file of 14000 bytes", [] {}, kReplaced, [] { return true; }, "KALMO.SCR", 14000},
        {"a file of the player's named KALMOSCR.NEW", [] { PutFile("KALMOSCR.NEW", "mine"); },
         kReplaced, [] { return FileBytes("KALMOSCR.NEW") == "mine"; }},
        {"a folder named KALMOSCR.NEW",
         [] {
             fs::create_directory("KALMOSCR.NEW");
             PutFile("KALMOSCR.NEW/inside", "mine");
         },
         kReplaced, [] { return FileBytes("KALMOSCR.NEW/inside") == "mine"; }},
        {"a read-only file", [] { chmod("KALMO.SCR", 0444); }, kNotSaved},
        {"a file-size limit below the file's size", [] {}, kNotSaved, [] { return true; },
         "KALMO.SCR", 13600, 8192},
    };
    const std::string newSlot =
        ScoreRecord(999, 9, Name("new"), "07.03.04") + Repeat(BlankRecord(), 49);
    for (const Case& c : cases) {
        if (c.needsRoot && geteuid() != 0) continue;  // only root gives a file to another user
        const pc::headless::Machine fresh;            // a working folder of its own
        const std::string before = Repeat(BlankRecord(), 50) + RandomBytes(c.size - 3400, 9);
        if (c.file != "KALMO.SCR") {
            fs::create_directories(fs::path(c.file).parent_path());
            fs::create_symlink(c.file, "KALMO.SCR");
        }
        PutFile(c.file, before);
        c.arrange();
        const ino_t file = Status(c.file).st_ino;
        StartWithBlankTables();
        Keep(1, 999, 9, "new");
        EXPECT_EQ(RunInChild([&] {
                      DropFileOverride();
                      const rlimit limit{c.fileSizeLimit, c.fileSizeLimit};
                      setrlimit(RLIMIT_FSIZE, &limit);
                      SaveScoreTable(1);
                      return 0;
                  }),
                  0)
            << c.what;
        fs::permissions(".", fs::perms::owner_all, fs::perm_options::add);

        const std::string after = FileBytes(c.file);
        EXPECT_EQ(after.size(), before.size()) << c.what;
        EXPECT_TRUE(after.substr(0, 3400) ==
                    (c.way == kNotSaved ? before.substr(0, 3400) : newSlot))
            << c.what;
        EXPECT_TRUE(after.substr(3400) == before.substr(3400)) << c.what;
        EXPECT_EQ(Status(c.file).st_ino == file, c.way != kReplaced) << c.what;
        EXPECT_TRUE(c.kept()) << c.what;
        EXPECT_TRUE(NoHiddenEntries(".") && NoHiddenEntries(fs::path(c.file).parent_path() / "."))
            << c.what << ": a copy was left behind";
    }
}

// A child saves table 1 over and over, each time with a new best score, and
// reports every save that returned; it is killed at a random moment. The file
// must then load with every reported entry (and perhaps the one in flight),
// and the other slots unchanged: no record torn, also where the save cannot
// use a copy and writes into the file itself.
TEST_F(ScoreFile, KilledAtRandomMomentsDuringSavesLosesNothing) {
    const struct Case {
        const char* what;
        std::function<void()> arrange;  // after the file got its bytes
        bool inPlace;
        bool needsRoot = false;
    } cases[] = {
        {"the player's own file", [] {}, false},
        {"a second hard link", [] { fs::create_hard_link("KALMO.SCR", "SECOND.SCR"); }, true},
        {"a folder the player may not write to",
         [] { fs::permissions(".", fs::perms::owner_read | fs::perms::owner_exec); }, true},
        {"another user's file with mode 0666",
         [] {
             EXPECT_EQ(chown("KALMO.SCR", 4321, 4322), 0);
             chmod("KALMO.SCR", 0666);
         },
         true, true},
    };
    for (const Case& c : cases) {
        if (c.needsRoot && geteuid() != 0) continue;  // only root gives a file to another user
        const pc::headless::Machine fresh;            // a working folder of its own
        const std::string others = RandomBytes(3 * 3400, 3);
        PutFile("KALMO.SCR", Repeat(BlankRecord(), 50) + others);
        c.arrange();
        const ino_t file = Status("KALMO.SCR").st_ino;
        std::mt19937 random(5);
        int32_t confirmed = 0;
        for (int round = 0; round < 40; ++round) {
            int report[2];
            ASSERT_EQ(pipe(report), 0);
            const pid_t pid = fork();
            if (pid == 0) {
                close(report[0]);
                DropFileOverride();
                LoadScoreTables();
                for (int32_t score = ScoreTables[1][0].score + 1;; ++score) {
                    Keep(1, score, 0, std::string("p") + std::to_string(score));
                    SaveScoreTable(1);
                    if (write(report[1], &score, sizeof score) != sizeof score) _exit(1);
                }
            }
            close(report[1]);
            // Two saves are waited for, so every child gets work done however
            // busy the machine is; the kill then comes at a random moment of a
            // later save.
            int32_t score = 0;
            for (int save = 0; save < 2; ++save) {
                ASSERT_EQ(read(report[0], &score, sizeof score), static_cast<ssize_t>(sizeof score))
                    << c.what;
                confirmed = std::max(confirmed, score);
            }
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            while (read(report[0], &score, sizeof score) == sizeof score)
                confirmed = std::max(confirmed, score);
            close(report[0]);

            const std::string where = std::string(c.what) + ", round " + std::to_string(round);
            ASSERT_EQ(FileBytes("KALMO.SCR").size(), 13600u) << where;
            EXPECT_EQ(FileBytes("KALMO.SCR").substr(3400), others) << where;
            LoadScoreTables();
            const int32_t top = ScoreTables[1][0].score;
            ASSERT_TRUE(top == confirmed || top == confirmed + 1)
                << where << ": " << top << " after " << confirmed;
            confirmed = top;
            for (int i = 0; i < 50 && top - i > 0; ++i)
                ASSERT_EQ(ScoreTables[1][i].name, Name(std::string("p") + std::to_string(top - i)))
                    << where;
        }
        EXPECT_GT(confirmed, 40) << c.what;  // the children got real work done
        EXPECT_TRUE(!c.inPlace || Status("KALMO.SCR").st_ino == file) << c.what;
        fs::permissions(".", fs::perms::owner_all, fs::perm_options::add);
    }
}

// Two games save their own tables into one folder at the same moment, over
// and over. Before each save a game reads the file: it must be whole and
// still hold the game's own last save, whatever the other one did meanwhile.
TEST_F(ScoreFile, TwoGamesSavingAtOnceKeepEachOthersSaves) {
    constexpr int32_t kSaves = 300;
    CreateScoreFile();
    const auto game = [](uint8_t table) {
        for (int32_t score = 1; score <= kSaves; ++score) {
            if (FileBytes("KALMO.SCR").size() != 13600) return 1;
            LoadScoreTables();
            if (ScoreTables[table][0].score != score - 1) return 2;
            Keep(table, score, 0, "g");
            SaveScoreTable(table);
        }
        return 0;
    };
    pid_t games[2];
    for (uint8_t table = 1; table <= 2; ++table) {
        games[table - 1] = fork();
        if (games[table - 1] == 0) _exit(game(table));
    }
    for (pid_t pid : games) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0)
            << "1: a reader saw a short file, 2: a save was lost";
    }
    LoadScoreTables();
    EXPECT_EQ(ScoreTables[1][0].score, kSaves);
    EXPECT_EQ(ScoreTables[2][0].score, kSaves);
}

// Two games in one folder, both loaded before either saved, save into the
// same table: each keeps the other's entry, in its rank, and sees it.
TEST_F(ScoreFile, TwoGamesThatLoadedAtOnceKeepEachOthersEntries) {
    CreateScoreFile();
    LoadScoreTables();
    ASSERT_EQ(RunInChild([] {
                  LoadScoreTables();
                  Keep(1, 300, 3, "Bob");
                  SaveScoreTable(1);
                  return 0;
              }),
              0);
    EXPECT_EQ(ScoreTables[1][0].score, 0);  // what this game loaded
    Keep(1, 500, 5, "Ann");
    SaveScoreTable(1);
    EXPECT_EQ(ScoreTables[1][0].name, Name("Ann"));
    EXPECT_EQ(ScoreTables[1][1].name, Name("Bob"));
    EXPECT_TRUE(UnsavedScoreEntries[1].empty());
    LoadScoreTables();
    EXPECT_EQ(ScoreTables[1][0].name, Name("Ann"));
    EXPECT_EQ(ScoreTables[1][1].name, Name("Bob"));
    EXPECT_EQ(ScoreTables[1][2].score, 0);

    // A refresh shows what another game saved since, with this game's
    // entries that could not be saved put in.
    Keep(1, 400, 4, "unsaved");
    ASSERT_EQ(RunInChild([] {
                  LoadScoreTables();
                  Keep(1, 450, 4, "Cy");
                  SaveScoreTable(1);
                  return 0;
              }),
              0);
    RefreshScoreTables();
    const char* expected[] = {"Ann", "Cy", "unsaved", "Bob"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(ScoreTables[1][i].name, Name(expected[i])) << i;
    EXPECT_EQ(ScoreTables[1][4].score, 0);
}

// Eight games save into one folder at once, two into each table, each save
// a new result of its own. The file must then hold in every table the 50
// best of the saves that returned, and of the saves that were in flight
// when a game was killed those that landed; nothing else.
TEST_F(ScoreFile, EightGamesSavingAtOnceLoseNoCompletedSave) {
    constexpr int kGames = 8;
    constexpr int kSavesPerGame = 25;
    // Distinct scores in no order, so every save lands somewhere in the
    // middle and the table overflows; the lines tell the save apart.
    const auto result = [](int game, int save) {
        const auto mixed = static_cast<int32_t>(
            (static_cast<uint32_t>(game * 1000 + save) * 2654435761u) % 100000);
        std::string tag = "g";
        tag += std::to_string(game);
        tag += "s";
        tag += std::to_string(save);
        return ScoreEntry{Name(tag), "07.03.04", mixed * 1024 + game * 128 + save, save};
    };
    const auto table = [](int game) { return static_cast<uint8_t>(game / 2 + 1); };
    for (const bool killing : {false, true}) {
        const pc::headless::Machine fresh;
        CreateScoreFile();
        std::vector<ScoreEntry> kept[kScoreTableCount + 1];  // completed, or landed in flight
        int next[kGames] = {};
        std::mt19937 random(11);
        int completed = 0;
        for (int round = 0; completed < kGames * kSavesPerGame && round < 60; ++round) {
            pid_t pids[kGames];
            int reports[kGames];
            for (int g = 0; g < kGames; ++g) {
                int report[2];
                ASSERT_EQ(pipe(report), 0);
                pids[g] = fork();
                if (pids[g] == 0) {
                    close(report[0]);
                    StartWithBlankTables();
                    for (int save = next[g]; save < kSavesPerGame; ++save) {
                        Keep(table(g), result(g, save));
                        SaveScoreTable(table(g));
                        if (write(report[1], &save, sizeof save) != sizeof save) _exit(1);
                    }
                    _exit(0);
                }
                close(report[1]);
                reports[g] = report[0];
            }
            std::vector<ScoreEntry> inFlight[kScoreTableCount + 1];
            for (int g = 0; g < kGames; ++g) {
                if (killing && next[g] < kSavesPerGame) {
                    // One save done first, so every round gets work done.
                    int save = 0;
                    if (read(reports[g], &save, sizeof save) == sizeof save) {
                        kept[table(g)].push_back(result(g, save));
                        ++completed;
                        next[g] = save + 1;
                    }
                    std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
                    kill(pids[g], SIGKILL);
                }
                waitpid(pids[g], nullptr, 0);
                int save = 0;
                while (read(reports[g], &save, sizeof save) == sizeof save) {
                    kept[table(g)].push_back(result(g, save));
                    ++completed;
                    next[g] = save + 1;
                }
                close(reports[g]);
                if (next[g] < kSavesPerGame && killing) {
                    inFlight[table(g)].push_back(result(g, next[g]));
                    ++next[g];  // a save that may have landed is not made again
                }
            }
            LoadScoreTables();
            for (uint8_t t = 1; t <= kScoreTableCount; ++t) {
                for (const ScoreEntry& entry : inFlight[t])
                    if (std::any_of(ScoreTables[t].begin(), ScoreTables[t].end(),
                                    [&](const ScoreEntry& e) { return e.name == entry.name; }))
                        kept[t].push_back(entry);
                const ScoreTable expected =
                    MergeScoreEntries(ScoreTable(kScoreTableSize, BlankEntry()), kept[t]);
                for (int i = 0; i < kScoreTableSize; ++i)
                    ASSERT_EQ(ScoreTables[t][i].name, expected[i].name)
                        << (killing ? "killing" : "no kills") << ", round " << round << ", table "
                        << int(t) << ", position " << i + 1;
            }
        }
        EXPECT_GE(completed, kGames * kSavesPerGame / 2) << "the games got real work done";
    }
}

// Two games start without a score file: one makes it while the other saves.
// The save then goes into the file that is there instead of replacing it.
TEST_F(ScoreFile, AFileMadeByAnotherGameDuringASaveIsUpdated) {
    static const std::string made = Repeat(BlankRecord(), 50) +
                                    ScoreRecord(7, 7, Name("other"), "07.03.04") +
                                    Repeat(BlankRecord(), 149);
    Keep(1, 5, 5, "mine");
    BeforeScoreFileReplaced = [] {
        if (!fs::exists("KALMO.SCR")) PutFile("KALMO.SCR", made);
    };
    SaveScoreTable(1);
    BeforeScoreFileReplaced = nullptr;
    EXPECT_TRUE(FileBytes("KALMO.SCR") == ScoreRecord(5, 5, Name("mine"), "07.03.04") +
                                              Repeat(BlankRecord(), 49) + made.substr(3400));
    EXPECT_EQ(DirectoryEntries(), std::vector<std::string>{"KALMO.SCR"});
}

}  // namespace

}  // namespace kalmo
