// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// Brimsey's window as a screen reader reads it, and its layout and icon at the device
// pixel ratio of the test's display (this program runs at ratios 1 and 2).
#include "Twips.h"
#include "WindowAccessibilityTest.h"
#include "frmMain.h"

#include <QUrl>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QString host() { return QUrl(QStringLiteral(VELMORA_SITE)).host(); }

struct BrimseyWindow : accessibility::WindowDescription {
  using Window = frmMain;
  static QString program() { return u"Brimsey"_s; }

  // The box is the nickname; its instruction is its description (see below).
  static std::vector<accessibility::ExpectedControl> controls() {
    return {
        {"txtName", QAccessible::EditableText, u"Nickname"_s},
        {"cmdGener", QAccessible::Button, u"Generate"_s},
        {"Command1", QAccessible::Button, u"Copy to Clipboard"_s},
        {"Label2", QAccessible::Link, host()},
    };
  }

  // The link opens the base address.
  static std::vector<accessibility::ExpectedLink> links() { return {{host(), QStringLiteral(VELMORA_SITE)}}; }

  static QSize size() { return twips::size(4560, 1815); }
  static std::vector<highdpi::Place> layout() {
    return {
        {"Frame1", twips::rect(45, -45, 4485, 1830)},
        {"txtName", twips::rect(285, 705, 3870, 285)},
        {"cmdGener", twips::rect(510, 1065, 1695, 375)},
        {"Command1", twips::rect(2220, 1065, 1695, 375)},
        {"Label2", twips::rect(75, 1560, 0, 0)},
    };
  }
};

using BrimseyAccessibility = accessibility::WindowAccessibility<BrimseyWindow>;

TEST_F(BrimseyAccessibility, TheBoxIsDescribedByTheInstruction) {
  QAccessibleInterface* box = accessibility::interfaceOf(accessibility::childNamed(window.get(), "txtName"));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text(QAccessible::Description), u"Press Generate to create a random nickname!"_s);
}

// Frame1 lies with its top edge above the window: no line shows above the first control.
TEST_F(BrimseyAccessibility, Frame1ShowsNoTopEdge) {
  highdpi::expectNoLineAbove(window.get(), "Label1", {20, 150, 290});
}

}  // namespace

namespace accessibility {
INSTANTIATE_TYPED_TEST_SUITE_P(Brimsey, WindowAccessibility, BrimseyWindow);
}  // namespace accessibility
