// The family icon at both device pixel ratios: its own images of twice the size are used
// at ratio 2, whatever the ratio of the screen when the icon was made.
#include "HighDpiChecks.h"
#include "Icons.h"
#include "ImageChecks.h"

#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(FamilyIcon, EachSizeAtEachRatioIsItsOwnDrawnImage) {
  const QIcon icon = widgets::familyIcon();
  struct Case {
    int logicalSize;
    double ratio;
    const char* image;
  };
  const Case cases[] = {
      {16, 1.0, ":/ICON/family/16"},    {32, 1.0, ":/ICON/family/32"},    {48, 1.0, ":/ICON/family/48"},
      {16, 2.0, ":/ICON/family/16@2x"}, {32, 2.0, ":/ICON/family/32@2x"}, {48, 2.0, ":/ICON/family/48@2x"},
  };
  for (const Case& one : cases) {
    SCOPED_TRACE(one.image);
    const QImage expected(QString::fromLatin1(one.image));
    ASSERT_FALSE(expected.isNull());
    EXPECT_TRUE(testsupport::showsTheSamePicture(
        icon.pixmap(QSize(one.logicalSize, one.logicalSize), one.ratio).toImage(), expected));
  }
  for (double ratio : {1.0, 2.0}) highdpi::expectIconSharp(icon, ratio);
}

TEST(FamilyIcon, AFolderWithoutImagesGivesANullIcon) {
  QTemporaryDir empty;
  ASSERT_TRUE(empty.isValid());
  EXPECT_TRUE(widgets::iconFromFolder(empty.path() + QLatin1Char('/')).isNull());
  EXPECT_TRUE(widgets::iconFromFolder(QStringLiteral(":/ICON/no-such-folder/")).isNull());
}

}  // namespace
