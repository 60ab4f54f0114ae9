// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

#include "PageFormat.h"

#include <array>

namespace pages {
namespace {

// Turns the readable source of a page into its stored bytes. makePage is the way through:
// readSourceLines splits and converts the text, the page name selects the welcome layout or a row
// of one of the two tables, the layout function wraps the lines in fixed markup, and storedBytes
// joins and pads the result. Faults in the source, the site address or the page name leave as
// SourceError. No state is kept between calls.
constexpr std::string_view kSitePlaceholder = "@VELMORA_SITE@";
constexpr std::string_view kUtf8MultiplicationSign = "\xC3\x97";
constexpr char kWindows1252MultiplicationSign = '\xD7';

std::string lineLabel(std::size_t index) {
    return "line " + std::to_string(index + 1);
}

std::string toWindows1252(std::string_view utf8, std::size_t lineIndex) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        // Near the end of the text substr returns fewer bytes, so a lone first byte of the pair
        // does not match and is refused below as non-ASCII.
        if (utf8.substr(i, kUtf8MultiplicationSign.size()) == kUtf8MultiplicationSign) {
            out += kWindows1252MultiplicationSign;
            // The sign takes two bytes in UTF-8 and one in the output, so the second input byte is
            // skipped here.
            ++i;
        } else if (byte >= 0x80 || (byte < 0x20 && byte != '\t')) {
            // Tab is the one control character below 0x20 that passes. CR is refused too, so a
            // source with CR LF line ends fails on its first line.
            throw SourceError(lineLabel(lineIndex) +
                              ": only ASCII and the multiplication sign are allowed");
        } else {
            out += utf8[i];
        }
    }
    return out;
}

void appendEmptyLines(Lines& lines, int count) {
    lines.insert(lines.end(), static_cast<std::size_t>(count), std::string());
}

void appendListItems(Lines& lines, const Lines& nicknames) {
    for (const std::string& nickname : nicknames) {
        lines.push_back("<li>" + nickname + "</li>");
    }
}

void appendParagraph(Lines& lines, const std::string& text) {
    lines.insert(lines.end(), {"<p>", text, "</p>"});
}

struct CategoryTitle {
    std::string_view pageName;
    std::string_view title;
};

constexpr std::array kCategories{
    CategoryTitle{"funny", "Funny Names"},
    CategoryTitle{"cool", "Cool Names"},
    CategoryTitle{"love", "Love Names"},
    CategoryTitle{"cute", "Cute Names"},
};

struct NamedViewerLook {
    std::string_view pageName;
    ViewerLook look;
};

constexpr std::array kViewers{
    NamedViewerLook{"valentine", {"Dovrane", "<UL>", 2}},
    NamedViewerLook{"pellisk-funny", {"Pellisk", "<ul>", 1}},
};

}  // namespace

Lines readSourceLines(std::string_view utf8Text) {
    // A single final LF ends the last line and does not start another. Only one is removed, so a
    // text ending in two still fails for its empty line.
    if (!utf8Text.empty() && utf8Text.back() == '\n') {
        utf8Text.remove_suffix(1);
    }
    Lines lines;
    std::size_t start = 0;
    // The comparison includes the end of the text, so an empty source yields one empty line and is
    // refused. For "a\nb" start runs 0, 2, 4 and stops past size 3.
    while (start <= utf8Text.size()) {
        const std::size_t end = std::min(utf8Text.find('\n', start), utf8Text.size());
        const std::string_view line = utf8Text.substr(start, end - start);
        if (line.empty()) {
            // Each line read adds one entry, so the number of entries is also the index of the
            // line at hand.
            throw SourceError(lineLabel(lines.size()) + ": empty line");
        }
        lines.push_back(toWindows1252(line, lines.size()));
        start = end + 1;
    }
    return lines;
}

std::string withSite(std::string line, std::string_view siteAddress) {
    for (std::size_t at = line.find(kSitePlaceholder); at != std::string::npos;
         at = line.find(kSitePlaceholder, at + siteAddress.size())) {
        // The search resumes behind the inserted address, so inserted text is never searched again
        // and the loop ends.
        line.replace(at, kSitePlaceholder.size(), siteAddress);
    }
    return line;
}

void checkSiteAddress(std::string_view siteAddress) {
    const std::size_t schemeEnd = siteAddress.find("://");
    const bool hasHost = schemeEnd != std::string_view::npos && schemeEnd > 0 &&
                         schemeEnd + 3 < siteAddress.size();
    // Even a lone slash at the end counts as a path, because the link in the welcome page puts its
    // own slash after the address.
    const bool hasPath = hasHost && siteAddress.find('/', schemeEnd + 3) != std::string_view::npos;
    const bool unfitCharacter =
        siteAddress.find_first_of("\"'<>& \t\r\n") != std::string_view::npos;
    if (!hasHost || hasPath || unfitCharacter) {
        throw SourceError("the build setting VELMORA_SITE (\"" + std::string(siteAddress) +
                          "\") is not a scheme and a host (such as http://www.example.com)");
    }
}

Lines welcomePage(const Lines& paragraphs) {
    if (paragraphs.size() != 3) {
        throw SourceError("the welcome page needs three paragraphs, one line each");
    }
    Lines lines{"<HTML>", "<HEAD>", "</HEAD>", "", "<body>", "",
                "<font face=\"Tahoma\">", "<CENTER><h3>Velmora</h3></CENTER>", "</font>", "",
                "<font face=\"Tahoma\" size=\"-1\">"};
    appendParagraph(lines, paragraphs[0]);
    lines.emplace_back();
    appendParagraph(lines, paragraphs[1]);
    lines.emplace_back();
    appendParagraph(lines, paragraphs[2]);
    return lines;
}

// The title and nicknames go into the markup as they stand, without escaping; the page tests
// expect bare "&" and ">" in nicknames.
Lines categoryPage(std::string_view title, const Lines& nicknames) {
    Lines lines{"<HTML>", "<HEAD>", "</HEAD>", "<body scroll=\"yes\">", "",
                "<a name=\"TOP\"></a>", "<font face=\"Tahoma\" size=\"-1\">",
                "<b>" + std::string(title) + "</b>", "<BR>", "", "<UL>"};
    appendListItems(lines, nicknames);
    lines.insert(lines.end(), {"</UL>", "", "<BR>", "<b><a href=\"#TOP\">Back To Top</a></b>", "",
                               "</body>", "</html>"});
    return lines;
}

Lines viewerPage(const ViewerLook& look, const Lines& nicknames) {
    Lines lines{"<HTML>", "", "<HEAD>", "<TITLE>" + std::string(look.name) + "</TITLE>", "",
                "<style>", "<!--", "h3 { font-family: Tahoma }",
                "li { font-family: Tahoma; font-size: 11px; font-weight: bold }", "-->",
                "</style>", "", "", "</HEAD>", "", "<BODY>", "", std::string(look.listStart), ""};
    appendListItems(lines, nicknames);
    appendEmptyLines(lines, look.emptyLinesAroundListEnd);
    // The closing tag is in small letters whichever form opened the list.
    lines.emplace_back("</ul>");
    appendEmptyLines(lines, look.emptyLinesAroundListEnd);
    lines.insert(lines.end(), {"</BODY>", "</HTML>"});
    return lines;
}

std::string storedBytes(const Lines& lines) {
    std::string bytes;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            bytes += "\r\n";
        }
        bytes += lines[i];
    }
    // The outer remainder turns a fill of four into none: 10 bytes get 2 NULs, 12 bytes get 0.
    bytes.append((4 - bytes.size() % 4) % 4, '\0');
    return bytes;
}

std::string makePage(std::string_view pageName, std::string_view sourceText,
                     std::string_view siteAddress) {
    const Lines source = readSourceLines(sourceText);
    if (pageName == "welcome") {
        // Only the welcome page uses the address, so the other pages build whatever its value.
        checkSiteAddress(siteAddress);
        Lines paragraphs;
        for (const std::string& line : source) {
            paragraphs.push_back(withSite(line, siteAddress));
        }
        return storedBytes(welcomePage(paragraphs));
    }
    for (const CategoryTitle& category : kCategories) {
        if (pageName == category.pageName) {
            return storedBytes(categoryPage(category.title, source));
        }
    }
    for (const NamedViewerLook& viewer : kViewers) {
        if (pageName == viewer.pageName) {
            return storedBytes(viewerPage(viewer.look, source));
        }
    }
    throw SourceError("no page is called \"" + std::string(pageName) + "\"");
}

}  // namespace pages
