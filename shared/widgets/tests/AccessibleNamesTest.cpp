// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// Names taken from labels: the label's text without its trailing colon, and the label
// made the box's buddy; a widget's name passed on to its focus proxy.
#include "AccessibleNames.h"
#include "QtPrinting.h"

#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(AccessibleNames, ALabelsTextLosesItsTrailingColonAndBlanks) {
  struct Case {
    QString labelText;
    QString name;
  };
  const Case cases[] = {
      {QStringLiteral("Alternate:"), QStringLiteral("Alternate")},
      {QStringLiteral("Spaced Hacker: "), QStringLiteral("Spaced Hacker")},
      {QStringLiteral("Time: 10:30"), QStringLiteral("Time: 10:30")},
      {QStringLiteral("Nickname"), QStringLiteral("Nickname")},
      {QStringLiteral(":"), QString()},
      {QString(), QString()},
  };
  for (const Case& one : cases) {
    EXPECT_EQ(widgets::nameFromLabelText(one.labelText), one.name) << one.labelText;
  }
}

TEST(AccessibleNames, TheLabelBecomesTheBoxsBuddy) {
  QWidget window;
  auto* label = new QLabel(QStringLiteral("Hacker:"), &window);
  auto* box = new QLineEdit(&window);
  widgets::nameAfterLabel(box, label);
  EXPECT_EQ(label->buddy(), box);
  EXPECT_EQ(box->accessibleName(), QStringLiteral("Hacker"));
}

// As in a browser pane: the inner widget that takes the focus comes after the pane was named.
TEST(AccessibleNames, AFocusProxyThatComesLaterTakesTheWidgetsName) {
  QWidget window;
  auto* pane = new QWidget(&window);
  widgets::nameWithFocusProxy(pane, QStringLiteral("Nickname list"));
  auto* inner = new QLineEdit(pane);
  pane->setFocusProxy(inner);
  auto* named = new QWidget(&window);
  widgets::nameWithFocusProxy(named, QStringLiteral("Outer"));
  auto* ownName = new QLineEdit(named);
  ownName->setAccessibleName(QStringLiteral("Inner"));
  named->setFocusProxy(ownName);
  window.show();
  EXPECT_EQ(pane->accessibleName(), QStringLiteral("Nickname list"));
  EXPECT_EQ(inner->accessibleName(), QStringLiteral("Nickname list"));
  EXPECT_EQ(ownName->accessibleName(), QStringLiteral("Inner"));
}

}  // namespace
