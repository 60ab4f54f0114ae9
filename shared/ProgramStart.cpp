// What every program of the family does before and after its QApplication exists.
#include "ProgramStart.h"

#include "EnterPressesButtons.h"
#include "Fonts.h"
#include "Icons.h"
#include "RuntimeServices.h"
#include "modAPI.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QUrl>

#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace programstart {

namespace {

// Plain character constants: programs prepare their environment from static initialisers
// too (test programs do), before any QString constant of this file might exist.
constexpr char kWineFontFolder[] = "/usr/share/wine/fonts";
constexpr char kRegularTahoma[] = "/usr/share/wine/fonts/tahoma.ttf";
constexpr char kFontConfigName[] = "velmora-fonts.conf";

bool isSet(const char* name) { return std::getenv(name) != nullptr; }

bool isSetAndNotEmpty(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

void requireDisplay() {
  if (isSetAndNotEmpty("DISPLAY") || isSetAndNotEmpty("WAYLAND_DISPLAY")) return;
  const char* program = program_invocation_short_name;
  std::fprintf(stderr, "%s: no X display: set DISPLAY, or run under xvfb-run -a %s\n", program, program);
  std::exit(1);
}

// Platforms that show no window on any screen, chosen for scripts and tests.
bool isHeadless(const char* platform) {
  return platform != nullptr && (std::strcmp(platform, "offscreen") == 0 || std::strcmp(platform, "minimal") == 0);
}

// The family finds its windows by their captions in the X display's window list, which only
// the programs' X11 windows are in: wherever there is an X display (XWayland on a Wayland
// desktop too), the program runs on it, whatever QT_QPA_PLATFORM says, unless it asks for a
// headless platform. Only a session without any X display runs the programs on Wayland.
// The programs it starts get the session's own setting.
void chooseWindowSystem() {
  const char* asked = std::getenv("QT_QPA_PLATFORM");
  if (isHeadless(asked)) return;
  if (isSetAndNotEmpty("DISPLAY")) qputenv("QT_QPA_PLATFORM", "xcb");
  else if (asked == nullptr) qputenv("QT_QPA_PLATFORM", "wayland");
}

// The system's configuration (for the faces of every other script), and Tahoma pinned to
// the wine fonts' regular face: every other face named Tahoma, the wine fonts' bold file
// (regular outlines set wider apart) and any the system adds, is left out. Bold Tahoma is
// asked of fontconfig as the family's bold face, which the browser engine then uses.
QByteArray fontConfiguration() {
  const QByteArray regular(kRegularTahoma);
  const QByteArray bold(fonts::kBoldTahomaFamily);
  return QByteArrayLiteral("<?xml version=\"1.0\"?>\n"
                           "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                           "<fontconfig>\n"
                           "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n"
                           "  <dir>") +
         QByteArray(kWineFontFolder) +
         QByteArrayLiteral("</dir>\n"
                           "  <selectfont>\n"
                           "    <acceptfont><pattern><patelt name=\"family\"><string>Tahoma</string></patelt>"
                           "<patelt name=\"file\"><string>") +
         regular +
         QByteArrayLiteral("</string></patelt></pattern></acceptfont>\n"
                           "    <rejectfont><pattern><patelt name=\"family\"><string>Tahoma</string></patelt>"
                           "</pattern></rejectfont>\n"
                           "  </selectfont>\n"
                           "  <match target=\"pattern\">\n"
                           "    <test qual=\"first\" name=\"family\"><string>Tahoma</string></test>\n"
                           "    <test name=\"weight\" compare=\"more_eq\"><const>demibold</const></test>\n"
                           "    <edit name=\"family\" mode=\"prepend\" binding=\"strong\"><string>") +
         bold +
         QByteArrayLiteral("</string></edit>\n"
                           "  </match>\n"
                           "</fontconfig>\n");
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

// Gives the program (its widgets, and the browser engine where it has one) the family's
// faces through a private font configuration: the Tahoma face of the wine fonts, which lie
// outside fontconfig's own folders, and the same faces whatever the system's configuration
// adds. True when the configuration is in force.
bool usePrivateFontConfiguration() {
  if (isSet("FONTCONFIG_FILE") || !QFileInfo(QString::fromLatin1(kWineFontFolder)).isDir()) return false;
  const QString folder = privateTemporaryFolder();
  if (folder.isEmpty()) return false;
  const QString path = folder + QLatin1String(kFontConfigName);
  try {
    writeFontConfiguration(path);
    qputenv("FONTCONFIG_FILE", QFile::encodeName(path));
    return true;
  } catch (const runtime::PlatformError& error) {
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, error.what());
    return false;
  }
}

// Reading the system's font configuration takes longer than anything else before the first
// frame, and Qt does it only when the first text is laid out. Done beside the creation of
// the QApplication instead, it is ready by then. Regular Tahoma joins fontconfig's own list
// of the program's fonts, so Qt finds it with the system's faces instead of reading the
// whole file into memory as QFontDatabase::addApplicationFont does.
class FontConfigurationLoader {
public:
  FontConfigurationLoader(const FontConfigurationLoader&) = delete;
  FontConfigurationLoader& operator=(const FontConfigurationLoader&) = delete;
  ~FontConfigurationLoader() { finish(); }

  static FontConfigurationLoader& instance() {
    static FontConfigurationLoader loader;
    return loader;
  }

  void start(bool addRegularTahoma) {
    if (started_) return;
    started_ = true;
    const QByteArray tahoma = addRegularTahoma ? QByteArray(kRegularTahoma) : QByteArray();
    const int starter = runtime::currentProcessor();
    worker_ = std::thread([tahoma, starter] {
      runtime::keepOffProcessor(starter);
      loadConfiguration(tahoma);
    });
  }

  // False when start() was never called.
  bool finish() {
    if (worker_.joinable()) worker_.join();
    return started_;
  }

private:
  FontConfigurationLoader() = default;

  static void loadConfiguration(const QByteArray& fontFile) {
    FcInit();
    if (!fontFile.isEmpty() && QFile::exists(QFile::decodeName(fontFile)))
      FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(fontFile.constData()));
  }

  bool started_ = false;
  std::thread worker_;
};

// For a QApplication whose environment was not prepared (tests, benchmarks): Tahoma is
// registered with Qt itself, as its font list may already be read.
void registerRegularTahomaWithQt() {
  const QString path = QString::fromLatin1(kRegularTahoma);
  static const bool registered = QFile::exists(path) && QFontDatabase::addApplicationFont(path) >= 0;
  (void)registered;
}

QString siteHost() { return QUrl(QStringLiteral(VELMORA_SITE)).host(); }

}  // namespace

void prepareEnvironment(Pane pane) {
  runtime::keepSessionEnvironment();
  requireDisplay();
  // The programs keep nothing between runs, compiled shaders included.
  QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
  chooseWindowSystem();
  if (pane == Pane::Browser && ::geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  const bool configurationFindsTahoma = usePrivateFontConfiguration();
  FontConfigurationLoader::instance().start(!configurationFindsTahoma);
}

void setUpApplication(QApplication& application, const QString& title) {
  // Only the name is set: the display name follows it, and setting it as well would make
  // Qt append it to every window title that does not end with it.
  QApplication::setApplicationName(title);
  QApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION));
  QApplication::setOrganizationName(siteHost());
  const QIcon icon = widgets::familyIcon();
  if (!icon.isNull()) QApplication::setWindowIcon(icon);
  if (!FontConfigurationLoader::instance().finish()) registerRegularTahomaWithQt();
  application.setFont(fonts::tahoma());
  letEnterPressTheFocusedButton(application);
}

}  // namespace programstart
