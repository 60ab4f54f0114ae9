// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// The page documents of the family, built from their readable sources.
//
// A page is a list of lines. Stored, the lines are joined by CR LF with no line end after
// the last one, and NUL bytes (none to three) follow to make the size a multiple of four.
// Pure functions: no files, no Qt.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pages {

using Lines = std::vector<std::string>;

// A source that cannot become a page; the message names the line at fault.
class SourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The lines of a source text: LF line ends, one entry per line, no empty lines, no CR.
// UTF-8 in; out in single-byte windows-1252, where only the multiplication sign is allowed
// beyond ASCII.
Lines readSourceLines(std::string_view utf8Text);

// Replaces every "@VELMORA_SITE@" in a line by the site's base address.
std::string withSite(std::string line, std::string_view siteAddress);

// Throws SourceError unless the address is a scheme and a host only, fit for an attribute.
void checkSiteAddress(std::string_view siteAddress);

Lines welcomePage(const Lines& paragraphs);
Lines categoryPage(std::string_view title, const Lines& nicknames);

struct ViewerLook {
    std::string_view name;          // the TITLE text
    std::string_view listStart;     // "<UL>" or "<ul>"
    int emptyLinesAroundListEnd;    // on each side of "</ul>"
};
Lines viewerPage(const ViewerLook& look, const Lines& nicknames);

// The stored bytes: CR LF between lines, none after the last, then the NUL fill.
std::string storedBytes(const Lines& lines);

// The page made from one named source; the names are those the build knows:
// welcome, funny, cool, love, cute, valentine, pellisk-funny.
std::string makePage(std::string_view pageName, std::string_view sourceText,
                     std::string_view siteAddress);

}  // namespace pages
