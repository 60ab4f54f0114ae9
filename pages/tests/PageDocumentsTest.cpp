// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// Every stored page against the page format: bytes, line layout, nicknames, the welcome link.
#include <gtest/gtest.h>

#include <QFile>
#include <QString>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

namespace {

// Checks the finished pages, read as Qt resources embedded in the test program, against a
// description of each page kept here. The table in allPages drives the StoredPage tests, which run
// once per page on the stored bytes and on the text without its fill. The layouts are written out
// apart from the page maker, so a deliberate change of format has to be made in both places. The
// remaining tests compare nicknames across pages and look into the welcome paragraphs.
enum class Kind { Welcome, Category, Viewer };

// One row per page. The nickname count is exact, since it fixes how many lines the layout expects;
// adding a nickname to a source means raising it here.
struct PageCase {
    const char* name;
    int resourceId;  // as embedded into this test
    Kind kind;
    const char* title;  // category title or viewer name
    int nicknames;
    const char* listStart;       // viewers: "<UL>" or "<ul>"
    int emptyLinesAroundListEnd;  // viewers
};

// GoogleTest finds this by argument-dependent lookup and uses it in its messages; without it a
// parameter would be printed as raw bytes.
void PrintTo(const PageCase& page, std::ostream* out) {
    *out << "the page " << page.name;
}

const std::vector<PageCase>& allPages() {
    // Built on the first call, so the table is ready when the test suite is instantiated, whatever
    // the order in which static objects are set up.
    static const std::vector<PageCase> pages{
        {"welcome", 100, Kind::Welcome, "Velmora", 0, "", 0},
        {"funny", 101, Kind::Category, "Funny Names", 59, "", 0},
        {"cool", 102, Kind::Category, "Cool Names", 60, "", 0},
        {"love", 103, Kind::Category, "Love Names", 20, "", 0},
        {"cute", 104, Kind::Category, "Cute Names", 12, "", 0},
        {"valentine", 111, Kind::Viewer, "Dovrane", 26, "<UL>", 2},
        {"pellisk_funny", 121, Kind::Viewer, "Pellisk", 77, "<ul>", 1},
    };
    return pages;
}

std::string storedPage(int resourceId) {
    QFile file(QStringLiteral(":/CUSTOM/") + QString::number(resourceId));
    if (!file.open(QIODevice::ReadOnly)) {
        // A missing resource gives an empty string, which the first StoredPage test reports with
        // the resource path.
        return {};
    }
    const QByteArray bytes = file.readAll();
    return bytes.toStdString();
}

// The document without its NUL fill.
std::string documentText(const std::string& stored) {
    // Only NULs at the end are cut off, so one inside the page stays in the text and can be found.
    // A page of nothing but NULs gives an empty text.
    const std::size_t end = stored.find_last_not_of('\0');
    return end == std::string::npos ? std::string() : stored.substr(0, end + 1);
}

// Gives one line more than there are separators: "a", CR LF, CR LF, "b" gives "a", "" and "b". A
// line end after the last line therefore shows up as an extra empty line.
std::vector<std::string> splitAtCrLf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    lines.push_back(text.substr(start));
    return lines;
}

// A line of the expected layout: a fixed text, or any one line of text, or a nickname.
struct Expected {
    // The text is compared only for Fixed lines; the other two kinds leave it empty.
    enum What { Fixed, AnyText, Nickname } what;
    std::string text;
};

using Layout = std::vector<Expected>;

void addFixed(Layout& layout, std::initializer_list<const char*> lines) {
    for (const char* line : lines) {
        layout.push_back({Expected::Fixed, line});
    }
}

void addRepeated(Layout& layout, const Expected& line, int count) {
    layout.insert(layout.end(), static_cast<std::size_t>(count), line);
}

// Comes to 22 lines: 11 at the head, three for each paragraph and an empty one before the second
// and the third.
Layout welcomeLayout() {
    Layout layout;
    addFixed(layout, {"<HTML>", "<HEAD>", "</HEAD>", "", "<body>", "", "<font face=\"Tahoma\">",
                      "<CENTER><h3>Velmora</h3></CENTER>", "</font>", "",
                      "<font face=\"Tahoma\" size=\"-1\">"});
    for (int paragraph = 0; paragraph < 3; ++paragraph) {
        if (paragraph > 0) {
            addFixed(layout, {""});
        }
        addFixed(layout, {"<p>"});
        layout.push_back({Expected::AnyText, ""});
        addFixed(layout, {"</p>"});
    }
    return layout;
}

// Comes to 18 fixed lines plus the nicknames, so 78 for the cool page with its 60.
Layout categoryLayout(const PageCase& page) {
    Layout layout;
    addFixed(layout, {"<HTML>", "<HEAD>", "</HEAD>", "<body scroll=\"yes\">", "",
                      "<a name=\"TOP\"></a>", "<font face=\"Tahoma\" size=\"-1\">"});
    layout.push_back({Expected::Fixed, std::string("<b>") + page.title + "</b>"});
    addFixed(layout, {"<BR>", "", "<UL>"});
    addRepeated(layout, {Expected::Nickname, ""}, page.nicknames);
    addFixed(layout, {"</UL>", "", "<BR>", "<b><a href=\"#TOP\">Back To Top</a></b>", "",
                      "</body>", "</html>"});
    return layout;
}

// Comes to 22 fixed lines, plus the nicknames, plus the empty lines on both sides of the list end:
// 22 + 26 + 4 = 52 for "valentine".
Layout viewerLayout(const PageCase& page) {
    Layout layout;
    addFixed(layout, {"<HTML>", "", "<HEAD>"});
    layout.push_back({Expected::Fixed, std::string("<TITLE>") + page.title + "</TITLE>"});
    addFixed(layout, {"", "<style>", "<!--"});
    layout.push_back({Expected::Fixed, "h3 { font-family: Tahoma }"});
    layout.push_back({Expected::Fixed, "li { font-family: Tahoma; font-size: 11px; font-weight: bold }"});
    addFixed(layout, {"-->", "</style>", "", "", "</HEAD>", "", "<BODY>", ""});
    layout.push_back({Expected::Fixed, page.listStart});
    addFixed(layout, {""});
    addRepeated(layout, {Expected::Nickname, ""}, page.nicknames);
    addRepeated(layout, {Expected::Fixed, ""}, page.emptyLinesAroundListEnd);
    addFixed(layout, {"</ul>"});
    addRepeated(layout, {Expected::Fixed, ""}, page.emptyLinesAroundListEnd);
    addFixed(layout, {"</BODY>", "</HTML>"});
    return layout;
}

Layout layoutOf(const PageCase& page) {
    switch (page.kind) {
    case Kind::Welcome:
        return welcomeLayout();
    case Kind::Category:
        return categoryLayout(page);
    case Kind::Viewer:
        return viewerLayout(page);
    }
    // Not reached for the three kinds above. An empty layout would fail the comparison of line
    // counts, as a split text has at least one line.
    return {};
}

std::optional<std::string> nicknameIn(const std::string& line) {
    static const std::regex item("<li>(.*)</li>");
    std::smatch match;
    // The whole line has to match, so text before or after the item disqualifies it. The group is
    // greedy: a second "</li>" inside the line ends up in the nickname, where the check for "<"
    // finds it.
    if (!std::regex_match(line, match, item)) {
        return std::nullopt;
    }
    return match[1].str();
}

// The welcome page has no list items and gives an empty result, so checks that loop over nicknames
// pass there without doing anything.
std::vector<std::string> nicknamesOf(const PageCase& page) {
    std::vector<std::string> nicknames;
    for (const std::string& line : splitAtCrLf(documentText(storedPage(page.resourceId)))) {
        if (const auto nickname = nicknameIn(line)) {
            nicknames.push_back(*nickname);
        }
    }
    return nicknames;
}

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

class StoredPage : public testing::TestWithParam<PageCase> {
protected:
    // Members are initialised in the order of declaration, so this one has to stay ahead of the
    // text made from it.
    std::string stored = storedPage(GetParam().resourceId);
    std::string text = documentText(stored);
};

TEST_P(StoredPage, EndsInAFillOfNoneToThreeNulBytesToAMultipleOfFour) {
    ASSERT_FALSE(text.empty()) << "no resource :/CUSTOM/" << GetParam().resourceId;
    EXPECT_EQ(stored.size() % 4, 0u);
    // The multiple of four alone would also accept a fill of four or more NULs.
    EXPECT_LE(stored.size() - text.size(), 3u);
    EXPECT_EQ(text.find('\0'), std::string::npos);
}

TEST_P(StoredPage, EndsEveryLineButTheLastWithCrLf) {
    // The smaller of 2 and the size keeps the unsigned subtraction from wrapping on a text of
    // fewer than two bytes.
    const std::string lastTwo = text.substr(text.size() - std::min<std::size_t>(2, text.size()));
    EXPECT_EQ(lastTwo.find_first_of("\r\n"), std::string::npos) << "a line end after the last line";
    // Checking both directions leaves only complete pairs: each CR needs an LF after it and each
    // LF a CR before it.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            ASSERT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "bare CR at byte " << i;
        } else if (text[i] == '\n') {
            ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "bare LF at byte " << i;
        }
    }
}

TEST_P(StoredPage, FollowsTheLineLayoutOfItsKind) {
    const std::vector<std::string> lines = splitAtCrLf(text);
    const Layout layout = layoutOf(GetParam());
    // Has to stop the test on a mismatch, because the loop uses one index for both lists.
    ASSERT_EQ(lines.size(), layout.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1) + ": " + lines[i]);
        switch (layout[i].what) {
        case Expected::Fixed:
            EXPECT_EQ(lines[i], layout[i].text);
            break;
        case Expected::AnyText:
            EXPECT_FALSE(lines[i].empty());
            EXPECT_FALSE(nicknameIn(lines[i]));
            break;
        case Expected::Nickname:
            EXPECT_TRUE(nicknameIn(lines[i]));
            break;
        }
    }
}

TEST_P(StoredPage, HoldsPlainNicknamesOfTenTo116Characters) {
    // Matches references closed by a semicolon, such as "&amp;", "&#38;" and "&#x26;". A bare "&"
    // between words is allowed.
    static const std::regex characterReference("&(#[0-9]+|#[xX][0-9A-Fa-f]+|[A-Za-z][A-Za-z0-9]*);");
    for (const std::string& nickname : nicknamesOf(GetParam())) {
        SCOPED_TRACE(nickname);
        // Sizes count bytes, which equal characters here because the stored pages use one byte for
        // each.
        EXPECT_GE(nickname.size(), 10u);
        EXPECT_LE(nickname.size(), 116u);
        EXPECT_EQ(nickname.find('<'), std::string::npos);
        EXPECT_FALSE(std::regex_search(nickname, characterReference));
        EXPECT_NE(nickname.front(), ' ');
        EXPECT_NE(nickname.back(), ' ');
    }
}

TEST_P(StoredPage, IsAsciiSaveTheOneMultiplicationSignOfTheCoolPage) {
    const std::size_t expectedSigns = std::string(GetParam().name) == "cool" ? 1 : 0;
    std::size_t signs = 0;
    // Read as unsigned, the sign is 215 and equals 0xD7; as a signed char it would be -41 and
    // never match.
    for (unsigned char byte : text) {
        if (byte == 0xD7) {
            ++signs;
        } else {
            EXPECT_TRUE(byte == '\r' || byte == '\n' || (byte >= 0x20 && byte < 0x7F))
                << "byte " << static_cast<int>(byte);
        }
    }
    EXPECT_EQ(signs, expectedSigns);
    // Counting again within the nicknames shows that the sign found above belongs to a nickname
    // and not to the surrounding markup.
    std::size_t signsInNicknames = 0;
    for (const std::string& nickname : nicknamesOf(GetParam())) {
        signsInNicknames += static_cast<std::size_t>(std::count(nickname.begin(), nickname.end(), '\xD7'));
    }
    EXPECT_EQ(signsInNicknames, expectedSigns);
}

TEST_P(StoredPage, DeclaresNoCharacterSetOrDocumentType) {
    // Lower-cased once, so that the three searches find any mix of capitals.
    const std::string lower = lowerCase(text);
    EXPECT_EQ(lower.find("charset"), std::string::npos);
    EXPECT_EQ(lower.find("<!doctype"), std::string::npos);
    EXPECT_EQ(lower.find("<meta"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(AllPages, StoredPage, testing::ValuesIn(allPages()),
                         [](const testing::TestParamInfo<PageCase>& page) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, which is why the table has "pellisk_funny" where the page
                             // maker has a hyphen.
                             return std::string(page.param.name);
                         });

TEST(AllNicknames, AppearOnlyOnceAcrossEveryPage) {
    std::map<std::string, std::string> pageOfNickname;
    for (const PageCase& page : allPages()) {
        for (const std::string& nickname : nicknamesOf(page)) {
            // The key is in lower case, so nicknames that differ only in capitals count as the
            // same. On a repeat emplace keeps the first entry, and the message can name the page
            // that had it first; repeats within one page are caught too.
            const auto [where, isNew] = pageOfNickname.emplace(lowerCase(nickname), page.name);
            EXPECT_TRUE(isNew) << '"' << nickname << "\" on " << page.name << " and " << where->second;
        }
    }
}

TEST(AllNicknames, UseAmpersandAndGreaterThanUnescaped) {
    // The flags gather over all pages: one nickname with each character is enough, wherever it
    // stands.
    bool ampersand = false;
    bool greaterThan = false;
    for (const PageCase& page : allPages()) {
        for (const std::string& nickname : nicknamesOf(page)) {
            ampersand = ampersand || nickname.find('&') != std::string::npos;
            greaterThan = greaterThan || nickname.find('>') != std::string::npos;
        }
    }
    EXPECT_TRUE(ampersand);
    EXPECT_TRUE(greaterThan);
}

std::vector<std::string> welcomeParagraphs() {
    const std::vector<std::string> lines = splitAtCrLf(documentText(storedPage(100)));
    std::vector<std::string> paragraphs;
    // Starts at the second line and stops before the last, so both neighbours exist.
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
        if (lines[i - 1] == "<p>" && lines[i + 1] == "</p>") {
            paragraphs.push_back(lines[i]);
        }
    }
    return paragraphs;
}

TEST(WelcomePage, LinksTheSubmitPageInBoldIntoANewWindow) {
    const std::vector<std::string> paragraphs = welcomeParagraphs();
    ASSERT_EQ(paragraphs.size(), 3u);
    const std::string link = std::string("<b><a href=\"") + VELMORA_SITE +
                             "/submit-velmora.html\" target=\"_blank\">submit your nicknames</a></b>";
    EXPECT_NE(paragraphs[2].find(link), std::string::npos) << paragraphs[2];
    // The first "<" of the paragraph has to be the one that opens the link, so no markup may come
    // before it.
    EXPECT_EQ(paragraphs[2].find('<'), paragraphs[2].find(link)) << "other markup beside the link";
    EXPECT_EQ(paragraphs[2].find("@VELMORA_SITE@"), std::string::npos);
    EXPECT_EQ(paragraphs[0].find('<'), std::string::npos);
    EXPECT_EQ(paragraphs[1].find('<'), std::string::npos);
}

TEST(WelcomePage, SaysWhatItOffersThenHowToBrowseThenHowToSubmit) {
    struct Mention {
        std::size_t paragraph;
        const char* words;
    };
    // The words must be in small letters, because they are sought in the lower-cased paragraph.
    const Mention mentions[] = {
        {0, "msn messenger"}, {0, "generator"}, {0, "larger font"}, {0, "default font"},
        {0, "reverse"},       {1, "category"},  {1, "left"},        {2, "submit"},
    };
    const std::vector<std::string> paragraphs = welcomeParagraphs();
    // Guards the indexes 0 to 2 that the mentions use.
    ASSERT_EQ(paragraphs.size(), 3u);
    for (const Mention& mention : mentions) {
        EXPECT_NE(lowerCase(paragraphs[mention.paragraph]).find(mention.words), std::string::npos)
            << "paragraph " << mention.paragraph + 1 << " should speak of " << mention.words;
    }
}

}  // namespace
