// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// The "prepare", "fonts" and "start" commands of the test helper: the environment a program
// of the family prepares for itself before its QApplication exists, what its set-up loads and
// the fonts it then draws with, and the programs it starts.
#include "Fonts.h"
#include "ProgramStart.h"
#include "RuntimeServices.h"
#include "modAPI.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QStandardPaths>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

programstart::Pane paneNamed(const char* pane) {
  return std::strcmp(pane, "browser") == 0 ? programstart::Pane::Browser : programstart::Pane::None;
}

// The ink of `text` drawn in black on white in `font` at a device pixel ratio, in logical
// pixels: the sum of the darkness of its pixels, a fully black logical pixel counting 1.
double inkOf(const QFont& font, const QString& text, int ratio) {
  const QFontMetrics metrics(font);
  QImage image(QSize(metrics.horizontalAdvance(text) + 8, metrics.height() + 8) * ratio, QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(QPoint(4, 4 + metrics.ascent()), text);
  painter.end();
  double ink = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) ink += 255 - qGray(image.pixel(x, y));
  return ink / 255.0 / (ratio * ratio);
}

// One line for the family's Tahoma in `weight`: "<weight> advance=<advance of A>
// width=<width of the outline of A> ink1=<ink> ink2=<ink> family=<family>", the letter at a size where
// a made-bold glyph is plainly wider, the ink that of a label's text at 8.25 pt drawn at
// device pixel ratios 1 and 2.
void printLetterA(const char* weight) {
  const QFont usual = fonts::tahoma(std::strcmp(weight, "bold") == 0);
  QFont font = usual;
  font.setPixelSize(40);
  const QRawFont raw = QRawFont::fromFont(font);
  const QList<quint32> glyphs = raw.glyphIndexesForString(QStringLiteral("A"));
  const double width = glyphs.isEmpty() ? 0.0 : raw.pathForGlyph(glyphs.first()).boundingRect().width();
  const QString text = QStringLiteral("Names Database:");
  std::printf("%s advance=%.2f width=%.2f ink1=%.2f ink2=%.2f family=%s\n", weight,
              QFontMetricsF(font).horizontalAdvance(QLatin1Char('A')), width, inkOf(usual, text, 1),
              inkOf(usual, text, 2), QFontInfo(font).family().toUtf8().constData());
}

// How many of Qt's image format plugins the program has loaded.
int loadedImagePlugins() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly)) return -1;
  QList<QByteArray> files;
  for (const QByteArray& line : maps.readAll().split('\n')) {
    if (line.contains("/imageformats/") && !files.contains(line.mid(line.indexOf('/')))) files.append(line.mid(line.indexOf('/')));
  }
  return static_cast<int>(files.size());
}

}  // namespace

int printPreparedEnvironment(const char* pane) {
  programstart::prepareEnvironment(paneNamed(pane));
  for (const char* name :
       {"QT_QPA_PLATFORM", "QTWEBENGINE_CHROMIUM_FLAGS", "FONTCONFIG_FILE", "TMPDIR", "XDG_RUNTIME_DIR", "WAYLAND_DISPLAY",
        "DBUS_SESSION_BUS_ADDRESS"}) {
    const char* value = std::getenv(name);
    std::printf("%s=%s\n", name, value != nullptr ? value : "(unset)");
  }
  return 0;
}

// Prepares the environment for `pane`, then gives, as the browser engine does, the warnings
// it gives at a start without a graphics driver for it, and one of another kind.
int warnAsTheEngineDoes(const char* pane) {
  programstart::prepareEnvironment(paneNamed(pane));
  qWarning("Failed to create Vulkan instance: -9");
  qWarning("Failed to create platform Vulkan instance");
  qWarning("GPUInfo not initialized on GpuInfoUpdate");
  qWarning("Some other warning");
  return 0;
}

int printUsualFonts(const char* pane, int argc, char** argv) {
  programstart::prepareEnvironment(paneNamed(pane));
  QApplication application(argc, argv);
  programstart::setUpApplication(application, QStringLiteral("Velmora"));
  std::printf("image-plugins=%d\n", loadedImagePlugins());
  std::printf("temp=%s\n", QFile::encodeName(QDir::tempPath()).constData());
  std::printf("runtime=%s\n",
              QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)).constData());
  for (const char* weight : {"regular", "bold"}) printLetterA(weight);
  return 0;
}

int startEachWay(const char* programFile) {
  programstart::prepareEnvironment(programstart::Pane::Browser);
  try {
    if (modAPI::ShellExecuteA(0, "open", "www.example.com", nullptr, nullptr, modAPI::SW_SHOW) <= 32) return 1;
    runtime::startCommandLine(QStringLiteral("notepad.exe note.txt"));
    runtime::startProgramFile(QFile::decodeName(programFile));
  } catch (const runtime::PlatformError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  std::printf("started\n");
  return 0;
}
