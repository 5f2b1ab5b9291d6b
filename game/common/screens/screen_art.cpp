// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/common/screens/screen_art.h"

#include <cstdio>
#include <optional>

#include "platform/pc/cp437.h"

namespace kalmo {

namespace screen_art {
namespace {

// Turns the text form of a screen into its 4000 bytes and prints such images as C++ source. A
// Parser splits the source into numbered lines and walks them once with next_, filling the even
// bytes of the image from the glyphs. The attribute rows are only stepped over at first, because
// the keys that give them meaning come last, and are painted into the odd bytes at the end. The
// first fault stops the run and is returned with its line number.
constexpr int kRows = 25;
constexpr int kColumns = 80;

struct Line {
    int number;
    std::string_view text;
};

// The lines are views into the source, which must outlive them. A final newline adds no empty
// line, while blank lines in between are kept so that the numbers match the file. A carriage
// return before the newline is dropped, so both line endings parse alike.
std::vector<Line> SplitLines(std::string_view source) {
    std::vector<Line> lines;
    int number = 1;
    while (!source.empty()) {
        const size_t end = source.find('\n');
        std::string_view text = source.substr(0, end);
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        lines.push_back({number++, text});
        if (end == std::string_view::npos) break;
        source.remove_prefix(end + 1);
    }
    return lines;
}

// Accepts 33 to 126. Bytes from 128 up fail whether char is signed or not: they are either
// negative or above the limit.
bool IsKey(char c) { return c > ' ' && c < 127; }

// Shifts in four bits per digit, so "2a" gives 0x2 and then 0x2A. A single digit at the end of a
// line is refused by the size check.
std::optional<uint8_t> HexByte(std::string_view digits) {
    if (digits.size() != 2) return std::nullopt;
    unsigned value = 0;
    for (char c : digits) {
        value <<= 4;
        if (c >= '0' && c <= '9')
            value |= static_cast<unsigned>(c - '0');
        else if (c >= 'A' && c <= 'F')
            value |= static_cast<unsigned>(c - 'A' + 10);
        else if (c >= 'a' && c <= 'f')
            value |= static_cast<unsigned>(c - 'a' + 10);
        else
            return std::nullopt;
    }
    return static_cast<uint8_t>(value);
}

class Parser {
public:
    explicit Parser(std::string_view source) : lines_(SplitLines(source)) {}

    // Can run only once per Parser, since next_, keys_ and result_ are not reset. When it fails,
    // the image may already be partly filled, so callers must look at ok first.
    ParseResult Run() {
        while (next_ < lines_.size() && lines_[next_].text != "@glyphs") ++next_;
        if (next_ == lines_.size()) return Fail(LineAfterEnd(), "no @glyphs section");
        ++next_;
        for (int row = 0; row < kRows; ++row) {
            if (!RowFollows("@glyphs")) return result_;
            if (!ReadGlyphRow(row, lines_[next_++])) return result_;
        }
        if (!SectionFollows("@attributes")) return result_;
        // Remembers where the attribute rows start, for the painting after ReadKeys. A fault in
        // @keys is therefore reported before one in these rows.
        const size_t firstKeyRow = next_;
        for (int row = 0; row < kRows; ++row) {
            if (!RowFollows("@attributes")) return result_;
            ++next_;
        }
        if (!SectionFollows("@keys")) return result_;
        if (!ReadKeys()) return result_;
        for (int row = 0; row < kRows; ++row)
            if (!PaintAttributeRow(row, lines_[firstKeyRow + static_cast<size_t>(row)]))
                return result_;
        result_.ok = true;
        return result_;
    }

private:
    ParseResult& Fail(int line, std::string message) {
        result_.ok = false;
        result_.errorLine = line;
        result_.error = std::move(message);
        return result_;
    }

    // Gives faults at the end of the source a line to point at: 59 for a source of 58 lines, 1 for
    // an empty one.
    int LineAfterEnd() const { return lines_.empty() ? 1 : lines_.back().number + 1; }
    int CurrentLine() const {
        return next_ < lines_.size() ? lines_[next_].number : LineAfterEnd();
    }

    static bool IsSectionMarker(std::string_view text) {
        return text == "@glyphs" || text == "@attributes" || text == "@keys";
    }

    // True when another row of the section stands at the current line.
    bool RowFollows(const char* section) {
        // A marker among the rows means that rows are missing, so it is reported as such and not
        // as a row of the wrong width.
        if (next_ < lines_.size() && !IsSectionMarker(lines_[next_].text)) return true;
        Fail(CurrentLine(), std::string(section) + " ends before its 25th row");
        return false;
    }

    bool SectionFollows(const char* section) {
        if (next_ < lines_.size() && lines_[next_].text == section) {
            ++next_;
            return true;
        }
        Fail(CurrentLine(), std::string("expected ") + section + " after 25 rows");
        return false;
    }

    // Converts the whole line and then turns each glyph back into UTF-8 to compare it with the
    // source; a character that does not survive the round trip is refused. The offset counts
    // bytes, not columns: after a three-byte glyph such as a line cross it moves from 0 to 3.
    bool ReadGlyphRow(int row, const Line& line) {
        const std::string cells = pc::Utf8ToCp437(line.text);
        size_t at = 0;
        for (size_t column = 0; column < cells.size(); ++column) {
            const std::string glyph = pc::Cp437ToUtf8(cells.substr(column, 1));
            if (line.text.substr(at, glyph.size()) != glyph) {
                const size_t length = pc::Utf8SequenceLength(static_cast<uint8_t>(line.text[at]));
                Fail(line.number, "column " + std::to_string(column + 1) + ": \"" +
                                      std::string(line.text.substr(at, length)) +
                                      "\" is not a code page 437 glyph");
                return false;
            }
            at += glyph.size();
        }
        // Checked after the glyphs, so a foreign character is named before a wrong width. The size
        // here counts cells, not bytes of UTF-8.
        if (cells.size() != kColumns) {
            Fail(line.number, "row has " + std::to_string(cells.size()) + " glyphs, expected 80");
            return false;
        }
        // Each cell takes two bytes, the character first: row 1, column 2, both counted from 0,
        // goes to byte 164 and its attribute to 165.
        for (int column = 0; column < kColumns; ++column)
            result_.image[static_cast<size_t>((row * kColumns + column) * 2)] =
                static_cast<uint8_t>(cells[static_cast<size_t>(column)]);
        return true;
    }

    bool ReadKeys() {
        for (; next_ < lines_.size(); ++next_) {
            const Line& line = lines_[next_];
            if (line.text.find_first_not_of(" \t") == std::string_view::npos) continue;
            const char key = line.text[0];
            const size_t digits = line.text.find_first_not_of(' ', 1);
            // Position 1 means that no blank follows the key, and npos that nothing but blanks
            // does. Both must be excluded before the digits are cut out of the line.
            const bool spaced = digits != 1 && digits != std::string_view::npos;
            const auto attr = spaced ? HexByte(line.text.substr(digits, 2)) : std::nullopt;
            // The digits must end the line or be followed by a blank, so "g 2A0" is refused and
            // not read as 2A with a note.
            const bool noteSeparated =
                spaced && (line.text.size() <= digits + 2 || line.text[digits + 2] == ' ');
            if (!IsKey(key) || !attr || !noteSeparated) {
                Fail(line.number, "expected a key, blanks and two hex digits, as in \"g 0A\"");
                return false;
            }
            // Tests whether the key is present, not its value, so a key with attribute 00 also
            // counts as given.
            if (keys_[static_cast<uint8_t>(key)]) {
                Fail(line.number, std::string("key '") + key + "' is given twice");
                return false;
            }
            keys_[static_cast<uint8_t>(key)] = *attr;
        }
        return true;
    }

    bool PaintAttributeRow(int row, const Line& line) {
        if (line.text.size() != kColumns) {
            Fail(line.number, "row has " + std::to_string(line.text.size()) + " keys, expected 80");
            return false;
        }
        for (int column = 0; column < kColumns; ++column) {
            const char key = line.text[static_cast<size_t>(column)];
            // The cast keeps the index within 0 to 255 where char is signed. A blank finds nothing
            // here, because ReadKeys does not accept it as a key.
            const auto attr = keys_[static_cast<uint8_t>(key)];
            if (!attr) {
                Fail(line.number, "column " + std::to_string(column + 1) + ": key '" + key +
                                      "' is not in @keys");
                return false;
            }
            result_.image[static_cast<size_t>((row * kColumns + column) * 2 + 1)] = *attr;
        }
        return true;
    }

    std::vector<Line> lines_;
    size_t next_ = 0;
    std::array<std::optional<uint8_t>, 256> keys_{};
    ParseResult result_;
};

}  // namespace

// The parser and its views into the source live only for this call; the result holds its own image
// and message.
ParseResult ParseScreenArt(std::string_view source) { return Parser(source).Run(); }

// Names are written as they come, so each must be a valid identifier. The generated include
// matters: a const at namespace scope is local to its file unless it was declared extern before,
// as the header does for the screens.
std::string ImageDefinitions(const std::vector<std::pair<std::string, Image>>& images) {
    std::string out =
        "// Generated at build time from the screen art sources; edit those instead.\n"
        "#include \"game/common/stored_screens.h\"\n"
        "\nnamespace kalmo {\n";
    for (const auto& [name, image] : images) {
        out += "\nconst ScreenImage " + name + " = {\n";
        for (size_t i = 0; i < image.size(); ++i) {
            char byte[8];
            std::snprintf(byte, sizeof byte, "0x%02X,", image[i]);
            // Sixteen bytes go on a line, and 4000 divides evenly into 250 lines, so the closing
            // brace always starts a new one.
            out += (i % 16 == 0 ? "    " : " ");
            out += byte;
            if (i % 16 == 15) out += '\n';
        }
        out += "};\n";
    }
    out += "\n}  // namespace kalmo\n";
    return out;
}

}  // namespace screen_art

}  // namespace kalmo
