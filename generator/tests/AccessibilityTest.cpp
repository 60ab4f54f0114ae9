// Brimsey's window as a screen reader reads it, and its layout and icon at the device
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

class BrimseyAccessibility : public accessibility::WindowTest<frmMain> {
protected:
  static void SetUpTestSuite() { setUpApplicationAs(u"Brimsey"_s); }

  void SetUp() override { ASSERT_NO_FATAL_FAILURE(openWindow()); }

  static QString host() { return QUrl(QStringLiteral(VELMORA_SITE)).host(); }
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
  QAccessibleInterface* box = accessibility::interfaceOf(accessibility::childNamed(window.get(), "txtName"));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text(QAccessible::Description), u"Press Generate to create a random nickname!"_s);
}

TEST_F(BrimseyAccessibility, TheLinksPressActionOpensTheBaseAddress) {
  const testsupport::RecordingStandIn browser(u"xdg-open"_s);
  accessibility::expectLinksOpenTheirAddresses(window.get(), browser, {{host(), QStringLiteral(VELMORA_SITE)}});
}

TEST_F(BrimseyAccessibility, TheLayoutKeepsItsTwipsAtTheDisplaysRatio) {
  highdpi::expectLayout(window.get(), twips::size(4560, 1815),
                        {
                            {"Frame1", twips::rect(45, -45, 4485, 1830)},
                            {"txtName", twips::rect(285, 705, 3870, 285)},
                            {"cmdGener", twips::rect(510, 1065, 1695, 375)},
                            {"Command1", twips::rect(2220, 1065, 1695, 375)},
                            {"Label2", twips::rect(75, 1560, 0, 0)},
                        });
}

// Frame1 lies with its top edge above the window: no line shows above the first control.
TEST_F(BrimseyAccessibility, Frame1ShowsNoTopEdge) {
  highdpi::expectNoLineAbove(window.get(), "Label1", {20, 150, 290});
}

TEST_F(BrimseyAccessibility, TheWindowIconIsSharpAtBothRatios) {
  highdpi::expectWindowIconSharpAtBothRatios(window.get());
}

}  // namespace
