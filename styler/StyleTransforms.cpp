// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

#include "StyleTransforms.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace sarnique {
namespace {

// The bit that tells an ASCII small letter from its capital: setting it adds 32 to a
// capital's code, clearing it takes 32 from a small letter's.
constexpr char16_t kCaseBit = 0x20;

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Each ASCII character's entry in the substitution table: one or two characters. Characters
// without a changing entry map to themselves.
struct Replacement {
  char16_t first;
  char16_t second;
  std::uint8_t length;
};
using SubstitutionTable = std::array<Replacement, 128>;

constexpr Replacement replacedBy(std::u16string_view text) {
  return {text[0], text.size() > 1 ? text[1] : u'\0', static_cast<std::uint8_t>(text.size())};
}

constexpr SubstitutionTable makeSubstitutionTable() {
  SubstitutionTable table{};
  for (std::size_t c = 0; c < table.size(); ++c) table[c] = {static_cast<char16_t>(c), u'\0', 1};
  table[u'a'] = replacedBy(u"\u00E5");
  table[u'e'] = replacedBy(u"\u00EB");
  table[u'g'] = replacedBy(u"9");
  table[u'i'] = replacedBy(u"\u00EF");
  table[u'l'] = replacedBy(u"L");
  table[u'm'] = replacedBy(u"M");
  table[u'o'] = replacedBy(u"0");
  table[u'u'] = replacedBy(u"\u00B5");
  table[u'v'] = replacedBy(u"\\/");
  table[u'x'] = replacedBy(u"\u00D7");
  table[u'y'] = replacedBy(u"\u00FF");
  table[u'A'] = replacedBy(u"\u00C4");
  table[u'B'] = replacedBy(u"\u00DF");
  table[u'C'] = replacedBy(u"\u00A9");
  table[u'D'] = replacedBy(u"|}");
  table[u'E'] = replacedBy(u"\u00C8");
  table[u'K'] = replacedBy(u"]<");
  table[u'O'] = replacedBy(u"o");
  table[u'Q'] = replacedBy(u"\u00B6");
  table[u'S'] = replacedBy(u"\u00A7");
  table[u'V'] = replacedBy(u"\\/");
  table[u'X'] = replacedBy(u"><");
  table[u'Y'] = replacedBy(u"\u00A5");
  return table;
}

constexpr SubstitutionTable kSubstitutions = makeSubstitutionTable();
constexpr Replacement kAeLigature = {u'\u00E6', u'\0', 1};
constexpr std::size_t kLongestReplacement = 2;

Replacement replacementOf(char16_t c) {
  return c < kSubstitutions.size() ? kSubstitutions[c] : Replacement{c, u'\0', 1};
}

// Whether "ae" starts at `index`; evaluated without a branch, as the letters come in no
// predictable order.
bool startsWithAe(std::u16string_view text, std::size_t index) {
  const char16_t next = index + 1 < text.size() ? text[index + 1] : u'\0';
  return (text[index] == u'a') & (next == u'e');
}

}  // namespace

std::size_t characterLength(std::u16string_view text, std::size_t index) {
  const bool pair = isHighSurrogate(text[index]) && index + 1 < text.size() &&
                    isLowSurrogate(text[index + 1]);
  return pair ? 2 : 1;
}

// Without branches on the letters: a nickname's letters come in no predictable order.
std::u16string AltCaps(std::u16string_view text) {
  std::u16string result(text);
  bool oddPosition = true;
  for (std::size_t i = 0; i < result.size(); i += characterLength(result, i)) {
    const char16_t c = result[i];
    const char16_t small = static_cast<char16_t>(c | kCaseBit);
    const bool letter = static_cast<char16_t>(small - u'a') < 26;
    const char16_t changed = oddPosition ? small : static_cast<char16_t>(c & ~kCaseBit);
    result[i] = letter ? changed : c;
    oddPosition = !oddPosition;
  }
  return result;
}

// Equal to the 53 ordered find-and-replace passes of the substitution table: no pass can
// change what an earlier one put in, so each character is replaced at most once, and only
// "ae" has to be seen before its single letters.
std::u16string EliteType(std::u16string_view text) {
  // Room for the longest replacement of every character, and one unit to spare because
  // each step writes two units and then advances by the length of its replacement.
  std::u16string result(text.size() * kLongestReplacement + 1, u'\0');
  char16_t* out = result.data();
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool ae = startsWithAe(text, i);
    const Replacement replacement = ae ? kAeLigature : replacementOf(text[i]);
    out[0] = replacement.first;
    out[1] = replacement.second;
    out += replacement.length;
    i += ae;
  }
  result.resize(static_cast<std::size_t>(out - result.data()));
  return result;
}

std::u16string Spacedtype(std::u16string_view text) {
  std::u16string result(text.size() * 2, u' ');
  char16_t* out = result.data();
  for (std::size_t i = 0; i < text.size(); ++i) {
    *out++ = text[i];
    if (characterLength(text, i) == 2) *out++ = text[++i];
    ++out;  // the space is already there
  }
  result.resize(static_cast<std::size_t>(out - result.data()));
  return result;
}

// Each chain applies its outer operation to the inner style of the nickname itself; as the
// operations are pure this equals applying both to the nickname.
SixStyles sixStyles(std::u16string_view nickname) {
  SixStyles styles;
  styles.alternate = AltCaps(nickname);
  styles.hacker = EliteType(nickname);
  styles.spaced = Spacedtype(nickname);
  styles.alternateHacker = EliteType(styles.alternate);
  styles.alternateSpaced = Spacedtype(styles.alternate);
  styles.spacedHacker = Spacedtype(styles.hacker);
  return styles;
}

}  // namespace sarnique
