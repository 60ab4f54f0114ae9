// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// The Hacker style in its defining form: the 53 pairs of the substitution table, applied
// in order, each as a left-to-right, non-overlapping, case-sensitive replace-all over the
// result of the one before. Kept slow and literal on purpose: the tests, the fuzz target
// and the benchmark hold sarnique::EliteType against it.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace sarnique::reference {

inline constexpr std::array<std::pair<std::u16string_view, std::u16string_view>, 53>
    kSubstitutionPairs{{
        {u"ae", u"\u00E6"},
        {u"a", u"\u00E5"}, {u"b", u"b"}, {u"c", u"c"}, {u"d", u"d"}, {u"e", u"\u00EB"},
        {u"f", u"f"}, {u"g", u"9"}, {u"h", u"h"}, {u"i", u"\u00EF"}, {u"j", u"j"},
        {u"k", u"k"}, {u"l", u"L"}, {u"m", u"M"}, {u"n", u"n"}, {u"o", u"0"},
        {u"p", u"p"}, {u"q", u"q"}, {u"r", u"r"}, {u"s", u"s"}, {u"t", u"t"},
        {u"u", u"\u00B5"}, {u"v", u"\\/"}, {u"w", u"w"}, {u"x", u"\u00D7"},
        {u"y", u"\u00FF"}, {u"z", u"z"},
        {u"A", u"\u00C4"}, {u"B", u"\u00DF"}, {u"C", u"\u00A9"}, {u"D", u"|}"},
        {u"E", u"\u00C8"}, {u"F", u"F"}, {u"G", u"G"}, {u"H", u"H"}, {u"I", u"I"},
        {u"J", u"J"}, {u"K", u"]<"}, {u"L", u"L"}, {u"M", u"M"}, {u"N", u"N"},
        {u"O", u"o"}, {u"P", u"P"}, {u"Q", u"\u00B6"}, {u"R", u"R"}, {u"S", u"\u00A7"},
        {u"T", u"T"}, {u"U", u"U"}, {u"V", u"\\/"}, {u"W", u"W"}, {u"X", u"><"},
        {u"Y", u"\u00A5"}, {u"Z", u"Z"},
    }};

inline std::u16string replaceAll(std::u16string_view text, std::u16string_view find,
                                 std::u16string_view replacement) {
  std::u16string result;
  std::size_t start = 0;
  for (std::size_t match = text.find(find); match != std::u16string_view::npos;
       match = text.find(find, start)) {
    result.append(text.substr(start, match - start));
    result.append(replacement);
    start = match + find.size();
  }
  result.append(text.substr(start));
  return result;
}

inline std::u16string EliteTypeBy53Passes(std::u16string_view text) {
  std::u16string current(text);
  for (const auto& [find, replacement] : kSubstitutionPairs) {
    current = replaceAll(current, find, replacement);
  }
  return current;
}

}  // namespace sarnique::reference
