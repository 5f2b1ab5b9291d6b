#include "platform/web/file_sync.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pc::web {
namespace {

TEST(WriteBackSchedule, OneAtATimeAndOneMoreForChangesMeanwhile) {
    WriteBackSchedule schedule;
    EXPECT_FALSE(schedule.Busy());
    EXPECT_TRUE(schedule.Request());  // starts
    EXPECT_TRUE(schedule.Busy());
    EXPECT_FALSE(schedule.Request());  // runs already: one more afterwards
    EXPECT_FALSE(schedule.Request());  // ... and only one
    EXPECT_TRUE(schedule.Finished());  // the one more starts
    EXPECT_TRUE(schedule.Busy());
    EXPECT_FALSE(schedule.Finished());  // nothing changed meanwhile: done
    EXPECT_FALSE(schedule.Busy());
    EXPECT_TRUE(schedule.Request());  // a later change starts at once again
}

TEST(FilesToSeed, OnlyWhatTheFolderLacksByDosName) {
    const std::vector<std::string> defaults = {"KALMO.DAT", "README.TXT"};
    const struct {
        std::vector<std::string> present;
        std::vector<std::string> seeded;
    } cases[] = {
        {{}, {"KALMO.DAT", "README.TXT"}},                    // first start
        {{"KALMO.DAT", "KALMO.SCR"}, {"README.TXT"}},          // the player's settings stay
        {{"kalmo.dat", "Readme.txt"}, {}},                    // names match without case
        {{"KALMO.DA", "XKALMO.DAT"}, {"KALMO.DAT", "README.TXT"}},
    };
    for (const auto& c : cases) EXPECT_EQ(c.seeded, FilesToSeed(defaults, c.present));
}

TEST(WrittenSince, AFileIsOfferedEachTimeItIsWrittenAnew) {
    const FileStamp missing{};
    const FileStamp first{true, 100, 1'000};
    EXPECT_TRUE(WrittenSince(missing, first));
    EXPECT_FALSE(WrittenSince(first, first));  // closed after reading only
    EXPECT_TRUE(WrittenSince(first, {true, 100, 2'000}));  // the same size, written again
    EXPECT_TRUE(WrittenSince(first, {true, 90, 1'000}));
    EXPECT_FALSE(WrittenSince(first, missing));  // deleted: nothing to offer
}

}  // namespace
}  // namespace pc::web
