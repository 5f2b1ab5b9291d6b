// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/pixels/psf_font.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

#include <filesystem>
#include <vector>

namespace pc::pixels {
namespace {

// Checks the loading of PSF fonts from real files. The helpers build version 1 and 2 fonts in
// memory with a header of the test's choosing, and WriteGzipped puts them in the temporary
// directory for LoadPsfFont to read back. A refusal is checked by its reason, so that a font
// turned down for the wrong cause fails too.
constexpr const char* kInstalledFont = "/usr/share/consolefonts/default8x16.psf.gz";

// Glyph c's row r holds c ^ r, so that misplaced glyphs or rows show.
std::vector<uint8_t> Glyphs() {
    std::vector<uint8_t> bytes;
    for (int c = 0; c < kGlyphCount; ++c) {
        for (int r = 0; r < kGlyphHeight; ++r) bytes.push_back(static_cast<uint8_t>(c ^ r));
    }
    return bytes;
}

// `mode` and `height` change only the header; the glyph data stays 256 times 16 bytes.
std::vector<uint8_t> Psf1(uint8_t mode = 0, uint8_t height = 16) {
    std::vector<uint8_t> bytes = {0x36, 0x04, mode, height};
    const auto glyphs = Glyphs();
    bytes.insert(bytes.end(), glyphs.begin(), glyphs.end());
    return bytes;
}

void Put32(std::vector<uint8_t>& bytes, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

std::vector<uint8_t> Psf2(uint32_t count = 256, uint32_t width = 8, uint32_t headerSize = 32) {
    std::vector<uint8_t> bytes = {0x72, 0xB5, 0x4A, 0x86};
    // Seven fields of 4 bytes after the magic make 32 bytes. `headerSize` is only what the header
    // claims, so a false value can be tested.
    for (uint32_t field : {0u, headerSize, 0u, count, 16u, 16u, width}) Put32(bytes, field);
    const auto glyphs = Glyphs();
    bytes.insert(bytes.end(), glyphs.begin(), glyphs.end());
    return bytes;
}

std::string WriteGzipped(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = testing::TempDir() + "/" + name;
    gzFile file = gzopen(path.c_str(), "wb");
    // The ASSERT macros return without a value, so a function that returns a string has to use
    // EXPECT.
    EXPECT_NE(file, nullptr);
    EXPECT_EQ(gzwrite(file, bytes.data(), static_cast<unsigned>(bytes.size())),
              static_cast<int>(bytes.size()));
    gzclose(file);
    return path;
}

TEST(PsfFont, InstalledConsoleFontIsInCodePage437Order) {
    if (!std::filesystem::exists(kInstalledFont)) GTEST_SKIP() << "console-data is not installed";
    std::string whyNot;
    const auto font = LoadPsfFont(kInstalledFont, whyNot);
    ASSERT_TRUE(font) << whyNot;
    for (int row = 0; row < kGlyphHeight; ++row) {
        // The space must be blank and 0xDB solid, which a font in another order would hardly meet.
        EXPECT_EQ(font->glyphs[' '][row], 0x00) << row;
        EXPECT_EQ(font->glyphs[0xDB][row], 0xFF) << row;  // the full block
    }
    EXPECT_NE(font->glyphs['A'], font->glyphs['B']);
}

TEST(PsfFont, BothVersionsLoadGlyphByGlyph) {
    for (const auto& [name, bytes] :
         {std::pair{"v1.psf.gz", Psf1()}, std::pair{"v2.psf.gz", Psf2()}}) {
        std::string whyNot;
        const auto font = LoadPsfFont(WriteGzipped(name, bytes), whyNot);
        ASSERT_TRUE(font) << name << ": " << whyNot;
        // Glyph 0x41 holds 0x41 ^ 3 = 0x42 on row 3, so a shift by one row or glyph would show.
        EXPECT_EQ(font->glyphs[0x41][3], 0x41 ^ 3) << name;
        EXPECT_EQ(font->glyphs[0xFF][15], 0xFF ^ 15) << name;
    }
}

TEST(PsfFont, DamagedFontsAreRefusedWithTheReason) {
    std::vector<uint8_t> wrongMagic = Psf1();
    wrongMagic[1] = 0x05;
    std::vector<uint8_t> truncated = Psf2();
    // One byte short of the 4096 that the glyphs need.
    truncated.pop_back();
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"magic.psf.gz", wrongMagic, "not a PSF font"},
        {"empty.psf.gz", {}, "not a PSF font"},
        {"short-header.psf.gz", {0x72, 0xB5, 0x4A, 0x86, 0}, "not a PSF font"},
        {"v1-512.psf.gz", Psf1(0x01), "512 glyphs"},
        {"v2-255.psf.gz", Psf2(255), "255 glyphs"},
        {"v1-8x14.psf.gz", Psf1(0, 14), "8 x 14"},
        {"v2-9x16.psf.gz", Psf2(256, 9), "9 x 16"},
        {"v2-header.psf.gz", Psf2(256, 8, 8), "damaged PSF header"},
        {"v2-far-header.psf.gz", Psf2(256, 8, 0xFFFFFFF0), "truncated"},
        {"truncated.psf.gz", truncated, "truncated"},
    };
    // The far header claims 0xFFFFFFF0 bytes, beyond the end of the file, and must be refused as
    // truncated and not followed.
    for (const auto& c : cases) {
        std::string whyNot;
        EXPECT_FALSE(LoadPsfFont(WriteGzipped(c.name, c.bytes), whyNot)) << c.name;
        EXPECT_NE(whyNot.find(c.reason), std::string::npos) << c.name << ": " << whyNot;
    }
}

TEST(PsfFont, UnreadableFilesAreRefusedWithTheReason) {
    std::string whyNot;
    EXPECT_FALSE(LoadPsfFont(testing::TempDir() + "/no-such-font.psf.gz", whyNot));
    EXPECT_NE(whyNot.find("No such file"), std::string::npos) << whyNot;

    // A gzip stream whose compressed data is damaged.
    const std::string path = WriteGzipped("corrupt.psf.gz", Psf1());
    std::vector<char> bytes(std::filesystem::file_size(path));
    FILE* file = std::fopen(path.c_str(), "r+b");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(std::fread(bytes.data(), 1, bytes.size(), file), bytes.size());
    // Leaves the gzip header at the front and the 8 bytes of checksum and length at the end. With
    // its magic damaged, zlib would take the file for a plain one and the reason would be another.
    for (size_t i = 12; i < bytes.size() - 8; ++i) bytes[i] = static_cast<char>(~bytes[i]);
    // C requires a repositioning between reading and writing the same stream, and the bytes must
    // go back to the start.
    std::rewind(file);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    EXPECT_FALSE(LoadPsfFont(path, whyNot));
    EXPECT_NE(whyNot.find("cannot decompress"), std::string::npos) << whyNot;

    // Cut short inside the glyphs.
    const std::string cut = WriteGzipped("cut.psf.gz", Psf1());
    // Half the file loses the end of the compressed data, so the glyphs cannot be complete.
    std::filesystem::resize_file(cut, std::filesystem::file_size(cut) / 2);
    EXPECT_FALSE(LoadPsfFont(cut, whyNot));
    EXPECT_FALSE(whyNot.empty());
}

TEST(PsfFont, OnlyRegularFilesAreReadSoThatAFifoCannotHoldUpTheStart) {
    std::string whyNot;
    const std::string fifo = testing::TempDir() + "/fifo.psf";
    // A FIFO left by an earlier run would make mkfifo fail.
    std::filesystem::remove(fifo);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(LoadPsfFont(fifo, whyNot));  // returns at once instead of waiting for a writer
    EXPECT_EQ(whyNot, "not a regular file");
    // A directory can be opened for reading, so it is the file type check that refuses it.
    EXPECT_FALSE(LoadPsfFont(testing::TempDir(), whyNot));
    EXPECT_EQ(whyNot, "not a regular file");
    std::filesystem::remove(fifo);
}

}  // namespace
}  // namespace pc::pixels
