// What every program of the family does before and after its QApplication exists.
#include "ProgramStart.h"

#include "RuntimeServices.h"
#include "modAPI.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QUrl>

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace programstart {

namespace {

const QString kWineFontFolder = QStringLiteral("/usr/share/wine/fonts");
const QStringList kTahomaFiles = {QStringLiteral("tahoma.ttf"), QStringLiteral("tahomabd.ttf")};
const QString kFontConfigName = QStringLiteral("velmora-fonts.conf");
constexpr double kUsualPointSize = 8.25;

bool isSet(const char* name) { return std::getenv(name) != nullptr; }

void requireDisplay() {
  const char* display = std::getenv("DISPLAY");
  if (display != nullptr && *display != '\0') return;
  const char* program = program_invocation_short_name;
  std::fprintf(stderr, "%s: no X display: set DISPLAY, or run under xvfb-run -a %s\n", program, program);
  std::exit(1);
}

QByteArray fontConfiguration() {
  return QByteArrayLiteral(
             "<?xml version=\"1.0\"?>\n"
             "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
             "<fontconfig>\n"
             "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n"
             "  <dir>") +
         QFile::encodeName(kWineFontFolder) + QByteArrayLiteral("</dir>\n</fontconfig>\n");
}

QString privateTemporaryFolder() {
  char buffer[4096];
  const unsigned long length = modAPI::GetTempPathA(sizeof buffer, buffer);
  if (length == 0 || length >= sizeof buffer) return {};
  return QFile::decodeName(QByteArray(buffer, static_cast<qsizetype>(length)));
}

// Writes the configuration unless the file already holds it (another program of the
// family may be reading it right now), by the replace rule.
void writeFontConfiguration(const QString& path) {
  const QByteArray wanted = fontConfiguration();
  QFile existing(path);
  if (runtime::fileExists(path) && existing.open(QIODevice::ReadOnly) && existing.readAll() == wanted) return;
  if (runtime::fileExists(path)) runtime::deleteFile(path);
  runtime::writeRawBytes(path, wanted);
}

// Lets the browser engine find the Tahoma face of the wine fonts, which lie outside
// fontconfig's own folders.
void makeTahomaFindable() {
  if (isSet("FONTCONFIG_FILE") || !QFileInfo(kWineFontFolder).isDir()) return;
  const QString folder = privateTemporaryFolder();
  if (folder.isEmpty()) return;
  const QString path = folder + kFontConfigName;
  try {
    writeFontConfiguration(path);
    qputenv("FONTCONFIG_FILE", QFile::encodeName(path));
  } catch (const runtime::PlatformError& error) {
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, error.what());
  }
}

QString siteHost() { return QUrl(QStringLiteral(VELMORA_SITE)).host(); }

QIcon familyIcon() {
  QIcon icon;
  for (const char* size : {"16", "32", "48"}) {
    const QString path = QStringLiteral(":/ICON/family/") + QLatin1String(size);
    if (QFile::exists(path)) icon.addFile(path);
  }
  return icon;
}

void registerTahoma() {
  for (const QString& file : kTahomaFiles) {
    const QString path = kWineFontFolder + QLatin1Char('/') + file;
    if (QFile::exists(path)) QFontDatabase::addApplicationFont(path);
  }
}

QFont usualFont() {
  QFont font(QStringLiteral("Tahoma"));
  font.setPointSizeF(kUsualPointSize);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

}  // namespace

void prepareEnvironment(Pane pane) {
  requireDisplay();
  if (!isSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
  if (pane != Pane::Browser) return;
  if (::geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  makeTahomaFindable();
}

void setUpApplication(QApplication& application, const QString& title) {
  // Only the name is set: the display name follows it, and setting it as well would make
  // Qt append it to every window title that does not end with it.
  QApplication::setApplicationName(title);
  QApplication::setApplicationVersion(QStringLiteral("1.00"));
  QApplication::setOrganizationName(siteHost());
  const QIcon icon = familyIcon();
  if (!icon.isNull()) QApplication::setWindowIcon(icon);
  registerTahoma();
  application.setFont(usualFont());
}

}  // namespace programstart
