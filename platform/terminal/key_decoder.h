// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Turns the bytes a terminal sends into PC keystrokes: its key sequences,
// Alt+key as Esc and the key, UTF-8 text. A sequence may arrive in pieces;
// what could still grow into a longer one is held until more comes or the
// escape delay has passed (Flush).
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc/keystroke.h"
#include "platform/terminal/key_mapping.h"

namespace pc::terminal {

class KeyDecoder {
public:
    // Of equal sequences the later one counts.
    explicit KeyDecoder(std::vector<KeySequence> sequences);

    // Adds what the terminal sent; the keystrokes it completes are appended
    // to `keys`.
    void Take(std::string_view bytes, std::vector<Keystroke>& keys);
    // Bytes are held that more input may turn into another key.
    bool Waiting() const { return !held_.empty(); }
    // No more came in time: the held bytes count as they stand (a lone Esc
    // is the Esc key, an unfinished control sequence is dropped).
    void Flush(std::vector<Keystroke>& keys);

private:
    // Decodes `held_` as far as it can; `final` when nothing more follows.
    void Decode(bool final, std::vector<Keystroke>& keys);
    // The bytes at the start of `rest` that make one key, with the key
    // appended; 0 while more input is needed.
    size_t DecodeEscape(std::string_view rest, bool final, std::vector<Keystroke>& keys) const;
    size_t DecodeText(std::string_view rest, bool final, std::vector<Keystroke>& keys) const;
    // The length of the longest known sequence that `rest` begins with.
    size_t KnownSequenceAt(std::string_view rest, const KeySequence** found) const;
    bool BeginsKnownSequence(std::string_view rest) const;

    std::vector<KeySequence> sequences_;  // sorted
    size_t longest_ = 0;
    std::string held_;
};

}  // namespace pc::terminal
