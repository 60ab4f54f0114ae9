/*
 * Drives a helper process by text lines: the constructor reads the "ready" line with the window's
 * id, withdraw() and iconify() each send one word and wait for a line back, and the destructor
 * closes the helper's input and kills it if it lingers.
 */
#include "OtherProgramWindow.h"

#include "TestSupport.h"

namespace testsupport {

OtherProgramWindow::OtherProgramWindow(const QString& helper, const QString& title, bool wmNameOnly) {
  QStringList arguments{QStringLiteral("window"), title};
  if (wmNameOnly) arguments << QStringLiteral("--wm-name-only");
  process_.start(helper, arguments);
  const QString line = readLine();
  // "ready 4194305\n" gives 4194305; another line, or none, leaves id_ at 0.
  if (line.startsWith(QStringLiteral("ready "))) id_ = line.mid(6).trimmed().toULong();
}

OtherProgramWindow::~OtherProgramWindow() {
  process_.closeWriteChannel();
  if (!process_.waitForFinished(3000)) process_.kill();
  process_.waitForFinished(3000);
}

void OtherProgramWindow::withdraw() {
  process_.write("withdraw\n");
  readLine();
}

void OtherProgramWindow::iconify() {
  process_.write("iconify\n");
  readLine();
}

void OtherProgramWindow::end() {
  process_.kill();
  process_.waitForFinished(3000);
}

QString OtherProgramWindow::readLine() {
  waitUntil([&] { return process_.canReadLine() || process_.state() == QProcess::NotRunning; });
  return QString::fromUtf8(process_.readLine());
}

}  // namespace testsupport
