// Sarnique's window as a screen reader reads it, and its layout and icon at the device
// pixel ratio of the test's display (this program runs at ratios 1 and 2).
#include "AccessibilityChecks.h"
#include "FrmMain.h"
#include "HighDpiChecks.h"
#include "ProgramStart.h"
#include "TestSupport.h"
#include "Twips.h"

#include <QApplication>
#include <QFontMetrics>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

class SarniqueAccessibility : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    programstart::setUpApplication(*static_cast<QApplication*>(QCoreApplication::instance()), u"Sarnique"_s);
  }

  void SetUp() override {
    window = std::make_unique<FrmMain>();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }

  QWidget* control(const char* name) const {
    auto* found = window->findChild<QWidget*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }

  std::unique_ptr<FrmMain> window;
};

TEST_F(SarniqueAccessibility, EveryReachableControlHasANameOfItsOwn) {
  accessibility::expectReachableControlsNamedDistinctly(window.get());
}

TEST_F(SarniqueAccessibility, BoxesAreReadByTheirLabelsAndCopyButtonsByWhatTheyCopy) {
  accessibility::expectControls(
      window.get(),
      {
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
      });
}

TEST_F(SarniqueAccessibility, TheLinksPressActionOpensTheSite) {
  testsupport::RecordingStandIn browser(u"xdg-open"_s);
  const std::vector<QAccessibleInterface*> links = accessibility::withRole(window.get(), QAccessible::Link);
  ASSERT_EQ(accessibility::namesOf(links), QStringList{QStringLiteral(VELMORA_SITE)});
  accessibility::pressThroughAccessibility(links.front());
  ASSERT_TRUE(browser.waitForCalls(1));
  EXPECT_EQ(browser.calls().front().arguments, QStringList{QStringLiteral(VELMORA_SITE "/")});
}

// The layout is the same in device-independent pixels at every ratio.
TEST_F(SarniqueAccessibility, TheLayoutKeepsItsTwipsAtTheDisplaysRatio) {
  ASSERT_EQ(window->devicePixelRatio(), highdpi::requestedRatio());
  EXPECT_EQ(window->size(), twips::size(10470, 5160));
  struct Place {
    const char* control;
    QRect rect;
  };
  const Place places[] = {
      {"TxtNickname", twips::rect(4920, 330, 3900, 315)},
      {"Command8", twips::rect(8895, 315, 960, 330)},
      {"Frame1", twips::rect(68, 870, 10335, 3675)},
      {"txtSpacedHacked", twips::rect(5370, 2715, 3540, 315)},
      {"Command4", twips::rect(8985, 2715, 960, 330)},
      {"Command7", twips::rect(9030, 4635, 1335, 420)},
  };
  for (const Place& place : places) EXPECT_EQ(control(place.control)->geometry(), place.rect) << place.control;
  EXPECT_EQ(control("Label9")->pos(), twips::rect(180, 4740, 0, 0).topLeft());
}

// The bold labels size themselves to their text as laid out, and the caption " Output "
// sits on the top line of its frame's box.
TEST_F(SarniqueAccessibility, BoldLabelsMeasureAsLaidOutAndTheCaptionSitsOnTheFramesLine) {
  highdpi::expectLabelsSizedAsLaidOut(window.get(), {{"Label2", 855, 195},
                                                     {"Label3", 645, 195},
                                                     {"Label4", 660, 195},
                                                     {"Label5", 1500, 195},
                                                     {"Label6", 1515, 195},
                                                     {"Label7", 1305, 195}});
  QWidget* frame = control("Frame1");
  const int captionHeight = QFontMetrics(frame->font()).height();
  const int row = highdpi::firstDarkRow(frame, frame->width() / 2);
  EXPECT_GT(row, 0) << "the line runs through the caption, below its top";
  EXPECT_LT(row, captionHeight) << "the line runs through the caption, above its bottom";
}

// The window's icon has its images of twice the size also when the window opens at ratio 1,
// ready for a screen of ratio 2.
TEST_F(SarniqueAccessibility, TheWindowIconIsSharpAtBothRatios) {
  for (double ratio : {1.0, 2.0}) {
    SCOPED_TRACE(ratio);
    highdpi::expectIconSharp(window->windowIcon(), ratio);
  }
}

}  // namespace
