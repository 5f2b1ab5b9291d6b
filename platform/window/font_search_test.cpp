// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/window/font_search.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

namespace pc::window {
namespace {

// Checks the search in two halves: the order of the candidate paths, which needs no files, and the
// loading, which runs on real files in a temporary folder. The loading test mixes a missing file,
// a FIFO, plain text and a valid font, and looks at both the font found and the reasons kept for
// the others.
TEST(FontSearch, ANamedFontIsTheOnlyOneTried) {
    EXPECT_EQ(FontCandidates("/home/ann/vga.psf", "/usr/share/consolefonts/default8x16.psf.gz"),
              std::vector<std::string>{"/home/ann/vga.psf"});
}

TEST(FontSearch, TheBuiltInPathFirstThenTheUsualFolders) {
    const auto candidates = FontCandidates(std::nullopt, "/opt/fonts/vga16.psf.gz");
    // An assertion that ends the test, as the lines below index the list.
    ASSERT_GE(candidates.size(), 4u);
    EXPECT_EQ(candidates[0], "/opt/fonts/vga16.psf.gz");
    EXPECT_EQ(candidates[1], "/usr/share/consolefonts/vga16.psf.gz");
    EXPECT_EQ(candidates[2], "/usr/share/consolefonts/default8x16.psf.gz");
    for (const char* path : {"/usr/share/kbd/consolefonts/default8x16.psfu.gz",
                             "/usr/lib/kbd/consolefonts/default8x16.psfu.gz"}) {
        EXPECT_NE(std::find(candidates.begin(), candidates.end(), path), candidates.end()) << path;
    }
    // Debian's own path is not tried twice.
    const auto debian = FontCandidates(std::nullopt, "/usr/share/consolefonts/default8x16.psf.gz");
    EXPECT_EQ(
        std::count(debian.begin(), debian.end(), "/usr/share/consolefonts/default8x16.psf.gz"), 1);
}

TEST(FontSearch, EveryPathTriedIsNamedWithWhyItWasRefused) {
    const std::string dir = testing::TempDir() + "/font_search";
    // Leftovers of an earlier run would make mkfifo fail, since it does not replace a file.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // Opening a FIFO to read can block until a writer comes, so it has to be refused by its kind.
    ASSERT_EQ(mkfifo((dir + "/fifo.psf").c_str(), 0600), 0);
    std::ofstream(dir + "/text.psf") << "not a font";
    // A header of four bytes, the last the glyph height of 16, then 256 glyphs of 16 bytes: 4100
    // in all.
    std::vector<uint8_t> psf1 = {0x36, 0x04, 0, 16};
    psf1.resize(4 + 256 * 16, 0x18);
    std::ofstream(dir + "/good.psf", std::ios::binary)
        .write(reinterpret_cast<const char*>(psf1.data()),
               static_cast<std::streamsize>(psf1.size()));

    const FoundFont none = FindFont({dir + "/missing.psf", dir + "/fifo.psf", dir + "/text.psf"});
    EXPECT_FALSE(none.font);
    ASSERT_EQ(none.tried.size(), 3u);
    // Only the start is compared, as the reason's wording is left open here.
    EXPECT_EQ(none.tried[0].rfind(dir + "/missing.psf: ", 0), 0u) << none.tried[0];
    EXPECT_EQ(none.tried[1], dir + "/fifo.psf: not a regular file");
    EXPECT_EQ(none.tried[2].rfind(dir + "/text.psf: ", 0), 0u) << none.tried[2];

    const FoundFont found = FindFont({dir + "/fifo.psf", dir + "/good.psf", dir + "/text.psf"});
    ASSERT_TRUE(found.font);
    EXPECT_EQ(found.font->glyphs[65][3], 0x18);
    // Only the FIFO counts as tried: the search ended at good.psf, before text.psf.
    EXPECT_EQ(found.tried.size(), 1u);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace pc::window
