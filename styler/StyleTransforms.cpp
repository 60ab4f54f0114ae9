#include "StyleTransforms.h"

#include <array>

namespace sarnique {
namespace {

constexpr int kCaseDistance = 32;

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
bool isCapital(char16_t c) { return c >= u'A' && c <= u'Z'; }
bool isSmall(char16_t c) { return c >= u'a' && c <= u'z'; }

char16_t toSmall(char16_t c) { return static_cast<char16_t>(c + kCaseDistance); }
char16_t toCapital(char16_t c) { return static_cast<char16_t>(c - kCaseDistance); }

// The letters whose substitution-table entry changes them; every other character stays.
using SubstitutionTable = std::array<std::u16string_view, 128>;

constexpr SubstitutionTable makeSubstitutionTable() {
  SubstitutionTable table{};
  table[u'a'] = u"\u00E5";
  table[u'e'] = u"\u00EB";
  table[u'g'] = u"9";
  table[u'i'] = u"\u00EF";
  table[u'l'] = u"L";
  table[u'm'] = u"M";
  table[u'o'] = u"0";
  table[u'u'] = u"\u00B5";
  table[u'v'] = u"\\/";
  table[u'x'] = u"\u00D7";
  table[u'y'] = u"\u00FF";
  table[u'A'] = u"\u00C4";
  table[u'B'] = u"\u00DF";
  table[u'C'] = u"\u00A9";
  table[u'D'] = u"|}";
  table[u'E'] = u"\u00C8";
  table[u'K'] = u"]<";
  table[u'O'] = u"o";
  table[u'Q'] = u"\u00B6";
  table[u'S'] = u"\u00A7";
  table[u'V'] = u"\\/";
  table[u'X'] = u"><";
  table[u'Y'] = u"\u00A5";
  return table;
}

constexpr SubstitutionTable kSubstitutions = makeSubstitutionTable();
constexpr char16_t kAeLigature = u'\u00E6';

bool startsWithAe(std::u16string_view text, std::size_t index) {
  return text[index] == u'a' && index + 1 < text.size() && text[index + 1] == u'e';
}

}  // namespace

std::size_t characterLength(std::u16string_view text, std::size_t index) {
  const bool pair = isHighSurrogate(text[index]) && index + 1 < text.size() &&
                    isLowSurrogate(text[index + 1]);
  return pair ? 2 : 1;
}

std::u16string AltCaps(std::u16string_view text) {
  std::u16string result(text);
  bool oddPosition = true;
  for (std::size_t i = 0; i < result.size(); i += characterLength(result, i)) {
    char16_t& c = result[i];
    if (oddPosition && isCapital(c)) c = toSmall(c);
    else if (!oddPosition && isSmall(c)) c = toCapital(c);
    oddPosition = !oddPosition;
  }
  return result;
}

// Equal to the 53 ordered find-and-replace passes of the substitution table: no pass can
// change what an earlier one put in, so each character is replaced at most once, and only
// "ae" has to be seen before its single letters.
std::u16string EliteType(std::u16string_view text) {
  std::u16string result;
  result.reserve(text.size() + text.size() / 4);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (startsWithAe(text, i)) {
      result.push_back(kAeLigature);
      ++i;
    } else if (c < kSubstitutions.size() && !kSubstitutions[c].empty()) {
      result.append(kSubstitutions[c]);
    } else {
      result.push_back(c);
    }
  }
  return result;
}

std::u16string Spacedtype(std::u16string_view text) {
  std::u16string result;
  result.reserve(text.size() * 2);
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = characterLength(text, i);
    result.append(text.substr(i, length));
    result.push_back(u' ');
    i += length;
  }
  return result;
}

SixStyles sixStyles(std::u16string_view nickname) {
  SixStyles styles;
  styles.alternate = AltCaps(nickname);
  styles.hacker = EliteType(nickname);
  styles.spaced = Spacedtype(nickname);
  styles.alternateHacker = EliteType(AltCaps(nickname));
  styles.alternateSpaced = Spacedtype(AltCaps(nickname));
  styles.spacedHacker = Spacedtype(EliteType(nickname));
  return styles;
}

}  // namespace sarnique
