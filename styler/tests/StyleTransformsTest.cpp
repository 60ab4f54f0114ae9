// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

#include "CharacterStylesReference.h"
#include "EliteTypeReference.h"
#include "HexUnits.h"
#include "StyleTransforms.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

using namespace std::literals;

namespace sarnique {
namespace {

// Checks the six styles that sixStyles makes of a nickname, first against a table of worked
// examples and then against slower reference forms on generated texts. For the table, Style names
// the result a row is about and styleOf picks it out. The generated tests join random picks from
// textPieces into texts, with a fixed seed in each test, and compare EliteType and sixStyles with
// the functions in the reference namespace. The last test needs no reference: it counts surrogates
// and characters before and after styling. Failed comparisons in the loops print code units
// through hexUnits, since lone surrogates, NUL and marks would not be readable as text.
enum class Style { Alternate, Hacker, Spaced, AlternateHacker, AlternateSpaced, SpacedHacker };

// Makes all six styles and copies out the one asked for, so each row of the table goes through
// sixStyles as a whole and not through a single operation.
std::u16string styleOf(Style style, std::u16string_view nickname) {
  SixStyles styles = sixStyles(nickname);
  switch (style) {
    case Style::Alternate: return styles.alternate;
    case Style::Hacker: return styles.hacker;
    case Style::Spaced: return styles.spaced;
    case Style::AlternateHacker: return styles.alternateHacker;
    case Style::AlternateSpaced: return styles.alternateSpaced;
    case Style::SpacedHacker: return styles.spacedHacker;
  }
  // Reached only by a value that is none of the enumerators. The switch has no default, so a
  // compiler that warns about unhandled enumerators can point here when a style is added.
  return {};
}

// One row of the table. The views own nothing, which is fine for string literals because they last
// as long as the program; a temporary string here would leave them dangling.
struct StyleCase {
  const char* why;
  Style style;
  // A view made from a plain literal ends at the first NUL, so a text that contains NUL needs the
  // sv suffix: u"a\0b" alone would give just "a".
  std::u16string_view nickname;
  std::u16string_view expected;
};

// Positions count from 0; even ones become small and odd ones capital, so "nick" gives "nIcK". The
// combined styles work on the alternated or Hacker text: "nIcK" gives "nIc]<" because the capital
// K is replaced, while the small k of "nick" stays. Some literals are split, as in u"\xD800"
// u"ab", because a hex escape takes in every hex digit that follows and would swallow the a and b.
const StyleCase kStyleCases[] = {
    // The worked examples.
    {"nick", Style::Alternate, u"nick", u"nIcK"},
    {"nick", Style::Hacker, u"nick", u"n\u00EFck"},
    {"nick", Style::Spaced, u"nick", u"n i c k "},
    {"nick", Style::AlternateHacker, u"nick", u"nIc]<"},
    {"nick", Style::AlternateSpaced, u"nick", u"n I c K "},
    {"nick", Style::SpacedHacker, u"nick", u"n \u00EF c k "},
    {"Tommy Boy", Style::Alternate, u"Tommy Boy", u"tOmMy bOy"},
    {"Tommy Boy", Style::Hacker, u"Tommy Boy", u"T0MM\u00FF \u00DF0\u00FF"},
    {"Tommy Boy", Style::Spaced, u"Tommy Boy", u"T o m m y   B o y "},
    {"Tommy Boy", Style::AlternateHacker, u"Tommy Boy", u"toMM\u00FF bo\u00FF"},
    {"Tommy Boy", Style::AlternateSpaced, u"Tommy Boy", u"t O m M y   b O y "},
    {"Tommy Boy", Style::SpacedHacker, u"Tommy Boy", u"T 0 M M \u00FF   \u00DF 0 \u00FF "},
    {"Ozzy", Style::Alternate, u"Ozzy", u"oZzY"},
    {"Ozzy", Style::Hacker, u"Ozzy", u"ozz\u00FF"},
    {"Ozzy", Style::Spaced, u"Ozzy", u"O z z y "},
    {"Ozzy", Style::AlternateHacker, u"Ozzy", u"0Zz\u00A5"},
    {"Ozzy", Style::AlternateSpaced, u"Ozzy", u"o Z z Y "},
    {"Ozzy", Style::SpacedHacker, u"Ozzy", u"o z z \u00FF "},
    // The empty text, in every style.
    {"empty", Style::Alternate, u"", u""},
    {"empty", Style::Hacker, u"", u""},
    {"empty", Style::Spaced, u"", u""},
    {"empty", Style::AlternateHacker, u"", u""},
    {"empty", Style::AlternateSpaced, u"", u""},
    {"empty", Style::SpacedHacker, u"", u""},
    // Alternating case: every character uses up a position.
    {"space advances", Style::Alternate, u"nick name", u"nIcK NaMe"},
    {"capitals", Style::Alternate, u"ABCDEFGH", u"aBcDeFgH"},
    {"bracket uses position 1", Style::Alternate, u"[nick]", u"[NiCk]"},
    {"small z", Style::Alternate, u"pizza", u"pIzZa"},
    {"capital Z", Style::Alternate, u"ZEBRA", u"zEbRa"},
    {"accented letter counts", Style::Alternate, u"\u00E9a", u"\u00E9A"},
    {"digits count", Style::Alternate, u"1a2b", u"1A2B"},
    {"letters next to A-Z and a-z", Style::Alternate, u"@`[{", u"@`[{"},
    // The Hacker style: order and case.
    {"ae before its letters", Style::Hacker, u"maelstrom", u"M\u00E6Lstr0M"},
    {"Ae", Style::Hacker, u"Ae", u"\u00C4\u00EB"},
    {"aE", Style::Hacker, u"aE", u"\u00E5\u00C8"},
    {"AE", Style::Hacker, u"AE", u"\u00C4\u00C8"},
    {"ae", Style::Hacker, u"ae", u"\u00E6"},
    {"aae", Style::Hacker, u"aae", u"\u00E5\u00E6"},
    {"aeae", Style::Hacker, u"aeae", u"\u00E6\u00E6"},
    {"case-sensitive", Style::Hacker, u"Bb", u"\u00DFb"},
    {"capital O stays a letter", Style::Hacker, u"OoO", u"o0o"},
    {"two-character replacements", Style::Hacker, u"vVDKX", u"\\/\\/|}]<><"},
    {"every changing small letter", Style::Hacker, u"eagilmouvxy",
     u"\u00EB\u00E59\u00EFLM0\u00B5\\/\u00D7\u00FF"},
    {"every changing capital", Style::Hacker, u"ABCEOQSY",
     u"\u00C4\u00DF\u00A9\u00C8o\u00B6\u00A7\u00A5"},
    {"identity letters", Style::Hacker, u"bcdfhjknpqrstwzFGHIJLMNPRTUWZ",
     u"bcdfhjknpqrstwzFGHIJLMNPRTUWZ"},
    {"replacements are never replaced again", Style::Hacker, u"\u00E6\u00E5|}\\/9",
     u"\u00E6\u00E5|}\\/9"},
    // Spaced letters.
    {"one space", Style::Spaced, u" ", u"  "},
    {"ab", Style::Spaced, u"ab", u"a b "},
    // Characters outside the 16-bit range take one position and one space.
    {"emoji uses one position", Style::Alternate, u"\U0001F600ab", u"\U0001F600Ab"},
    {"emoji gets one space", Style::Spaced, u"\U0001F600", u"\U0001F600 "},
    {"emoji between letters", Style::Spaced, u"a\U0001F600b", u"a \U0001F600 b "},
    {"emoji in the Hacker style", Style::Hacker, u"\U0001F600ae", u"\U0001F600\u00E6"},
    {"emoji in Alternate Spaced", Style::AlternateSpaced, u"\U0001F600ab",
     u"\U0001F600 A b "},
    // Lone surrogates are characters of their own and pass through.
    {"lone high surrogate", Style::Alternate, u"\xD800" u"ab", u"\xD800" u"Ab"},
    {"lone high surrogate spaced", Style::Spaced, u"\xD800", u"\xD800 "},
    {"low before high is two characters", Style::Alternate, u"\xDC00\xD800" u"ab",
     u"\xDC00\xD800" u"aB"},
    {"low before high spaced", Style::Spaced, u"\xDC00\xD800", u"\xDC00 \xD800 "},
    {"high surrogate at the end", Style::Spaced, u"a\xD83D", u"a \xD83D "},
    {"lone surrogate in the Hacker style", Style::Hacker, u"\xDFFF" u"a", u"\xDFFF\u00E5"},
    // Other awkward input.
    {"NUL uses a position", Style::Alternate, u"a\0b"sv, u"a\0b"sv},
    {"NUL spaced", Style::Spaced, u"a\0"sv, u"a \0 "sv},
    {"NUL splits ae", Style::Hacker, u"a\0e"sv, u"\u00E5\0\u00EB"sv},
    {"right-to-left override", Style::Alternate, u"\u202Eab", u"\u202EAb"},
    {"combining mark is a character", Style::Alternate, u"e\u0301a", u"e\u0301a"},
    {"combining mark spaced", Style::Spaced, u"e\u0301", u"e \u0301 "},
    {"combining mark after a replaced letter", Style::Hacker, u"e\u0301", u"\u00EB\u0301"},
};

TEST(StyleTransforms, TableOfCases) {
  for (const StyleCase& row : kStyleCases) {
    const std::u16string actual = styleOf(row.style, row.nickname);
    // EXPECT, not ASSERT, so one wrong row does not hide the rows after it. Labels such as "nick"
    // repeat, so the style's number is printed too, counted from 0: 3 is AlternateHacker.
    EXPECT_EQ(actual, row.expected) << row.why << ": style " << static_cast<int>(row.style)
                                    << ", got " << hexUnits(actual) << ", expected "
                                    << hexUnits(row.expected);
  }
}

// --- The single pass against the 53 literal passes, on generated texts.

// Pieces that generated texts are made of: every letter, the "ae" runs in all their cases,
// digits, accented letters, symbols that replacements are made of, a surrogate pair, lone
// surrogates, NUL and marks.
std::vector<std::u16string> textPieces() {
  std::vector<std::u16string> pieces;
  for (char16_t c = u'a'; c <= u'z'; ++c) pieces.emplace_back(1, c);
  for (char16_t c = u'A'; c <= u'Z'; ++c) pieces.emplace_back(1, c);
  // These are plain pointers, so each piece ends at its first NUL. The lone surrogates are
  // separate pieces and can meet in a text: \xD800 followed by \xDC00 becomes a proper pair there.
  for (const char16_t* piece :
       {u"ae", u"Ae", u"aE", u"AE", u"aae", u"aee", u"0", u"9", u"5", u" ", u"\u00E6",
        u"\u00E9", u"\u00C4", u"\u00FF", u"\\", u"/", u"|", u"}", u"]", u"<", u">", u"[",
        u"@", u"`", u"{", u"\u00D7", u"\U0001F600", u"\U00010348", u"\xD800", u"\xDBFF",
        u"\xDC00", u"\u0301", u"\u202E", u"\uFFFF"}) {
    pieces.emplace_back(piece);
  }
  // Added apart from the list above, where a pointer to this literal would give an empty piece.
  // With the sv suffix it is one NUL long.
  pieces.emplace_back(u"\0"sv);
  return pieces;
}

// Draws from the caller's generator and moves it on, so each call gives a new text while the fixed
// seed makes a run repeatable with the same standard library. The count is of pieces, not code
// units: "aae" is one piece of three units.
std::u16string generatedText(std::mt19937& random, const std::vector<std::u16string>& pieces,
                             std::size_t pieceCount) {
  // Both bounds are included, hence the minus one. The pieces must not be empty, or the unsigned
  // subtraction would wrap round to a huge index.
  std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
  std::u16string text;
  for (std::size_t i = 0; i < pieceCount; ++i) text += pieces[pick(random)];
  return text;
}

TEST(StyleTransforms, SinglePassEqualsTheFiftyThreePasses) {
  const std::vector<std::u16string> pieces = textPieces();
  std::mt19937 random(20261218);
  // Zero is included, so the empty text can come up as well.
  std::uniform_int_distribution<std::size_t> length(0, 40);
  for (int i = 0; i < 20000; ++i) {
    const std::u16string text = generatedText(random, pieces, length(random));
    ASSERT_EQ(EliteType(text), reference::EliteTypeBy53Passes(text)) << hexUnits(text);
    const std::u16string alternated = AltCaps(text);
    ASSERT_EQ(EliteType(alternated), reference::EliteTypeBy53Passes(alternated))
        << hexUnits(alternated);
  }
}

TEST(StyleTransforms, SinglePassEqualsTheFiftyThreePassesOnAMegabyte) {
  std::mt19937 random(1048576);
  const std::u16string text = generatedText(random, textPieces(), 1 << 20);
  // Compared inside EXPECT_TRUE so that a failure does not print two texts of over a million code
  // units each.
  EXPECT_TRUE(EliteType(text) == reference::EliteTypeBy53Passes(text));
}

// --- All six styles against the defining forms of the three operations, on generated texts:
// alternating case and spacing by character positions, the Hacker style by its 53 passes.

void expectSixStylesAsDefined(std::u16string_view text) {
  const SixStyles styles = sixStyles(text);
  // The combined styles below are expected from these reference results, not from the members of
  // styles, so a mistake in styles.alternate cannot slip into what styles.alternateHacker is
  // compared with.
  const std::u16string alternate = reference::AltCapsByPositions(text);
  const std::u16string hacker = reference::EliteTypeBy53Passes(text);
  ASSERT_EQ(styles.alternate, alternate) << hexUnits(text);
  ASSERT_EQ(styles.hacker, hacker) << hexUnits(text);
  ASSERT_EQ(styles.spaced, reference::SpacedtypeByCharacters(text)) << hexUnits(text);
  ASSERT_EQ(styles.alternateHacker, reference::EliteTypeBy53Passes(alternate)) << hexUnits(text);
  // The order matters: spacing first would put each letter of "nick" on an even position, and
  // alternating would then leave them all small.
  ASSERT_EQ(styles.alternateSpaced, reference::SpacedtypeByCharacters(alternate)) << hexUnits(text);
  ASSERT_EQ(styles.spacedHacker, reference::SpacedtypeByCharacters(hacker)) << hexUnits(text);
}

TEST(StyleTransforms, SixStylesEqualTheDefiningFormsOfTheirOperations) {
  const std::vector<std::u16string> pieces = textPieces();
  std::mt19937 random(20270102);
  std::uniform_int_distribution<std::size_t> length(0, 40);
  for (int i = 0; i < 20000; ++i) {
    expectSixStylesAsDefined(generatedText(random, pieces, length(random)));
    // An ASSERT in the helper returns only from the helper. Without this check the loop would go
    // on and could report thousands of texts after the first failure.
    if (HasFatalFailure()) return;
  }
}

TEST(StyleTransforms, SixStylesEqualTheDefiningFormsOnAHundredThousandPieces) {
  std::mt19937 random(100000);
  expectSixStylesAsDefined(generatedText(random, textPieces(), 100000));
}

// --- No style ever splits a surrogate pair or makes a new lone surrogate.

struct SurrogateCensus {
  std::size_t pairs = 0;
  // Surrogates that are not half of a pair, high or low.
  std::size_t lone = 0;
  bool operator==(const SurrogateCensus&) const = default;
};

SurrogateCensus surrogateCensus(std::u16string_view text) {
  SurrogateCensus census;
  // Steps by whole characters, so the low half of a pair is not visited by itself. The loop ends
  // only because a character is at least one unit long.
  for (std::size_t i = 0; i < text.size(); i += characterLength(text, i)) {
    const bool surrogate = text[i] >= 0xD800 && text[i] <= 0xDFFF;
    // The pair is tested first, since its high half is in the surrogate range too.
    // \xD800\xDC00\xDC00 counts as one pair and one lone; \xDC00\xD800 counts as two lone.
    if (characterLength(text, i) == 2) ++census.pairs;
    else if (surrogate) ++census.lone;
  }
  return census;
}

// A surrogate pair counts once: "a", an emoji and "b" are four code units but three characters.
std::size_t characterCount(std::u16string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); i += characterLength(text, i)) ++count;
  return count;
}

TEST(StyleTransforms, KeepSurrogatePairsWholeAndCountCharacters) {
  const std::vector<std::u16string> pieces = textPieces();
  std::mt19937 random(4242);
  std::uniform_int_distribution<std::size_t> length(0, 30);
  for (int i = 0; i < 5000; ++i) {
    const std::u16string text = generatedText(random, pieces, length(random));
    const SixStyles styles = sixStyles(text);
    const SurrogateCensus expected = surrogateCensus(text);
    for (const std::u16string* style :
         {&styles.alternate, &styles.hacker, &styles.spaced, &styles.alternateHacker,
          &styles.alternateSpaced, &styles.spacedHacker}) {
      // Compares totals, not places. A space put inside a pair would show as one pair fewer and
      // two lone surrogates more.
      ASSERT_EQ(surrogateCensus(*style), expected) << hexUnits(text) << " -> "
                                                   << hexUnits(*style);
    }
    ASSERT_EQ(characterCount(styles.alternate), characterCount(text)) << hexUnits(text);
    ASSERT_EQ(characterCount(styles.spaced), 2 * characterCount(text)) << hexUnits(text);
    // Measured against the Hacker text, not the input, because that style changes the number of
    // characters: "ae" shrinks to one and "v" grows to two.
    ASSERT_EQ(characterCount(styles.spacedHacker), 2 * characterCount(styles.hacker));
  }
}

}  // namespace
}  // namespace sarnique
