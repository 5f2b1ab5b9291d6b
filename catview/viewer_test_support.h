// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Runs the viewer over a test document on the headless machine and reads
// the screen back (rows counted from 0, as the viewer counts them).
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catview/document_test_support.h"
#include "catview/viewer.h"
#include "platform/headless/headless.h"

namespace catview::testing {

// "Zeile 0001" to "Zeile n", one per line.
inline std::string NumberedLines(int count) {
    std::string source;
    for (int n = 1; n <= count; ++n) {
        const std::string digits = std::to_string(n);
        source +=
            "Zeile " + std::string(4 - std::min<size_t>(4, digits.size()), '0') + digits + "\n";
    }
    return source;
}

// Keys for a script, as typed text or as keystrokes.
inline std::vector<pc::Keystroke> Keys(std::string_view typed) {
    std::vector<pc::Keystroke> keys;
    for (char c : typed) keys.push_back(pc::KeystrokeForChar(static_cast<uint8_t>(c)));
    return keys;
}

// One run of the viewer on a machine of its own: the fixture of the
// single-case tests, and one per case in the tables.
class ViewerRun {
public:
    void Load(std::string_view utf8Source) { document.emplace(EncodedBlock(utf8Source)); }
    void LoadStored(std::string_view stored, uint16_t lineCount) {
        document.emplace(StoredBlock(stored, lineCount));
    }

    pc::headless::RunResult Run() { return machine.Run(RunCatview); }
    pc::headless::RunResult Run(const std::vector<pc::Keystroke>& keys) {
        for (const pc::Keystroke& key : keys) machine.Press(key);
        return Run();
    }

    std::string ScreenRow(int row) const { return machine.Row(row + 1); }
    std::string TextRow(int row) const {
        const std::string text = ScreenRow(row);
        return text.substr(0, text.find_last_not_of(' ') + 1);
    }
    uint8_t Attr(int column, int row) const { return machine.AttrAt(column + 1, row + 1); }
    std::string StatusNumber() const { return ScreenRow(24).substr(75, 4); }

    pc::headless::Machine machine;
    std::optional<LoadedDocument> document;
};

class ViewerTest : public ::testing::Test, public ViewerRun {
protected:
    using ViewerRun::Run;  // not the test's own Run
};

}  // namespace catview::testing
