// The highscores as the player meets them: through the main menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/highscores/score_table.h"
#include "game/shell/main_menu.h"
#include "platform/headless/headless.h"

namespace {

namespace fs = std::filesystem;
using pc::headless::Machine;

std::string FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// One 68-byte record as the score file stores it: score and lines as four bytes each, lowest byte
// first, then the name padded to 52 and an 8-character date.
std::string Record(int32_t score, int32_t lines, std::string_view name) {
    std::string bytes;
    for (int32_t value : {score, lines})
        for (int i = 0; i < 4; ++i)
            bytes += static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF);
    return bytes + LeftAlign(name, ' ', 52) + "07.03.04";
}

TEST(HighscoreScenario, AFirstStartCreatesABlankScoreFile) {
    Machine machine;
    machine.Type("xq");
    EXPECT_TRUE(machine.Run(RunMainMenu).exited);
    const std::string bytes = FileBytes(machine.WorkDir() / "KALMO.SCR");
    // 200 records of 68 bytes. A blank one is eight zero bytes for score and lines, then 60 dashes
    // that cover name and date.
    ASSERT_EQ(bytes.size(), 13600u);
    EXPECT_EQ(bytes.substr(0, 68), std::string(8, '\0') + std::string(60, '-'));
    EXPECT_EQ(bytes.substr(13600 - 68), std::string(8, '\0') + std::string(60, '-'));
}

TEST(HighscoreScenario, AShortScoreFileIsNotRewrittenAtStartUp) {
    Machine machine;
    const std::string bytes = Record(77, 1, "Short");
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the menu runs.
    std::ofstream(machine.WorkDir() / "KALMO.SCR", std::ios::binary) << bytes;
    machine.Type("xv");
    EXPECT_FALSE(machine.Run(RunMainMenu).exited);
    EXPECT_EQ(FileBytes(machine.WorkDir() / "KALMO.SCR"), bytes);
    EXPECT_EQ(machine.Row(10).substr(0, 24), " 1        77     1 Short");
    EXPECT_EQ(machine.Row(11).substr(0, 19), " 2         0     0 ");
}

TEST(HighscoreScenario, TheViewerFromTheMainMenu) {
    Machine machine;
    // These zero bytes fill the 50 records of table 1, so the pairs land in table 2. The file ends
    // there, short of tables 3 and 4.
    std::string bytes(3400, '\0');
    for (int p = 1; p <= 50; ++p) bytes += Record(5000 - p, p, "Pair " + std::to_string(p));
    std::ofstream(machine.WorkDir() / "KALMO.SCR", std::ios::binary) << bytes;
    // 35 steps take the top from 1 to 36, the last position that still fills all 15 rows.
    machine.Type("xv").Press(pc::FunctionKey(2)).Press(pc::keys::Down, 35);
    EXPECT_FALSE(machine.Run(RunMainMenu).exited);
    EXPECT_EQ(machine.Row(10).substr(0, 26), "36      4964    36 Pair 36");
    EXPECT_EQ(machine.Row(24).substr(0, 26), "50      4950    50 Pair 50");
    EXPECT_EQ(machine.CharAt(80, 24), ' ');
    EXPECT_EQ(machine.AttrAt(56, 3), 0x3F);
}

TEST(HighscoreScenario, EscLeavesTheViewerForTheMainMenu) {
    Machine machine;
    // The viewer ignores q, so the exit shows that Esc had already returned to the menu.
    machine.Type("xv").Press(pc::keys::Esc).Type("q");
    EXPECT_TRUE(machine.Run(RunMainMenu).exited);
}

}  // namespace
