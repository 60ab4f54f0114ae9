// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// Gostrel's window as a screen reader reads it, and its layout and icon at the device
// pixel ratio of the test's display (this program runs at ratios 1 and 2).
#include "Twips.h"
#include "WindowAccessibilityTest.h"
#include "frmMain.h"

#include <QUrl>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QString host() { return QUrl(QStringLiteral(VELMORA_SITE)).host(); }

struct GostrelWindow : accessibility::WindowDescription {
  using Window = frmMain;
  static QString program() { return u"Gostrel"_s; }

  // The buttons name their trick and the pictures what they show.
  static std::vector<accessibility::ExpectedControl> controls() {
    return {
        {"Command2", QAccessible::Button, u"View details: Reversed Nicknames"_s},
        {"Command3", QAccessible::Button, u"View details: Different Font"_s},
        {"Command4", QAccessible::Button, u"View details: Big Font"_s},
        {"Image1", QAccessible::Graphic, u"Example: a nickname followed by its notice reversed, reading right to left"_s},
        {"Image2", QAccessible::Graphic, u"Example: a nickname in a monospaced font"_s},
        {"Image3", QAccessible::Graphic, u"Example: a nickname in a big font"_s},
        {"Label5", QAccessible::Link, host()},
    };
  }

  // The link opens the site.
  static std::vector<accessibility::ExpectedLink> links() { return {{host(), QStringLiteral(VELMORA_SITE)}}; }

  // The layout is the same in device-independent pixels at every ratio; the example
  // pictures keep their own size.
  static QSize size() { return twips::size(7125, 7950); }
  static std::vector<highdpi::Place> layout() {
    return {
        {"Frame1", twips::rect(120, 675, 6900, 2145)},
        {"Frame3", twips::rect(120, 2970, 6900, 2370)},
        {"Frame2", twips::rect(120, 5490, 6900, 2145)},
        {"Command2", twips::rect(2205, 1530, 2220, 390)},
        {"Label3", twips::rect(240, 375, 6480, 405)},
        {"Image1", QRect(twips::rect(240, 990, 0, 0).topLeft(), QSize(429, 20))},
        {"Image3", QRect(twips::rect(225, 855, 0, 0).topLeft(), QSize(429, 46))},
        {"Label5", twips::rect(150, 7680, 0, 0)},
    };
  }
};

using GostrelAccessibility = accessibility::WindowAccessibility<GostrelWindow>;

// On a high-DPI screen the example pictures are the ones drawn at twice the size.
TEST_F(GostrelAccessibility, TheExamplePicturesAreSharpAtTheDisplaysRatio) {
  for (const char* name : {"Image1", "Image2", "Image3"}) {
    QWidget* picture = accessibility::childNamed(window.get(), name);
    ASSERT_NE(picture, nullptr);
    highdpi::expectPictureShownSharp(picture, picture->rect(), u":/gostrel/%1.gif"_s.arg(QLatin1String(name)));
  }
}

// Each frame's caption sits on the top line of its box.
TEST_F(GostrelAccessibility, EachCaptionSitsOnItsFramesLine) {
  for (const char* name : {"Frame1", "Frame2", "Frame3"}) {
    QWidget* frame = accessibility::childNamed(window.get(), name);
    highdpi::expectTheCaptionOnTheTopLine(frame, frame->width() - 20);
  }
}

}  // namespace

namespace accessibility {
INSTANTIATE_TYPED_TEST_SUITE_P(Gostrel, WindowAccessibility, GostrelWindow);
}  // namespace accessibility
