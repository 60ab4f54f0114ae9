// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// A viewer's window as a screen reader reads it, and its layout and icon at the device
// pixel ratio of the test's display (each viewer runs at ratios 1 and 2). Built once for
// each viewer: VIEWER names its description, VIEWER_CAPTION its caption.
#include "BrowserPane.h"
#include "PaneTestSupport.h"
#include "Twips.h"
#include "Viewer.h"
#include "WindowAccessibilityTest.h"
#include "frmMain.h"

#include <QUrl>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const panetest::PreparePaneEnvironment preparedEnvironment;

const viewers::Viewer& kViewer = viewers::VIEWER;

QString site() { return QStringLiteral(VELMORA_SITE); }
QString host() { return QUrl(site()).host(); }

struct ViewerWindow : accessibility::WindowDescription {
  using Window = frmMain;
  static QString program() { return QStringLiteral(VIEWER_CAPTION); }
  static std::tuple<const viewers::Viewer&> windowArguments() { return {kViewer}; }

  static void afterOpening(const frmMain& window) {
    ASSERT_TRUE(panetest::waitForDocumentAfter(window.browserPane(), [] {}));
  }

  // The links are links (the pane is read below).
  static std::vector<accessibility::ExpectedControl> controls() {
    return {
        {"Label1", QAccessible::Link, host()},
        {"Label7", QAccessible::Link, u"Submit Nicknames"_s},
        {"Label6", QAccessible::Link, u"Tell a friend!"_s},
    };
  }

  static std::vector<accessibility::ExpectedLink> links() {
    return {
        {host(), site()},
        {u"Submit Nicknames"_s, u"http://"_s + host() + u"/submit-velmora.html"_s},
        {u"Tell a friend!"_s, site() + u"/refer/"_s},
    };
  }

  static QSize size() { return twips::size(6000, 7500); }
  static std::vector<highdpi::Place> layout() {
    const viewers::TwipsRect& pane = kViewer.browserPane;
    return {
        {"WB", twips::rect(pane.left, pane.top, pane.width, pane.height)},
        {"Label1", twips::rect(135, 7245, 0, 0)},
        {"Label7", twips::rect(2250, 7245, 0, 0)},
        {"Label6", twips::rect(4860, 7245, 0, 0)},
    };
  }
};

using ViewerAccessibility = accessibility::WindowAccessibility<ViewerWindow>;

TEST_F(ViewerAccessibility, ThePaneAndTheWidgetThatTakesItsFocusAreTheNicknameList) {
  accessibility::expectPaneAndItsFocusNamed(window->browserPane(), u"Nickname list"_s);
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

// On a high-DPI screen the pictures are the ones drawn at twice the size: Dovrane's
// background (its top left corner, where the hearts are and no control lies), Pellisk's
// smiley.
TEST_F(ViewerAccessibility, ThePicturesAreSharpAtTheDisplaysRatio) {
  if (kViewer.backgroundPicture)
    highdpi::expectPictureShownSharp(window.get(), QRect(0, 0, 70, 100), QString::fromLatin1(kViewer.backgroundPicture));
  if (kViewer.band) {
    QWidget* smiley = accessibility::childNamed(window.get(), "Image1");
    ASSERT_NE(smiley, nullptr);
    highdpi::expectPictureShownSharp(smiley, smiley->rect(), QString::fromLatin1(kViewer.band->picture));
  }
}

// The hand cursor of the link labels uses the image drawn at twice the size on a screen of
// ratio 2, with its hot spot on the tip of the finger in that image's own pixels.
TEST_F(ViewerAccessibility, TheHandCursorIsSharpAtTheDisplaysRatio) {
  const bool doubled = highdpi::requestedRatio() >= 2;
  const QCursor cursor = accessibility::childNamed(window.get(), "Label1")->cursor();
  EXPECT_EQ(cursor.pixmap().size(), doubled ? QSize(64, 64) : QSize(32, 32));
  EXPECT_EQ(cursor.hotSpot(), doubled ? QPoint(26, 8) : QPoint(13, 4));
}

}  // namespace

namespace accessibility {
INSTANTIATE_TYPED_TEST_SUITE_P(Viewer, WindowAccessibility, ViewerWindow);
}  // namespace accessibility
