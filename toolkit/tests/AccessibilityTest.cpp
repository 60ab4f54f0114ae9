// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// Velmora's window as a screen reader reads it, and its layout and icon at the device pixel
// ratio of the test's display (the window runs at ratios 1 and 2).
#include "BrowserPane.h"
#include "PaneTestSupport.h"
#include "Twips.h"
#include "WindowAccessibilityTest.h"
#include "frmMain.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Checks how a shown frmMain presents itself: control names and roles, the link's address, the
// layout and the icon. The fixture builds a new window for each test and waits until it is exposed
// and its pane has completed a document, so the checks meet a finished window. The tests then pass
// that window or its pane, with the expected values, to the accessibility and highdpi helpers. A
// QApplication must already exist when the suite starts, because the fixture only fetches and sets
// up the instance.
const panetest::PreparePaneEnvironment preparedEnvironment;

struct VelmoraWindow : accessibility::WindowDescription {
  using Window = frmMain;
  static QString program() { return u"Velmora"_s; }

  static void afterOpening(const frmMain& window) {
    ASSERT_TRUE(panetest::waitForDocumentAfter(window.browserPane(), [] {}));
  }

  // The buttons are read by their captions without the access key's mark, and Tell a Friend
  // is a link.
  static std::vector<accessibility::ExpectedControl> controls() {
    return {
        {"cmdMenu(0)", QAccessible::Button, u"Funny Names"_s},
        {"cmdMenu(1)", QAccessible::Button, u"Cool Names"_s},
        {"cmdMenu(2)", QAccessible::Button, u"Love Names"_s},
        {"cmdMenu(3)", QAccessible::Button, u"Cute Names"_s},
        {"cmdTricks", QAccessible::Button, u"Nickname Tricks"_s},
        {"cmdGenerator", QAccessible::Button, u"Name Generator"_s},
        {"cmdBuilder", QAccessible::Button, u"Nickname Builder"_s},
        {"cmdSubmit", QAccessible::Button, u"Submit Names"_s},
        {"cmdHelp", QAccessible::Button, u"Help"_s},
        {"Label2", QAccessible::Link, u"Tell a Friend!"_s},
    };
  }

  // The link opens the refer page.
  static std::vector<accessibility::ExpectedLink> links() {
    return {{u"Tell a Friend!"_s, QStringLiteral(VELMORA_SITE "/refer/")}};
  }

  static QSize size() { return twips::size(10590, 8310); }
  static std::vector<highdpi::Place> layout() {
    return {
        {"Frame1", twips::rect(45, -30, 10500, 8310)},
        {"cmdMenu(0)", twips::rect(180, 750, 1410, 405)},
        {"cmdBuilder", twips::rect(180, 4590, 1410, 405)},
        {"cmdHelp", twips::rect(180, 6330, 1410, 405)},
        {"Picture1", twips::rect(1755, 180, 8640, 7650)},
        {"WB", twips::rect(0, -15, 8640, 7650)},
        {"Label3", twips::rect(150, 8025, 10290, 210)},
        {"Label2", twips::rect(315, 7470, 0, 0)},
    };
  }
};

using VelmoraAccessibility = accessibility::WindowAccessibility<VelmoraWindow>;

TEST_F(VelmoraAccessibility, ThePaneAndTheWidgetThatTakesItsFocusAreTheNicknameList) {
  // Focus can land on a widget inside the pane, so that widget needs the name too, or a reader
  // would announce something unnamed.
  accessibility::expectPaneAndItsFocusNamed(window->browserPane(), u"Nickname list"_s);
}

// The bold labels size themselves to their text as laid out, and Frame1 lies with its top
// edge above the window, so that only its left, right and bottom edges show.
TEST_F(VelmoraAccessibility, BoldLabelsMeasureAsLaidOutAndFrame1ShowsNoTopEdge) {
  highdpi::expectLabelsSizedAsLaidOut(window.get(), {{"Label1", 1470, 195},
                                                     {"Label4", 1410, 195},
                                                     {"Label6", 525, 195},
                                                     {"Label2", 1065, 195},
                                                     {"Label5", 555, 195}});
  // Frame1 starts at -30 twips, which is 2 pixels above the window at 96 pixels to the inch.
  highdpi::expectNoLineAbove(window.get(), "Label1", {20, 300, 690});
}

}  // namespace

namespace accessibility {
INSTANTIATE_TYPED_TEST_SUITE_P(Velmora, WindowAccessibility, VelmoraWindow);
}  // namespace accessibility
