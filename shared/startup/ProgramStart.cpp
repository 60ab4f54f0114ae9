// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// What every program of the family does before and after its QApplication exists.
#include "ProgramStart.h"

#include "EnterPressesButtons.h"
#include "FontConfiguration.h"
#include "Fonts.h"
#include "Icons.h"
#include "RuntimeServices.h"
#include "ScreenReaderTree.h"
#include "Site.h"
#include "StartFailures.h"

#include <QApplication>
#include <QFile>
#include <QLoggingCategory>

#include <cstdlib>
#include <cstring>
#include <string>

namespace programstart {

namespace {

bool isSetAndNotEmpty(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

void requireDisplay() {
  if (isSetAndNotEmpty("DISPLAY") || isSetAndNotEmpty("WAYLAND_DISPLAY")) return;
  endStart("no X display: set DISPLAY, or run under xvfb-run -a %s", programName());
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
    endStart("cannot open the Wayland display \"%s\": check WAYLAND_DISPLAY and XDG_RUNTIME_DIR",
             runtime::waylandDisplayName().c_str());
  }
  if (platform != nullptr && *platform != '\0' && std::strncmp(platform, "xcb", 3) != 0) return;
  if (runtime::displayCanBeOpened()) return;
  endStart("cannot open the X display \"%s\": check DISPLAY and the display's access rights", std::getenv("DISPLAY"));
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

// The notices the engine gives as warnings of its own at every start on a machine without a
// graphics driver for it (a virtual display, say): its probe of the graphics processor finds
// no Vulkan driver, and the processor's details stay empty with the engine's own graphics
// off, as the pane has them. They tell a user nothing and change nothing. Workaround: they
// are left out of the program's messages.
bool isEnginesGraphicsNotice(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtWarningMsg || context.category == nullptr || std::strcmp(context.category, "default") != 0)
    return false;
  return message.startsWith(QLatin1String("Failed to create Vulkan instance: ")) ||
         message == QLatin1String("Failed to create platform Vulkan instance") ||
         message == QLatin1String("GPUInfo not initialized on GpuInfoUpdate");
}

QtMessageHandler passedOn = nullptr;
void passOnAllButEnginesGraphicsNotices(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (isEnginesGraphicsNotice(type, context, message)) return;
  if (passedOn != nullptr) passedOn(type, context, message);
}

void leaveOutTheEnginesGraphicsNoticesOnce() {
  static const bool installed = [] {
    passedOn = qInstallMessageHandler(passOnAllButEnginesGraphicsNotices);
    return true;
  }();
  (void)installed;
}

// The browser engine's start-up reports tell a user nothing: Qt's list of the settings the
// engine starts with, the engine's log of the graphics it finds (under a virtual display
// or without a GPU, errors that it works round), and the notice that it runs without its
// sandbox, which it refuses to run with as root. The engine logs only fatal errors, Qt's
// report stays off (a debug message from Qt 6.8 on, an informational one before), and the
// sandbox is switched off by the engine's own switch, which is not announced. The user's own
// QTWEBENGINE_CHROMIUM_FLAGS (the later of two equal switches wins) and QT_LOGGING_RULES
// come after these and can bring any of it back; with either of them set, the engine's
// graphics notices are passed on too.
void keepBrowserEngineQuiet() {
  QByteArray switches = "--log-level=3";
  // Workaround: the engine refuses to run as root with its sandbox.
  if (runtime::runsAsSuperuser()) switches += " --no-sandbox";
  const QByteArray usersSwitches = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
  if (!usersSwitches.isEmpty()) switches += ' ' + usersSwitches;
  const bool usersRules = qEnvironmentVariableIsSet("QT_LOGGING_RULES");
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS", switches);
  QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false\nqt.webenginecontext.debug=false"));
  if (usersSwitches.isEmpty() && !usersRules) leaveOutTheEnginesGraphicsNoticesOnce();
}

// The engine keeps its shared memory in /dev/shm and ends the program, at its first page, when
// it cannot make a file there (a chroot or container without it, or with it read-only): there
// it keeps it in the temporary folder instead, by its own switch. Where /dev/shm takes files
// the engine is left as it is: the temporary folder may lie on a disk.
void keepEngineSharedMemoryWhereItCanBe() {
  if (runtime::folderTakesNewFiles(QStringLiteral("/dev/shm"))) return;
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-dev-shm-usage " + qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"));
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
  if (pane == Pane::Browser) {
    keepBrowserEngineQuiet();
    keepEngineSharedMemoryWhereItCanBe();
  }
  startReadingFontConfiguration(pane, temporaryFolder);
}

void setUpApplication(QApplication& application, const QString& title) {
  // The toolkit has its own connection to the display now.
  runtime::releaseDisplayCheck();
  // Workaround: only the name is set. The display name follows it, and setting it as well
  // would make Qt append it to every window title that does not end with it.
  QApplication::setApplicationName(title);
  QApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION));
  QApplication::setOrganizationName(site::host());
  const QIcon icon = widgets::familyIcon();
  if (!icon.isNull()) QApplication::setWindowIcon(icon);
  finishReadingFontConfiguration();
  application.setFont(fonts::tahoma());
  letEnterPressTheFocusedButton(application);
  widgets::showScreenReadersOnlyWhatIsShown();
  runtime::keepCopiedTextAfterClosing();
}

}  // namespace programstart
