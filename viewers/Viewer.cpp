// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

#include "Viewer.h"

#include <QtGlobal>

#include <array>

namespace viewers {

namespace {

// Fills in the two constant descriptions from which the window is built, one per program. Each
// description views its heading array through a span that copies nothing, so the arrays have
// static storage and stay valid for the whole run.
constexpr unsigned kPureRed = 0x000000FF;
// Red is the low byte: 0xDC, 0x01, 0x06 give red 220, green 1, blue 6.
constexpr unsigned kDeepRed = 0x000601DC;

// Only marked for translation here; the stored text stays English until looked up in the "frmMain"
// context.
constexpr const char* kBrowseHint =
    QT_TRANSLATE_NOOP("frmMain", "Browse the names below and use the ones you like!");

constexpr std::array kDovraneHeading{
    HeadingLabel{"Label3", false, {1710, 270, 2550, 345}, QT_TRANSLATE_NOOP("frmMain", "Valentine's Day"),
                 "Verdana", 14.25, true, kPureRed},
    HeadingLabel{"Label4", false, {2160, 690, 1545, 300}, QT_TRANSLATE_NOOP("frmMain", "Nicknames"),
                 "Verdana", 12.75, true, kPureRed},
    HeadingLabel{"Label5", false, {2010, 1125, 1905, 195}, QT_TRANSLATE_NOOP("frmMain", "For MSN Messenger"),
                 "Verdana", 8.25, true, kDeepRed},
    HeadingLabel{"Label2", false, {1095, 1680, 3720, 195}, kBrowseHint, "Tahoma", 8.25, false, std::nullopt},
};

// Labels in the band count from its corner: Label3 at 960, 465 in a band at -15, -105 lands at
// 945, 360 on the window.
constexpr std::array kPelliskHeading{
    HeadingLabel{"Label3", true, {960, 465, 2685, 345}, QT_TRANSLATE_NOOP("frmMain", "Pellisk"),
                 "Tahoma", 14.25, true, std::nullopt},
    HeadingLabel{"Label4", true, {735, 1020, 3180, 195},
                 QT_TRANSLATE_NOOP("frmMain", "Funny Nicknames for MSN Messenger!"), "Tahoma", 8.25, true, kDeepRed},
    HeadingLabel{"Label2", false, {1095, 1635, 3720, 195}, kBrowseHint, nullptr, 8.25, false, std::nullopt},
};

}  // namespace

// Without a band, no heading label here may set inBand.
const Viewer kDovrane{
    .identity = {"dovrane", "Dovrane", "Dovrane shows a page of Valentine's Day nicknames to copy.",
                 programstart::Pane::Browser},
    .pageFileName = "valentinenick.html",
    .deletesPageFileOnClose = false,
    .iconFolder = ":/ICON/dovrane/",
    .backgroundPicture = kDovraneBackground,
    .band = std::nullopt,
    .headingLabels = kDovraneHeading,
    .browserPane = {120, 1965, 5775, 5235},
};

// The band ends at -105 + 1590 = 1485 twips, above Label2 at 1635.
const Viewer kPellisk{
    .identity = {"pellisk", "Pellisk", "Pellisk shows a page of funny nicknames to copy.", programstart::Pane::Browser},
    .pageFileName = "funnynick.html",
    .deletesPageFileOnClose = true,
    .iconFolder = ":/ICON/family/",
    .backgroundPicture = nullptr,
    .band = WhiteBand{{-15, -105, 6060, 1590}, kPelliskSmiley, {4290, 90, 1650, 1395},
                      QT_TRANSLATE_NOOP("frmMain", "Pellisk!")},
    .headingLabels = kPelliskHeading,
    .browserPane = {45, 1905, 5910, 5295},
};

}  // namespace viewers
