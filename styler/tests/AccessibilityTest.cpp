// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// Sarnique's window as a screen reader reads it, and its layout and icon at the device
// pixel ratio of the test's display (this program runs at ratios 1 and 2).
#include "FrmMain.h"
#include "Twips.h"
#include "WindowAccessibilityTest.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct SarniqueWindow : accessibility::WindowDescription {
  using Window = FrmMain;
  static QString program() { return u"Sarnique"_s; }

  // The boxes are read by their labels and the copy buttons by what they copy.
  static std::vector<accessibility::ExpectedControl> controls() {
    return {
        {"TxtNickname", QAccessible::EditableText, u"Enter your nickname to turn it into 6 different styles"_s},
        {"txtAlternate", QAccessible::EditableText, u"Alternate"_s},
        {"txtElite", QAccessible::EditableText, u"Hacker"_s},
        {"txtSpaced", QAccessible::EditableText, u"Spaced"_s},
        {"txtAlternateHacked", QAccessible::EditableText, u"Alternate Hacker"_s},
        {"txtAlternateSpaced", QAccessible::EditableText, u"Alternate Spaced"_s},
        {"txtSpacedHacked", QAccessible::EditableText, u"Spaced Hacker"_s},
        {"Command1", QAccessible::Button, u"Copy Alternate"_s},
        {"Command2", QAccessible::Button, u"Copy Hacker"_s},
        {"Command3", QAccessible::Button, u"Copy Spaced"_s},
        {"Command6", QAccessible::Button, u"Copy Alternate Hacker"_s},
        {"Command5", QAccessible::Button, u"Copy Alternate Spaced"_s},
        {"Command4", QAccessible::Button, u"Copy Spaced Hacker"_s},
        {"Command8", QAccessible::Button, u"Clear"_s},
        {"Command7", QAccessible::Button, u"Exit"_s},
        {"Label9", QAccessible::Link, QStringLiteral(VELMORA_SITE)},
    };
  }

  // The link opens the site.
  static std::vector<accessibility::ExpectedLink> links() {
    return {{QStringLiteral(VELMORA_SITE), QStringLiteral(VELMORA_SITE "/")}};
  }

  static QSize size() { return twips::size(10470, 5160); }
  static std::vector<highdpi::Place> layout() {
    return {
        {"TxtNickname", twips::rect(4920, 330, 3900, 315)},
        {"Command8", twips::rect(8895, 315, 960, 330)},
        {"Frame1", twips::rect(68, 870, 10335, 3675)},
        {"txtSpacedHacked", twips::rect(5370, 2715, 3540, 315)},
        {"Command4", twips::rect(8985, 2715, 960, 330)},
        {"Command7", twips::rect(9030, 4635, 1335, 420)},
        {"Label9", twips::rect(180, 4740, 0, 0)},
    };
  }
};

using SarniqueAccessibility = accessibility::WindowAccessibility<SarniqueWindow>;

// The bold labels size themselves to their text as laid out, and the caption " Output "
// sits on the top line of its frame's box.
TEST_F(SarniqueAccessibility, BoldLabelsMeasureAsLaidOutAndTheCaptionSitsOnTheFramesLine) {
  highdpi::expectLabelsSizedAsLaidOut(window.get(), {{"Label2", 855, 195},
                                                     {"Label3", 645, 195},
                                                     {"Label4", 660, 195},
                                                     {"Label5", 1500, 195},
                                                     {"Label6", 1515, 195},
                                                     {"Label7", 1305, 195}});
  QWidget* frame = accessibility::childNamed(window.get(), "Frame1");
  highdpi::expectTheCaptionOnTheTopLine(frame, frame->width() / 2);
}

}  // namespace

namespace accessibility {
INSTANTIATE_TYPED_TEST_SUITE_P(Sarnique, WindowAccessibility, SarniqueWindow);
}  // namespace accessibility
