// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace pc::terminal {
namespace {

// Splits a word as the BIOS returns it, with the scan code in the high byte and the character in
// the low one: 1E61h is scan code 1Eh with 'a', 61h.
Keystroke Bios(uint16_t word) {
    return Keystroke{static_cast<uint8_t>(word >> 8), static_cast<uint8_t>(word & 0xFF)};
}

// The two extra entries go in front of the table. ESC [ A is then present twice, first as Down and
// later as Up, and the decoder keeps the later one, so the case below expects 48E0h.
KeyDecoder Decoder() {
    std::vector<KeySequence> sequences(KeySequences().begin(), KeySequences().end());
    // As a terminal description might have it: Home and an F-key of its own,
    // one of them a sequence the table above also gives another meaning.
    sequences.insert(sequences.begin(), {{"\x1b[7$", keys::Home}, {"\x1b[A", keys::Down}});
    return KeyDecoder(std::move(sequences));
}

struct Case {
    const char* what;
    std::vector<std::string> pieces;  // as the reads return them
    // Without the flush, bytes that could still grow into a longer sequence give no key and stay
    // in the decoder.
    bool flushed;                     // the escape delay passed after the last
    std::vector<uint16_t> expected;
    bool stillHeld = false;  // bytes wait for more
};

TEST(KeyDecoder, BytesBecomeKeystrokes) {
    // Some cases turn on a single byte. ESC [ 1 is held because the F5 sequence also starts that
    // way, and the "~" in the next read settles it as Home. In ESC [ 1 CR the carriage return
    // cannot belong to a control sequence, so the bytes before it are dropped and it is decoded as
    // Enter. Of two Esc bytes the first is a key at once, since no Alt form exists for the second,
    // which then waits for the flush.
    const Case cases[] = {
        {"text", {"aZ1 "}, false, {0x1E61, 0x2C5A, 0x0231, 0x3920}},
        {"control characters", {"\r\x7f\t"}, false, {0x1C0D, 0x0E08, 0x0F09}},
        {"UTF-8", {"\xc3\xa4\xc3\x9f"}, false, {0x0084, 0x00E1}},
        {"UTF-8 in two reads", {"\xc3", "\xa4"}, false, {0x0084}},
        {"a character the PC cannot type",
         {"\xe2\x82\xac"
          "a"},
         false,
         {0x1E61}},
        {"cursor keys, both modes", {"\x1b[D\x1bOD"}, false, {0x4BE0, 0x4BE0}},
        {"the table's meaning wins", {"\x1b[A"}, false, {0x48E0}},
        {"a description's own key", {"\x1b[7$"}, false, {0x4700}},
        {"a sequence in pieces", {"\x1b", "[", "1", "5~"}, false, {0x3F00}},
        {"a prefix of a longer one, then another key", {"\x1b[1", "~"}, false, {0x47E0}},
        {"modified keys", {"\x1b[1;5A\x1b[6;5~"}, false, {0x8DE0, 0x76E0}},
        {"lone Esc after the delay", {"\x1b"}, true, {0x011B}},
        {"lone Esc is held until then", {"\x1b"}, false, {}, true},
        {"so is half a sequence", {"\x1b[1;"}, false, {}, true},
        {"Alt+letter", {"\x1bx"}, false, {0x2D00}},
        {"Alt+Backspace", {"\x1b\x7f"}, false, {0x0EF0}},
        {"Esc then a key that has no Alt form", {"\x1b."}, false, {0x011B, 0x342E}},
        {"Esc Esc", {"\x1b\x1b"}, true, {0x011B, 0x011B}},
        {"Esc before a sequence", {"\x1b\x1b[B"}, false, {0x011B, 0x50E0}},
        {"Alt+O when nothing follows", {"\x1bO"}, true, {0x1800}},
        {"unknown SS3 dropped",
         {"\x1bOz"
          "a"},
         false,
         {0x1E61}},
        {"unknown control sequence dropped whole",
         {"\x1b[?1;2c"
          "a"},
         false,
         {0x1E61}},
        {"unfinished control sequence dropped", {"\x1b[12;"}, true, {}},
        {"a control character ends a control sequence", {"\x1b[1\r"}, false, {0x1C0D}},
        {"keypad in application mode", {"\x1bOp\x1bOM"}, false, {0x5230, 0xE00D}},
    };
    // Each case gets a decoder of its own, so bytes left held by one cannot leak into the next.
    for (const Case& c : cases) {
        KeyDecoder decoder = Decoder();
        std::vector<Keystroke> keys;
        for (const std::string& piece : c.pieces) decoder.Take(piece, keys);
        if (c.flushed) decoder.Flush(keys);
        std::vector<Keystroke> expected;
        for (uint16_t word : c.expected) expected.push_back(Bios(word));
        EXPECT_EQ(keys, expected) << c.what;
        // Checked apart from the keys, because held bytes and dropped bytes both give no
        // keystroke.
        EXPECT_EQ(decoder.Waiting(), c.stillHeld) << c.what;
    }
}

// The reference for the test below: all bytes in one Take, followed by the flush that settles
// whatever is still open.
std::vector<Keystroke> DecodedWhole(std::string_view bytes) {
    KeyDecoder decoder = Decoder();
    std::vector<Keystroke> keys;
    decoder.Take(bytes, keys);
    decoder.Flush(keys);
    return keys;
}

// However the reads cut the input, the keys are the same, as long as the
// escape delay passes only at the end.
TEST(KeyDecoder, PiecesDecodeAsTheWhole) {
    // Pieces of key sequences and of UTF-8 characters, so that random joins give known, unknown
    // and broken input. C3h and A4h form one character only when they meet in that order, and E2h
    // starts a three-byte one that these fragments cannot complete properly.
    const std::string_view fragments[] = {"\x1b", "[", "O", "1",  "5",    ";",    "~",    "A",
                                          "P",    "x", " ", "\r", "\x7f", "\xc3", "\xa4", "\xe2"};
    // The seed is fixed and the numbers are taken with plain remainders, so every run builds the
    // same inputs and a reported round can be repeated.
    std::mt19937 random(20261221);
    for (int round = 0; round < 2000; ++round) {
        std::string bytes;
        const int length = 1 + static_cast<int>(random() % 12);
        for (int i = 0; i < length; ++i) bytes += fragments[random() % std::size(fragments)];
        KeyDecoder decoder = Decoder();
        std::vector<Keystroke> keys;
        for (size_t at = 0; at < bytes.size();) {
            // One to three bytes, cut to what is left. A piece is never empty, so the loop always
            // moves on, and cuts can fall inside a sequence or a character.
            const size_t piece = std::min<size_t>(1 + random() % 3, bytes.size() - at);
            decoder.Take(std::string_view(bytes).substr(at, piece), keys);
            at += piece;
        }
        // Flushing between pieces would change the result: ESC, a flush and then [A is the Esc key
        // and two typed characters instead of a cursor key.
        decoder.Flush(keys);
        EXPECT_FALSE(decoder.Waiting());
        // Stops at the first round that differs, so the message names one input to look at.
        ASSERT_EQ(keys, DecodedWhole(bytes)) << "round " << round;
    }
}

}  // namespace
}  // namespace pc::terminal
