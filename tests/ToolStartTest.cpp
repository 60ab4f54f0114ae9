// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// The three tools as they start: once the first frame is on the screen, each has loaded no
// image format plugin that its window does not need (Gostrel's pictures are GIFs; the others
// show no image that needs a plugin).
#include "TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <gtest/gtest.h>

#include <chrono>

using namespace Qt::StringLiterals;

namespace {

// The file names of the image format plugins mapped into process `pid`.
QStringList imageFormatPluginsOf(qint64 pid) {
  QFile maps(u"/proc/%1/maps"_s.arg(pid));
  if (!maps.open(QIODevice::ReadOnly)) return {u"(maps unreadable)"_s};
  QStringList plugins;
  for (const QByteArray& line : maps.readAll().split('\n')) {
    const qsizetype at = line.indexOf("/imageformats/");
    if (at < 0) continue;
    const QString name = QFileInfo(QString::fromLocal8Bit(line.mid(at))).fileName();
    if (!plugins.contains(name)) plugins.append(name);
  }
  plugins.sort();
  return plugins;
}

TEST(ToolStart, AtTheFirstFrameNoImageFormatPluginIsLoadedBeyondTheOneTheWindowNeeds) {
  struct Tool {
    QString program;
    QStringList plugins;
  };
  const Tool tools[] = {
      {QStringLiteral(SARNIQUE_PROGRAM), {}},
      {QStringLiteral(BRIMSEY_PROGRAM), {}},
      {QStringLiteral(GOSTREL_PROGRAM), {u"libqgif.so"_s}},
  };
  for (const Tool& tool : tools) {
    testsupport::ProbedProgram program(tool.program);
    ASSERT_TRUE(program.started()) << tool.program;
    const bool shown = program.waitFor("VELMORA_BENCH first-frame", std::chrono::seconds(30));
    EXPECT_TRUE(shown) << tool.program;
    if (shown) {
      EXPECT_EQ(imageFormatPluginsOf(program.process().processId()), tool.plugins) << tool.program;
    }
  }
}

}  // namespace
