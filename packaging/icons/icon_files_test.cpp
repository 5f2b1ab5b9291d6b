// SPDX-License-Identifier: GPL-2.0-or-later
#include "packaging/icons/icon_files.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <vector>

#include "packaging/icons/png_test_support.h"
#include "platform/pixels/pixel_renderer.h"

namespace icons {
namespace {

namespace fs = std::filesystem;

// Glyph c's row r holds c * 7 + r, so that every glyph and row differs.
pc::pixels::Font TestFont() {
    pc::pixels::Font font{};
    // The byte wraps at 256: glyph 40 starts with 280 - 256 = 24.
    for (int c = 0; c < pc::pixels::kGlyphCount; ++c)
        for (int r = 0; r < pc::pixels::kGlyphHeight; ++r)
            font.glyphs[c][r] = static_cast<uint8_t>(c * 7 + r);
    return font;
}

// Owns a fresh folder and removes it with its contents, also when a failed ASSERT returns early.
// Do not copy it, as each copy would remove the same folder.
struct TemporaryDir {
    fs::path path;
    TemporaryDir() {
        std::string pattern = (fs::temp_directory_path() / "icons-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable string.
        path = mkdtemp(pattern.data());
    }
    ~TemporaryDir() { fs::remove_all(path); }
};

// Channel 0 is the lowest byte: channel 1 of 0x11223344 is 0x33.
uint8_t Channel(uint32_t pixel, int channel) {
    return static_cast<uint8_t>(pixel >> (8 * channel));
}

TEST(IconFiles, TheLargestShowsTheRenderedScreenAndTheSmallerOnesItsAverages) {
    const pc::pixels::Font font = TestFont();
    const IconScreen screen = KalmoIconScreen();
    ASSERT_EQ(screen.size, 256) << "this test compares the largest icon pixel for pixel";
    TemporaryDir dir;
    // Each size must be half the one before it, as the averages below compare neighbours in this
    // list.
    const std::vector<int> sizes = {256, 128, 64};
    WriteIcons(screen, font, dir.path, "game", sizes);

    std::vector<uint32_t> frame(pc::pixels::kFramePixels);
    // The same empty options as in the code under test, so both frames show the same blink phase.
    pc::pixels::RenderDisplay(screen.display, font, {},
                              pc::pixels::FramePixels(frame.data(), frame.size()));
    std::vector<IconImage> icons;
    for (int size : sizes) {
        const fs::path path =
            dir.path / (std::to_string(size) + "x" + std::to_string(size)) / "apps" / "game.png";
        const auto icon = ReadPng(path);
        ASSERT_TRUE(icon);
        ASSERT_EQ(icon->size, size) << path;
        icons.push_back(*icon);
    }
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            ASSERT_EQ(icons[0].At(x, y),
                      frame[(screen.top + y) * pc::pixels::kFrameWidth + screen.left + x])
                << x << "," << y;
    // Half the size: each pixel the mean of two by two of the larger one.
    for (size_t i = 1; i < icons.size(); ++i) {
        for (int y = 0; y < icons[i].size; ++y)
            for (int x = 0; x < icons[i].size; ++x)
                for (int channel = 0; channel < 4; ++channel) {
                    const IconImage& larger = icons[i - 1];
                    const int sum = Channel(larger.At(2 * x, 2 * y), channel) +
                                    Channel(larger.At(2 * x + 1, 2 * y), channel) +
                                    Channel(larger.At(2 * x, 2 * y + 1), channel) +
                                    Channel(larger.At(2 * x + 1, 2 * y + 1), channel);
                    // The tolerance allows for rounding, also of the larger icon's own pixels.
                    // Values 10, 11, 11 and 11 have the mean 10.75, so both 10 and 11 pass.
                    ASSERT_NEAR(Channel(icons[i].At(x, y), channel), sum / 4.0, 1)
                        << icons[i].size << ": " << x << "," << y;
                }
    }
}

TEST(IconFiles, AFolderThatCannotBeMadeIsAnError) {
    TemporaryDir dir;
    // The temporary stream closes at the end of the statement, leaving a regular file where
    // WriteIcons needs a folder. Creating the size folders beneath it then fails.
    std::ofstream(dir.path / "file") << "in the way";
    const std::vector<int> sizes = {48};
    EXPECT_ANY_THROW(
        WriteIcons(CatviewIconScreen(), TestFont(), dir.path / "file", "viewer", sizes));
}

}  // namespace
}  // namespace icons
