// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/terminal/key_decoder.h"

#include <algorithm>

#include "platform/pc/cp437.h"

namespace pc::terminal {
namespace {

constexpr char kEsc = '\x1b';

bool Less(const KeySequence& a, const KeySequence& b) { return a.sequence < b.sequence; }

// The first of the sorted `sequences` that is not below `start`.
std::vector<KeySequence>::const_iterator FirstFrom(const std::vector<KeySequence>& sequences,
                                                   std::string_view start) {
    return std::lower_bound(
        sequences.begin(), sequences.end(), start,
        [](const KeySequence& entry, std::string_view key) { return entry.sequence < key; });
}

}  // namespace

KeyDecoder::KeyDecoder(std::vector<KeySequence> sequences) : sequences_(std::move(sequences)) {
    std::stable_sort(sequences_.begin(), sequences_.end(), Less);
    // Keeps the last of each run of equal sequences.
    std::vector<KeySequence> unique;
    unique.reserve(sequences_.size());
    for (size_t i = 0; i < sequences_.size(); ++i) {
        if (i + 1 < sequences_.size() && sequences_[i + 1].sequence == sequences_[i].sequence)
            continue;
        longest_ = std::max(longest_, sequences_[i].sequence.size());
        unique.push_back(std::move(sequences_[i]));
    }
    sequences_ = std::move(unique);
}

void KeyDecoder::Take(std::string_view bytes, std::vector<Keystroke>& keys) {
    held_.append(bytes);
    Decode(false, keys);
}

void KeyDecoder::Flush(std::vector<Keystroke>& keys) { Decode(true, keys); }

void KeyDecoder::Decode(bool final, std::vector<Keystroke>& keys) {
    size_t at = 0;
    while (at < held_.size()) {
        const std::string_view rest = std::string_view(held_).substr(at);
        const size_t used =
            rest[0] == kEsc ? DecodeEscape(rest, final, keys) : DecodeText(rest, final, keys);
        if (used == 0) break;
        at += used;
    }
    held_.erase(0, at);
}

size_t KeyDecoder::KnownSequenceAt(std::string_view rest, const KeySequence** found) const {
    for (size_t length = std::min(longest_, rest.size()); length >= 2; --length) {
        const std::string_view start = rest.substr(0, length);
        const auto it = FirstFrom(sequences_, start);
        if (it != sequences_.end() && it->sequence == start) {
            *found = &*it;
            return length;
        }
    }
    return 0;
}

bool KeyDecoder::BeginsKnownSequence(std::string_view rest) const {
    const auto it = FirstFrom(sequences_, rest);
    const auto longer = it != sequences_.end() && it->sequence == rest ? it + 1 : it;
    return longer != sequences_.end() && longer->sequence.starts_with(rest);
}

size_t KeyDecoder::DecodeEscape(std::string_view rest, bool final,
                                std::vector<Keystroke>& keys) const {
    // ESC [ 1 is the start of Home's sequence and of F5's: held until the
    // rest shows which, or until nothing more comes.
    if (!final && BeginsKnownSequence(rest)) return 0;
    const KeySequence* known = nullptr;
    if (const size_t length = KnownSequenceAt(rest, &known)) {
        keys.push_back(known->key);
        return length;
    }
    if (rest.size() == 1) {
        if (!final) return 0;
        keys.push_back(keys::Esc);
        return 1;
    }
    const char introducer = rest[1];
    if (introducer == '[') {
        // A control sequence we do not know is dropped whole, so that it
        // cannot become an Esc and a row of typed characters: parameter and
        // intermediate bytes up to a final byte.
        for (size_t at = 2; at < rest.size(); ++at) {
            const auto byte = static_cast<uint8_t>(rest[at]);
            if (byte >= 0x40 && byte <= 0x7E) return at + 1;
            if (byte < 0x20 || byte > 0x3F) return at;
        }
        return final ? rest.size() : 0;
    }
    if (introducer == 'O') {
        // SS3 takes one character; with nothing behind it this was Alt+O.
        if (rest.size() > 2) return 3;
        if (!final) return 0;
        keys.push_back(*KeystrokeForAltChar('O'));
        return 2;
    }
    // Alt+key arrives as Esc with the key right behind it.
    const size_t length = Utf8SequenceLength(static_cast<uint8_t>(introducer));
    if (rest.size() < 1 + length && !final) return 0;
    size_t at = 1;
    const char32_t next = NextCodePoint(rest, at);
    if (const auto alt = KeystrokeForAltChar(next)) {
        keys.push_back(*alt);
        return std::min(at, rest.size());
    }
    // Anything else counts as Esc and a key of its own.
    keys.push_back(keys::Esc);
    return 1;
}

size_t KeyDecoder::DecodeText(std::string_view rest, bool final,
                              std::vector<Keystroke>& keys) const {
    const size_t length = Utf8SequenceLength(static_cast<uint8_t>(rest[0]));
    if (rest.size() < length) {
        // Half a character: the rest is on its way, or it never comes.
        return final ? rest.size() : 0;
    }
    size_t at = 0;
    const char32_t character = NextCodePoint(rest, at);
    if (const auto key = KeystrokeForTypedChar(character)) keys.push_back(*key);
    return length;
}

}  // namespace pc::terminal
