// Brimsey's window as a screen reader reads it, and its layout and icon at the device
// pixel ratio of the test's display (this program runs at ratios 1 and 2).
#include "AccessibilityChecks.h"
#include "HighDpiChecks.h"
#include "ProgramStart.h"
#include "TestSupport.h"
#include "Twips.h"
#include "frmMain.h"

#include <QApplication>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

class BrimseyAccessibility : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    programstart::setUpApplication(*static_cast<QApplication*>(QCoreApplication::instance()), u"Brimsey"_s);
  }

  void SetUp() override {
    window = std::make_unique<frmMain>();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }

  QWidget* control(const char* name) const {
    auto* found = window->findChild<QWidget*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }

  static QString host() { return QUrl(QStringLiteral(VELMORA_SITE)).host(); }

  std::unique_ptr<frmMain> window;
};

TEST_F(BrimseyAccessibility, EveryReachableControlHasANameOfItsOwn) {
  accessibility::expectReachableControlsNamedDistinctly(window.get());
}

TEST_F(BrimseyAccessibility, TheBoxIsTheNicknameWithTheInstructionAsItsDescription) {
  accessibility::expectControls(window.get(), {
                                                  {"txtName", QAccessible::EditableText, u"Nickname"_s},
                                                  {"cmdGener", QAccessible::Button, u"Generate"_s},
                                                  {"Command1", QAccessible::Button, u"Copy to Clipboard"_s},
                                                  {"Label2", QAccessible::Link, host()},
                                              });
  QAccessibleInterface* box = accessibility::interfaceOf(control("txtName"));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text(QAccessible::Description), u"Press Generate to create a random nickname!"_s);
}

TEST_F(BrimseyAccessibility, TheLinksPressActionOpensTheBaseAddress) {
  testsupport::RecordingStandIn browser(u"xdg-open"_s);
  const std::vector<QAccessibleInterface*> links = accessibility::withRole(window.get(), QAccessible::Link);
  ASSERT_EQ(accessibility::namesOf(links), QStringList{host()});
  accessibility::pressThroughAccessibility(links.front());
  ASSERT_TRUE(browser.waitForCalls(1));
  EXPECT_EQ(browser.calls().front().arguments, QStringList{QStringLiteral(VELMORA_SITE)});
}

// The layout is the same in device-independent pixels at every ratio.
TEST_F(BrimseyAccessibility, TheLayoutKeepsItsTwipsAtTheDisplaysRatio) {
  ASSERT_EQ(window->devicePixelRatio(), highdpi::requestedRatio());
  EXPECT_EQ(window->size(), twips::size(4560, 1815));
  struct Place {
    const char* control;
    QRect rect;
  };
  const Place places[] = {
      {"Frame1", twips::rect(45, -45, 4485, 1830)},
      {"txtName", twips::rect(285, 705, 3870, 285)},
      {"cmdGener", twips::rect(510, 1065, 1695, 375)},
      {"Command1", twips::rect(2220, 1065, 1695, 375)},
  };
  for (const Place& place : places) EXPECT_EQ(control(place.control)->geometry(), place.rect) << place.control;
  EXPECT_EQ(control("Label2")->pos(), twips::rect(75, 1560, 0, 0).topLeft());
}

// Frame1 lies with its top edge above the window: no line shows above the first control.
TEST_F(BrimseyAccessibility, Frame1ShowsNoTopEdge) {
  const int above = control("Label1")->mapTo(window.get(), QPoint(0, 0)).y();
  for (int x : {20, 150, 290}) {
    const int row = highdpi::firstDarkRow(window.get(), x);
    EXPECT_TRUE(row < 0 || row >= above) << "a line in row " << row << " at x " << x;
  }
}

// The window's icon has its images of twice the size also when the window opens at ratio 1,
// ready for a screen of ratio 2.
TEST_F(BrimseyAccessibility, TheWindowIconIsSharpAtBothRatios) {
  for (double ratio : {1.0, 2.0}) {
    SCOPED_TRACE(ratio);
    highdpi::expectIconSharp(window->windowIcon(), ratio);
  }
}

}  // namespace
