// Gostrel's window as a screen reader reads it, and its layout and icon at the device
// pixel ratio of the test's display (this program runs at ratios 1 and 2).
#include "AccessibilityChecks.h"
#include "HighDpiChecks.h"
#include "TestSupport.h"
#include "Twips.h"
#include "WindowTest.h"
#include "frmMain.h"

#include <QUrl>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class GostrelAccessibility : public accessibility::WindowTest<frmMain> {
protected:
  static void SetUpTestSuite() { setUpApplicationAs(u"Gostrel"_s); }

  void SetUp() override { ASSERT_NO_FATAL_FAILURE(openWindow()); }

  static QString host() { return QUrl(QStringLiteral(VELMORA_SITE)).host(); }
};

TEST_F(GostrelAccessibility, EveryReachableControlHasANameOfItsOwn) {
  accessibility::expectReachableControlsNamedDistinctly(window.get());
}

TEST_F(GostrelAccessibility, ButtonsNameTheirTrickAndPicturesWhatTheyShow) {
  accessibility::expectControls(
      window.get(),
      {
          {"Command2", QAccessible::Button, u"View details: Reversed Nicknames"_s},
          {"Command3", QAccessible::Button, u"View details: Different Font"_s},
          {"Command4", QAccessible::Button, u"View details: Big Font"_s},
          {"Image1", QAccessible::Graphic,
           u"Example: a nickname followed by its notice reversed, reading right to left"_s},
          {"Image2", QAccessible::Graphic, u"Example: a nickname in a monospaced font"_s},
          {"Image3", QAccessible::Graphic, u"Example: a nickname in a big font"_s},
          {"Label5", QAccessible::Link, host()},
      });
}

TEST_F(GostrelAccessibility, TheLinksPressActionOpensTheSite) {
  testsupport::PrivateTempFolder temp;
  const testsupport::RecordingStandIn browser(u"xdg-open"_s);
  accessibility::expectLinksOpenTheirAddresses(window.get(), browser, {{host(), QStringLiteral(VELMORA_SITE)}});
}

// The layout is the same in device-independent pixels at every ratio; the example pictures
// keep their own size.
TEST_F(GostrelAccessibility, TheLayoutKeepsItsTwipsAtTheDisplaysRatio) {
  highdpi::expectLayout(window.get(), twips::size(7125, 7950),
                        {
                            {"Frame1", twips::rect(120, 675, 6900, 2145)},
                            {"Frame3", twips::rect(120, 2970, 6900, 2370)},
                            {"Frame2", twips::rect(120, 5490, 6900, 2145)},
                            {"Command2", twips::rect(2205, 1530, 2220, 390)},
                            {"Label3", twips::rect(240, 375, 6480, 405)},
                            {"Image1", QRect(twips::rect(240, 990, 0, 0).topLeft(), QSize(429, 20))},
                            {"Image3", QRect(twips::rect(225, 855, 0, 0).topLeft(), QSize(429, 46))},
                            {"Label5", twips::rect(150, 7680, 0, 0)},
                        });
}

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

TEST_F(GostrelAccessibility, TheWindowIconIsSharpAtBothRatios) {
  highdpi::expectWindowIconSharpAtBothRatios(window.get());
}

}  // namespace
