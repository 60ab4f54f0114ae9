// A viewer's window as a screen reader reads it, and its layout and icon at the device
// pixel ratio of the test's display (each viewer runs at ratios 1 and 2). Built once for
// each viewer: VIEWER names its description, VIEWER_CAPTION its caption.
#include "AccessibilityChecks.h"
#include "BrowserPane.h"
#include "HighDpiChecks.h"
#include "PaneTestSupport.h"
#include "ProgramStart.h"
#include "TestSupport.h"
#include "Twips.h"
#include "Viewer.h"
#include "frmMain.h"

#include <QApplication>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

const panetest::PreparePaneEnvironment preparedEnvironment;

const viewers::Viewer& kViewer = viewers::VIEWER;

class ViewerAccessibility : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    programstart::setUpApplication(*static_cast<QApplication*>(QCoreApplication::instance()),
                                   QStringLiteral(VIEWER_CAPTION));
  }

  void SetUp() override {
    window = std::make_unique<frmMain>(kViewer);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ASSERT_TRUE(panetest::waitForDocumentAfter(window->browserPane(), [] {}));
  }

  QWidget* control(const char* name) const {
    auto* found = window->findChild<QWidget*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }

  static QString site() { return QStringLiteral(VELMORA_SITE); }
  static QString host() { return QUrl(site()).host(); }

  testsupport::PrivateTempFolder temp;
  testsupport::RecordingStandIn browser{u"xdg-open"_s};
  std::unique_ptr<frmMain> window;
};

TEST_F(ViewerAccessibility, EveryReachableControlHasANameOfItsOwn) {
  accessibility::expectReachableControlsNamedDistinctly(window.get());
}

TEST_F(ViewerAccessibility, ThePaneIsTheNicknameListAndTheLinksAreLinks) {
  accessibility::expectControls(window.get(), {
                                                  {"Label1", QAccessible::Link, host()},
                                                  {"Label7", QAccessible::Link, u"Submit Nicknames"_s},
                                                  {"Label6", QAccessible::Link, u"Tell a friend!"_s},
                                              });
  BrowserPane* pane = window->browserPane();
  QAccessibleInterface* paneInterface = accessibility::interfaceOf(pane);
  ASSERT_NE(paneInterface, nullptr);
  EXPECT_EQ(paneInterface->text(QAccessible::Name), u"Nickname list"_s);
  ASSERT_NE(pane->focusProxy(), nullptr);
  QAccessibleInterface* focused = accessibility::interfaceOf(pane->focusProxy());
  ASSERT_NE(focused, nullptr);
  EXPECT_TRUE(focused->state().focusable);
  EXPECT_EQ(focused->text(QAccessible::Name), u"Nickname list"_s) << "the widget that takes the pane's focus";
}

TEST_F(ViewerAccessibility, EachLinksPressActionOpensItsAddress) {
  const std::vector<QAccessibleInterface*> links = accessibility::withRole(window.get(), QAccessible::Link);
  ASSERT_EQ(accessibility::namesOf(links), (QStringList{host(), u"Submit Nicknames"_s, u"Tell a friend!"_s}));
  const QString expected[] = {site(), u"http://"_s + host() + u"/submit-velmora.html"_s, site() + u"/refer/"_s};
  for (std::size_t i = 0; i < links.size(); ++i) {
    SCOPED_TRACE(links[i]->text(QAccessible::Name).toStdString());
    accessibility::pressThroughAccessibility(links[i]);
    ASSERT_TRUE(browser.waitForCalls(int(i) + 1));
    EXPECT_EQ(browser.calls().at(qsizetype(i)).arguments, QStringList{expected[i]});
  }
}

// The layout is the same in device-independent pixels at every ratio.
TEST_F(ViewerAccessibility, TheLayoutKeepsItsTwipsAtTheDisplaysRatio) {
  ASSERT_EQ(window->devicePixelRatio(), highdpi::requestedRatio());
  EXPECT_EQ(window->size(), twips::size(6000, 7500));
  const viewers::TwipsRect& pane = kViewer.browserPane;
  EXPECT_EQ(window->browserPane()->geometry(), twips::rect(pane.left, pane.top, pane.width, pane.height));
  struct Place {
    const char* link;
    QPoint topLeft;
  };
  const Place places[] = {
      {"Label1", twips::rect(135, 7245, 0, 0).topLeft()},
      {"Label7", twips::rect(2250, 7245, 0, 0).topLeft()},
      {"Label6", twips::rect(4860, 7245, 0, 0).topLeft()},
  };
  for (const Place& place : places) EXPECT_EQ(control(place.link)->pos(), place.topLeft) << place.link;
}

// The bold labels size themselves to their text as laid out: the link labels (but the
// site's, which shows the host the build was given, not the publisher's) and the bold
// headings, whose boxes are those of their text (Pellisk's name stands in a wider box).
TEST_F(ViewerAccessibility, BoldLabelsMeasureAsLaidOut) {
  highdpi::expectLabelsSizedAsLaidOut(window.get(), {{"Label7", 1560, 195}, {"Label6", 1035, 195}});
  if (QStringLiteral(VIEWER_CAPTION) == u"Dovrane"_s)
    highdpi::expectLabelsSizedAsLaidOut(window.get(), {{"Label3", 2550, 345}, {"Label4", 1545, 300}, {"Label5", 1905, 195}});
  else
    highdpi::expectLabelsSizedAsLaidOut(window.get(), {{"Label4", 3180, 195}});
}

// The window's icon has its images of twice the size also when the window opens at ratio 1,
// ready for a screen of ratio 2.
TEST_F(ViewerAccessibility, TheWindowIconIsSharpAtBothRatios) {
  for (double ratio : {1.0, 2.0}) {
    SCOPED_TRACE(ratio);
    highdpi::expectIconSharp(window->windowIcon(), ratio);
  }
}

// The hand cursor of the link labels uses the image drawn at twice the size on a screen of
// ratio 2, with its hot spot on the tip of the finger in that image's own pixels.
TEST_F(ViewerAccessibility, TheHandCursorIsSharpAtTheDisplaysRatio) {
  const bool doubled = highdpi::requestedRatio() >= 2;
  const QCursor cursor = control("Label1")->cursor();
  EXPECT_EQ(cursor.pixmap().size(), doubled ? QSize(64, 64) : QSize(32, 32));
  EXPECT_EQ(cursor.hotSpot(), doubled ? QPoint(26, 8) : QPoint(13, 4));
}

}  // namespace
