// A viewer whose browser engine module is not where it looks for it (a copy of the program
// in a folder of its own): the window still opens, and a message box says why its page
// cannot be shown, instead of an empty pane left unexplained or a program that ends.
#include "TestSupport.h"
#include "X11Probe.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

TEST(MissingEngineTest, TheWindowOpensAndAMessageBoxSaysThePagesCannotBeShown) {
  testsupport::PrivateTempFolder temp;
  const QString copy = temp.path() + QStringLiteral("dovrane");
  ASSERT_TRUE(QFile::copy(QStringLiteral(DOVRANE_EXECUTABLE), copy));

  QProcess viewer;
  viewer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  viewer.start(copy, {});
  ASSERT_TRUE(viewer.waitForStarted());
  const testsupport::X11Probe display;
  // The window, and the message box over it, both captioned with the program's name.
  EXPECT_TRUE(testsupport::waitUntil([&] { return display.mappedTopLevelsTitled("Dovrane") == 2; }));
  EXPECT_EQ(viewer.state(), QProcess::Running);
  viewer.kill();
  viewer.waitForFinished();
}

}  // namespace
