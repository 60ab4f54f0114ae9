// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// The shared frame on a real (virtual) display: where the top line of its box runs, with
// and without a caption.
#include "Fonts.h"
#include "Frame.h"
#include "HighDpiChecks.h"

#include <QFontMetrics>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(Frame, TheTopLineRunsThroughTheCaptionOrAlongTheTopEdge) {
  struct Case {
    const char* caption;
    bool captioned;
  };
  for (const Case& one : {Case{" Output ", true}, Case{"", false}}) {
    SCOPED_TRACE(one.caption);
    QWidget window;
    window.resize(240, 120);
    auto* frame = new Frame(QString::fromLatin1(one.caption), &window);
    frame->setFont(fonts::tahoma(true));
    frame->setGeometry(10, 10, 220, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const int row = highdpi::firstDarkRow(frame, frame->width() - 20);
    EXPECT_EQ(row, frame->topLineRow()) << "the line is drawn where the frame says it runs";
    if (one.captioned) {
      EXPECT_GT(row, 0);
      EXPECT_LT(row, QFontMetrics(frame->font()).height()) << "within the caption's height";
    } else {
      EXPECT_EQ(row, 0);
    }
  }
}

}  // namespace
