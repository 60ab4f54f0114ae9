// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// The page maker refuses sources and settings that would make a faulty page.
#include <gtest/gtest.h>

#include <string>

#include "PageFormat.h"

namespace {

TEST(PageMakerSource, TurnsTheUtf8MultiplicationSignIntoItsSingleByte) {
    // The two UTF-8 bytes C3 97 must come back as the one byte D7, and the last line feed ends the
    // second line without opening an empty third.
    const pages::Lines lines = pages::readSourceLines("Six \xC3\x97 Seven Ways\nSecond Line Here\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Six \xD7 Seven Ways");
    EXPECT_EQ(lines[1], "Second Line Here");
}

// Each source but the empty one breaks a single rule of readSourceLines(). The lone D7 is the very
// byte a good source yields, yet it is refused as input, so lines already read cannot be read
// again.
TEST(PageMakerSource, RefusesLinesAPageCannotHold) {
    const struct {
        const char* what;
        const char* source;
    } cases[] = {
        {"an empty line", "First Nickname\n\nThird Nickname\n"},
        {"a CR LF line end", "First Nickname\r\nSecond Nickname\n"},
        {"another non-ASCII character", "Caf\xC3\xA9 Society Regular\n"},
        {"a lone byte beyond ASCII", "Tim\xD7 Square Dancer\n"},
        {"an empty source", ""},
    };
    for (const auto& bad : cases) {
        EXPECT_THROW(pages::readSourceLines(bad.source), pages::SourceError) << bad.what;
    }
}

TEST(PageMakerSite, AcceptsOnlyASchemeAndAHost) {
    const struct {
        const char* address;
        bool fit;
    } cases[] = {
        {"http://www.example.com", true},
        {"https://example.org:8080", true},
        {"http://www.example.com/", false},
        {"http://www.example.com/nicknames", false},
        {"www.example.com", false},
        {"http://", false},
        {"http://www.example.com\" onclick=\"x", false},
        {"", false},
    };
    for (const auto& site : cases) {
        if (site.fit) {
            EXPECT_NO_THROW(pages::checkSiteAddress(site.address)) << site.address;
        } else {
            EXPECT_THROW(pages::checkSiteAddress(site.address), pages::SourceError) << site.address;
        }
    }
}

TEST(PageMakerSite, StandsInForEveryPlaceholder) {
    EXPECT_EQ(pages::withSite("@VELMORA_SITE@/a and @VELMORA_SITE@/b", "http://h.example"),
              "http://h.example/a and http://h.example/b");
}

// Lines are joined by CR LF with none after the last, then filled up: "a" and "" make three bytes
// and get one NUL, while "abcde" grows from five to eight. Expected strings holding NULs need
// their explicit length, since a plain literal would stop at the first.
TEST(PageMakerBytes, FillsWithNulToAMultipleOfFour) {
    const struct {
        pages::Lines lines;
        std::string stored;
    } cases[] = {
        {{"abcd"}, "abcd"},
        {{"abc"}, std::string("abc\0", 4)},
        {{"a", "b"}, std::string("a\r\nb")},
        {{"a", ""}, std::string("a\r\n\0", 4)},
        {{"abcde"}, std::string("abcde\0\0\0", 8)},
    };
    for (const auto& page : cases) {
        EXPECT_EQ(pages::storedBytes(page.lines), page.stored);
    }
}

TEST(PageMakerPages, RefusesAnUnknownPageOrAWelcomeWithoutThreeParagraphs) {
    EXPECT_THROW(pages::makePage("silly", "Some Nickname Here\n", "http://www.example.com"),
                 pages::SourceError);
    // Two lines count as two paragraphs, one too few; the page name and address are acceptable, so
    // neither can cause the refusal.
    EXPECT_THROW(pages::makePage("welcome", "One\nTwo\n", "http://www.example.com"),
                 pages::SourceError);
}

}  // namespace
