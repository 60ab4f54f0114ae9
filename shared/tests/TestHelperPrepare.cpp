// The "prepare", "fonts" and "start" commands of the test helper: the environment a program
// of the family prepares for itself before its QApplication exists, what its set-up loads and
// the fonts it then draws with, and the programs it starts.
#include "ProgramStart.h"
#include "RuntimeServices.h"
#include "modAPI.h"

#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QRawFont>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

programstart::Pane paneNamed(const char* pane) {
  return std::strcmp(pane, "browser") == 0 ? programstart::Pane::Browser : programstart::Pane::None;
}

// One line for the usual font at a size where a made-bold glyph is plainly wider:
// "<weight> family=<family> advance=<advance of A> width=<width of the outline of A>".
void printLetterA(const char* weight, QFont font) {
  font.setPixelSize(40);
  font.setBold(std::strcmp(weight, "bold") == 0);
  const QRawFont raw = QRawFont::fromFont(font);
  const QList<quint32> glyphs = raw.glyphIndexesForString(QStringLiteral("A"));
  const double width = glyphs.isEmpty() ? 0.0 : raw.pathForGlyph(glyphs.first()).boundingRect().width();
  std::printf("%s family=%s advance=%.2f width=%.2f\n", weight, QFontInfo(font).family().toUtf8().constData(),
              QFontMetricsF(font).horizontalAdvance(QLatin1Char('A')), width);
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
  for (const char* name : {"QT_QPA_PLATFORM", "QTWEBENGINE_DISABLE_SANDBOX", "FONTCONFIG_FILE"}) {
    const char* value = std::getenv(name);
    std::printf("%s=%s\n", name, value != nullptr ? value : "(unset)");
  }
  return 0;
}

int printUsualFonts(const char* pane, int argc, char** argv) {
  programstart::prepareEnvironment(paneNamed(pane));
  QApplication application(argc, argv);
  programstart::setUpApplication(application, QStringLiteral("Velmora"));
  std::printf("image-plugins=%d\n", loadedImagePlugins());
  for (const char* weight : {"regular", "bold"}) printLetterA(weight, QApplication::font());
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
