// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// DOS matches file and program names without regard to case; only the ASCII
// letters have a case in a DOS name.
#include <algorithm>
#include <string_view>

namespace pc {

inline char FoldDosCase(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

inline bool SameDosName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return FoldDosCase(x) == FoldDosCase(y);
           });
}

}  // namespace pc
