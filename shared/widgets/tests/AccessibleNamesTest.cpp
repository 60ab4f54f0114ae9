// Names taken from labels: the label's text without its trailing colon, and the label
// made the box's buddy.
#include "AccessibleNames.h"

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
    EXPECT_EQ(widgets::nameFromLabelText(one.labelText), one.name) << one.labelText.toStdString();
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

}  // namespace
