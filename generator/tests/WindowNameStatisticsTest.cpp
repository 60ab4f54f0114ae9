// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// The names that Brimsey's window shows, one press of its "Generate" button after another
// (the button's own click, which a mouse click ends in), read from its text box: they pass
// the same statistical checks as the name maker's own names.
#include "NameStatistics.h"
#include "frmMain.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int kPresses = 100000;

TEST(WindowNameStatistics, TheNamesTheWindowShowsAreWellFormedIndependentUniform) {
  frmMain window;
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  auto* generate = window.findChild<QPushButton*>(u"cmdGener"_s);
  auto* box = window.findChild<QLineEdit*>(u"txtName"_s);
  ASSERT_NE(generate, nullptr);
  ASSERT_NE(box, nullptr);
  std::vector<std::string> names;
  names.reserve(kPresses);
  for (int press = 0; press < kPresses; ++press) {
    generate->click();
    names.push_back(box->text().toStdString());
  }
  namestatistics::expectWellFormedIndependentUniform(names);
}

}  // namespace
