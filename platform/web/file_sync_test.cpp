// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/web/file_sync.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace pc::web {
namespace {

TEST(ChangesSince, WhatTheTabWroteMadeOrDeleted) {
    const FolderFiles before = {{"KALMO.DAT", {1, 2}}, {"KALMO.SCR", {3}}, {"OLD.TXT", {4}}};
    const FolderFiles now = {{"KALMO.DAT", {1, 2}}, {"KALMO.SCR", {5}}, {"NEW.TXT", {}}};
    const FolderChanges changes = ChangesSince(before, now);
    EXPECT_EQ(changes.written, (std::vector<std::string>{"KALMO.SCR", "NEW.TXT"}));
    EXPECT_EQ(changes.removed, std::vector<std::string>{"OLD.TXT"});
    EXPECT_TRUE(ChangesSince(now, now).empty());
}

TEST(MergeWrites, OnlyTheBytesThisTabChangedGoOntoTheStoredFile) {
    const FileBytes before = {0, 0, 0, 0};
    const struct {
        std::optional<FileBytes> before;
        FileBytes mine;
        std::optional<FileBytes> stored;
        FileBytes kept;
    } cases[] = {
        {before, {0, 7, 0, 0}, FileBytes{0, 0, 0, 9}, {0, 7, 0, 9}},  // two tabs, two settings
        {before, {0, 7, 0, 0}, FileBytes{0, 5, 0, 0}, {0, 7, 0, 0}},  // one byte: the later
        {before, {0, 0, 0, 0}, FileBytes{1, 1, 1, 1}, {1, 1, 1, 1}},  // nothing changed here
        {before, {0, 7, 0, 3}, FileBytes{4, 4}, {4, 7, 0, 3}},  // stored shorter: ours fill up
        {before, {0, 7, 0, 0}, FileBytes{4, 4, 4, 4, 4}, {4, 7, 4, 4, 4}},
        {before, {7, 7}, FileBytes{4, 4, 4, 4}, {7, 7}},     // cut: the tab's own file
        {std::nullopt, {7}, FileBytes{4, 4}, {7}},           // made new here
        {before, {0, 7, 0, 0}, std::nullopt, {0, 7, 0, 0}},  // deleted by another tab
    };
    for (const auto& c : cases) EXPECT_EQ(c.kept, MergeWrites(c.before, c.mine, c.stored));
}

TEST(FilesToSeed, OnlyWhatTheFolderLacksByDosName) {
    const std::vector<std::string> defaults = {"KALMO.DAT", "README.TXT"};
    const struct {
        std::vector<std::string> present;
        std::vector<std::string> seeded;
    } cases[] = {
        {{}, {"KALMO.DAT", "README.TXT"}},             // first start
        {{"KALMO.DAT", "KALMO.SCR"}, {"README.TXT"}},  // the player's settings stay
        {{"kalmo.dat", "Readme.txt"}, {}},             // names match without case
        {{"KALMO.DA", "XKALMO.DAT"}, {"KALMO.DAT", "README.TXT"}},
    };
    for (const auto& c : cases) EXPECT_EQ(c.seeded, FilesToSeed(defaults, c.present));
}

TEST(WrittenSince, AFileIsOfferedEachTimeItIsWrittenAnew) {
    const FileStamp missing{};
    const FileStamp first{true, 100, 1'000};
    EXPECT_TRUE(WrittenSince(missing, first));
    EXPECT_FALSE(WrittenSince(first, first));              // closed after reading only
    EXPECT_TRUE(WrittenSince(first, {true, 100, 2'000}));  // the same size, written again
    EXPECT_TRUE(WrittenSince(first, {true, 90, 1'000}));
    EXPECT_FALSE(WrittenSince(first, missing));  // deleted: nothing to offer
}

}  // namespace
}  // namespace pc::web
