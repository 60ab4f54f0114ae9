// What every program of the family does before and after its QApplication exists.
#include "ProgramStart.h"

#include "EnterPressesButtons.h"
#include "Fonts.h"
#include "Icons.h"
#include "RuntimeServices.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLoggingCategory>
#include <QUrl>

#include <fontconfig/fontconfig.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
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

// Nothing the program runs keeps files in the account's home: the graphics library's shader
// cache (which finds the home in the password database, whatever HOME says) is off, and
// the caches that fontconfig and others keep under XDG_CACHE_HOME, fonts outside the
// system's cached folders among them, go to the private temporary folder. Only for this
// process and what it runs itself: the programs it starts keep the session's values.
void keepNothingInTheHome(const QString& temporaryFolder) {
  qputenv("MESA_SHADER_CACHE_DISABLE", "true");
  qputenv("MESA_GLSL_CACHE_DISABLE", "true");
  if (!temporaryFolder.isEmpty()) qputenv("XDG_CACHE_HOME", QFile::encodeName(temporaryFolder + QStringLiteral("cache")));
}

// The toolkit ends a program whose display cannot be opened with an abort and a word on
// reinstalling it; the program says what is wrong instead. For X11, the platform the
// programs run on wherever there is an X display, and for Wayland, where there is none
// (chooseWindowSystem).
void requireReachableDisplay() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform != nullptr && std::strncmp(platform, "wayland", 7) == 0) {
    // Named by its whole path, the display stays found when the program's own run-time
    // folder takes the place of the session's (usePrivateTemporaryFolder).
    if (const std::string socket = runtime::reachableWaylandSocket(); !socket.empty()) {
      qputenv("WAYLAND_DISPLAY", QByteArray::fromStdString(socket));
      return;
    }
    std::fprintf(stderr, "%s: cannot open the Wayland display \"%s\": check WAYLAND_DISPLAY and XDG_RUNTIME_DIR\n",
                 program_invocation_short_name, runtime::waylandDisplayName().c_str());
    std::exit(1);
  }
  if (platform != nullptr && *platform != '\0' && std::strncmp(platform, "xcb", 3) != 0) return;
  if (runtime::displayCanBeOpened()) return;
  std::fprintf(stderr, "%s: cannot open the X display \"%s\": check DISPLAY and the display's access rights\n",
               program_invocation_short_name, std::getenv("DISPLAY"));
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

// How the program finds the family's faces.
enum class FontSource {
  System,          // the system's configuration (or FONTCONFIG_FILE's), with regular Tahoma added
  PrivateFile,     // the private configuration, in the file FONTCONFIG_FILE names
  PrivateInMemory  // the private configuration, given to fontconfig from memory
};

// Writes the configuration file unless it already holds it: a new file put in place of the
// older one in one step, so that another program of the family that reads it meanwhile finds
// the one or the other whole.
void writeFontConfiguration(const QString& path) {
  const QByteArray wanted = fontConfiguration();
  try {
    if (runtime::readOwnFile(path, wanted.size()) == wanted) return;
  } catch (const runtime::PlatformError&) {
    // Missing, or not a file of ours to read: replaced like any other.
  }
  runtime::replaceFile(path, wanted);
}

// The family's faces through a private font configuration: the Tahoma face of the wine
// fonts, which lie outside fontconfig's own folders, and the same faces whatever the
// system's configuration adds. A program with a browser pane writes it to a file for the
// engine's processes, which read fontconfig's configuration themselves; the tools need no
// file, as fontconfig takes the configuration from memory.
FontSource privateFontConfiguration(Pane pane, const QString& folder) {
  if (isSet("FONTCONFIG_FILE") || !QFileInfo(QString::fromLatin1(kWineFontFolder)).isDir()) return FontSource::System;
  if (pane == Pane::None) return FontSource::PrivateInMemory;
  if (folder.isEmpty()) return FontSource::System;
  const QString path = folder + QLatin1String(kFontConfigName);
  try {
    writeFontConfiguration(path);
    qputenv("FONTCONFIG_FILE", QFile::encodeName(path));
    return FontSource::PrivateFile;
  } catch (const runtime::PlatformError& error) {
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, error.what());
    return FontSource::System;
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

  void start(FontSource source) {
    if (started_) return;
    started_ = true;
    const int starter = runtime::currentProcessor();
    worker_ = std::thread([source, starter] {
      runtime::keepOffProcessor(starter);
      loadConfiguration(source);
    });
  }

  // False when start() was never called.
  bool finish() {
    if (worker_.joinable()) worker_.join();
    return started_;
  }

private:
  FontConfigurationLoader() = default;

  static void loadConfiguration(FontSource source) {
    if (source == FontSource::PrivateInMemory && useConfigurationFromMemory()) return;
    FcInit();
    if (source != FontSource::PrivateFile && QFile::exists(QString::fromLatin1(kRegularTahoma)))
      FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(kRegularTahoma));
  }

  // Makes the private configuration fontconfig's current one, before Qt first asks for it.
  static bool useConfigurationFromMemory() {
    FcConfig* config = FcConfigCreate();
    if (config == nullptr) return false;
    const QByteArray text = fontConfiguration();
    if (FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(text.constData()), FcTrue) &&
        FcConfigBuildFonts(config) && FcConfigSetCurrent(config))
      return true;
    FcConfigDestroy(config);
    return false;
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

// The browser engine's start-up reports tell a user nothing: Qt's list of the settings the
// engine starts with, the engine's log of the graphics it finds (under a virtual display
// or without a GPU, errors that it works round), and the notice that it runs without its
// sandbox, which it refuses to run with as root. The engine logs only fatal errors, Qt's
// report stays off, and the sandbox is switched off by the engine's own switch, which is not
// announced. The user's own QTWEBENGINE_CHROMIUM_FLAGS (the later of two equal switches
// wins) and QT_LOGGING_RULES come after these and can bring any of it back.
void keepBrowserEngineQuiet() {
  QByteArray switches = "--log-level=3";
  if (runtime::runsAsSuperuser()) switches += " --no-sandbox";
  const QByteArray usersSwitches = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
  if (!usersSwitches.isEmpty()) switches += ' ' + usersSwitches;
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS", switches);
  QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
}

}  // namespace

void prepareEnvironment(Pane pane) {
  runtime::keepSessionEnvironment();
  runtime::keepStartupId();
  requireDisplay();
  chooseWindowSystem();
  requireReachableDisplay();
  runtime::useTheSessionsBusOrNone();
  const QString temporaryFolder = runtime::usePrivateTemporaryFolder();
  keepNothingInTheHome(temporaryFolder);
  // The programs keep nothing between runs, compiled shaders included.
  QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
  if (pane == Pane::Browser) keepBrowserEngineQuiet();
  FontConfigurationLoader::instance().start(privateFontConfiguration(pane, temporaryFolder));
}

void setUpApplication(QApplication& application, const QString& title) {
  // The toolkit has its own connection to the display now.
  runtime::releaseDisplayCheck();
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
  runtime::keepCopiedTextAfterClosing();
}

}  // namespace programstart
