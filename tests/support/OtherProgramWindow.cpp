// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

#include "OtherProgramWindow.h"

#include "TestSupport.h"

#include <chrono>

namespace testsupport {

namespace {

// The helper answers once the window manager has mapped its window. A window manager that
// has only just started, on a machine whose caches are cold (a fresh system's first run) or
// busy, takes seconds to map the first window it is given: the answer is waited for long
// enough that only a helper that cannot answer at all runs into it.
constexpr std::chrono::seconds kAnswer(60);

}  // namespace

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
  waitUntil([&] { return process_.canReadLine() || process_.state() == QProcess::NotRunning; }, kAnswer);
  return QString::fromUtf8(process_.readLine());
}

}  // namespace testsupport
