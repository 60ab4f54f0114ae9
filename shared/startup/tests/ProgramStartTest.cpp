// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// What every program does at start: the environment before its QApplication exists (seen
// in a program of its own) and the one the programs it starts receive, and the
// application's names, icon and font after.
#include "ProgramStart.h"
#include "RuntimeServices.h"
#include "TestSupport.h"
#include "modAPI.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QIcon>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

const QString kWineFonts = QStringLiteral("/usr/share/wine/fonts/tahoma.ttf");
const QString kBoldFace = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf");

struct Prepared {
  int exitCode = -1;
  std::map<QString, QString> variables;
  QString standardError;
};

// Runs the helper's `command` for `pane`, with `changes` made to our environment ("NAME"
// alone unsets NAME).
void runHelper(QProcess& program, const char* command, const char* pane, const QStringList& changes) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const QString& change : changes) {
    const qsizetype equals = change.indexOf(QLatin1Char('='));
    if (equals < 0) environment.remove(change);
    else environment.insert(change.left(equals), change.mid(equals + 1));
  }
  program.setProcessEnvironment(environment);
  program.start(QStringLiteral(PLATFORM_TEST_HELPER), {QString::fromLatin1(command), QString::fromLatin1(pane)});
  EXPECT_TRUE(program.waitForFinished(20000));
}

// Runs a program that prepares its environment for `pane`.
Prepared prepare(const char* pane, const QStringList& changes = {}) {
  QProcess program;
  runHelper(program, "prepare", pane, changes);
  Prepared result;
  result.exitCode = program.exitCode();
  result.standardError = QString::fromLocal8Bit(program.readAllStandardError());
  for (const QByteArray& line : program.readAllStandardOutput().split('\n')) {
    const qsizetype equals = line.indexOf('=');
    if (equals > 0) result.variables[QString::fromLatin1(line.left(equals))] = QString::fromLocal8Bit(line.mid(equals + 1));
  }
  return result;
}

struct LetterA {
  QString family;
  double advance = 0;
  double width = 0;  // of the glyph's outline
  std::map<int, double> ink;  // of a label's text, by device pixel ratio
};

struct StartedProgram {
  int imagePlugins = -1;  // image format plugins loaded by the set-up
  std::map<QString, LetterA> letters;  // "regular" and "bold"
};

// What a program started for `pane` has loaded, and how it draws the letter A in the usual
// font and in its bold.
StartedProgram startProgram(const char* pane, const QStringList& changes) {
  QProcess program;
  runHelper(program, "fonts", pane, changes);
  StartedProgram started;
  for (const QString& line : QString::fromUtf8(program.readAllStandardOutput()).split(QLatin1Char('\n'))) {
    if (line.startsWith(QStringLiteral("image-plugins="))) started.imagePlugins = line.section(QLatin1Char('='), 1).toInt();
    // The family comes last: its name may hold spaces.
    const QStringList fields = line.section(QStringLiteral(" family="), 0, 0).split(QLatin1Char(' '));
    if (fields.size() != 5 || !line.contains(QStringLiteral(" family="))) continue;
    LetterA& letter = started.letters[fields[0]];
    letter.advance = fields[1].section(QLatin1Char('='), 1).toDouble();
    letter.width = fields[2].section(QLatin1Char('='), 1).toDouble();
    letter.ink[1] = fields[3].section(QLatin1Char('='), 1).toDouble();
    letter.ink[2] = fields[4].section(QLatin1Char('='), 1).toDouble();
    letter.family = line.section(QStringLiteral(" family="), 1);
  }
  return started;
}

QString fontFileFor(const QString& configuration, const QString& pattern = QStringLiteral("Tahoma")) {
  QProcess match;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("FONTCONFIG_FILE"), configuration);
  match.setProcessEnvironment(environment);
  match.start(QStringLiteral("fc-match"), {QStringLiteral("--format=%{file}"), pattern});
  if (!match.waitForFinished(20000)) return {};
  return QString::fromLocal8Bit(match.readAllStandardOutput());
}

ino_t inodeOf(const QString& path) {
  struct stat status {};
  return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

// Neither display named, or an empty DISPLAY, which names none.
TEST(PrepareEnvironment, WithoutADisplayEndsWithOneClearLine) {
  struct Case {
    const char* name;
    const char* pane;
    QStringList environment;
  };
  const Case cases[] = {
      {"no display", "none", {QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY")}},
      {"an empty DISPLAY", "browser", {QStringLiteral("DISPLAY="), QStringLiteral("WAYLAND_DISPLAY")}},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    const Prepared result = prepare(testCase.pane, testCase.environment);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.standardError,
              QStringLiteral("platform_test_helper: no X display: set DISPLAY, or run under xvfb-run -a "
                             "platform_test_helper\n"));
    EXPECT_TRUE(result.variables.empty());
  }
}

// The program's own process gets its checked folders: TMPDIR without its final "/", and a
// private run-time folder in place of one that is not.
TEST(PrepareEnvironment, GivesTheProgramItsCheckedFolders) {
  const testsupport::PrivateTempFolder tmp;
  const QString folder = tmp.path().chopped(1);
  const Prepared result =
      prepare("none", {QStringLiteral("TMPDIR=") + tmp.path(), QStringLiteral("XDG_RUNTIME_DIR=/nonexistent-runtime")});
  EXPECT_EQ(result.variables.at(QStringLiteral("TMPDIR")), folder);
  EXPECT_EQ(result.variables.at(QStringLiteral("XDG_RUNTIME_DIR")), folder + QStringLiteral("/runtime"));
  EXPECT_EQ(QFileInfo(folder + QStringLiteral("/runtime")).permissions(),
            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
}

// A listening socket for the programs to find: "wayland-test" (a Wayland display's) or another
// name, in a private folder (of mode 0700, or `folderMode`), which a test gives as
// XDG_RUNTIME_DIR.
class ListeningSocket {
public:
  explicit ListeningSocket(const char* name = "wayland-test", mode_t folderMode = 0700)
      : path_(folder_.path() + QString::fromLatin1(name)), listening_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray bytes = QFile::encodeName(path_);
    std::memcpy(address.sun_path, bytes.constData(), static_cast<std::size_t>(bytes.size()) + 1);
    if (listening_ < 0 || ::bind(listening_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listening_, 8) != 0 || ::chmod(QFile::encodeName(folder()).constData(), folderMode) != 0)
      throw std::runtime_error("cannot listen on a socket");
  }
  ~ListeningSocket() { ::close(listening_); }
  ListeningSocket(const ListeningSocket&) = delete;
  ListeningSocket& operator=(const ListeningSocket&) = delete;

  QString folder() const { return folder_.path().chopped(1); }
  const QString& path() const { return path_; }

private:
  testsupport::PrivateTempFolder folder_;
  QString path_;
  int listening_;
};

// On an X display, XWayland's too, the program is an X11 client whatever the session asks
// for, but a headless platform; without one, a Wayland client, on the display named by its
// whole path, which stays found when the program's own run-time folder replaces the session's.
TEST(PrepareEnvironment, MakesTheProgramAnX11ClientWhereverThereIsAnXDisplay) {
  const ListeningSocket wayland;
  const QString session = QStringLiteral("XDG_RUNTIME_DIR=") + wayland.folder();
  const QString named = QStringLiteral("WAYLAND_DISPLAY=wayland-test");
  struct Case {
    QStringList changes;
    const char* platform;
    QString waylandDisplay;
  };
  const Case cases[] = {
      {{QStringLiteral("QT_QPA_PLATFORM")}, "xcb", {}},
      {{QStringLiteral("QT_QPA_PLATFORM=wayland"), named, session}, "xcb", QStringLiteral("wayland-test")},
      {{QStringLiteral("QT_QPA_PLATFORM=wayland;xcb")}, "xcb", {}},
      {{QStringLiteral("QT_QPA_PLATFORM=offscreen")}, "offscreen", {}},
      {{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("DISPLAY"), named, session}, "wayland", wayland.path()},
      {{QStringLiteral("QT_QPA_PLATFORM=wayland-egl"), QStringLiteral("DISPLAY"), named, session},
       "wayland-egl", wayland.path()},
      {{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY=") + wayland.path(),
        QStringLiteral("XDG_RUNTIME_DIR=/nonexistent-runtime")},
       "wayland", wayland.path()},
  };
  for (const Case& one : cases) {
    SCOPED_TRACE(one.changes.join(QLatin1Char(' ')).toStdString());
    const Prepared result = prepare("none", one.changes);
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    EXPECT_EQ(result.variables.at(QStringLiteral("QT_QPA_PLATFORM")), QString::fromLatin1(one.platform));
    if (!one.waylandDisplay.isEmpty()) {
      EXPECT_EQ(result.variables.at(QStringLiteral("WAYLAND_DISPLAY")), one.waylandDisplay);
    }
  }
}

// A session without X whose Wayland display does not answer: one line and status 1, not the
// toolkit's abort.
TEST(PrepareEnvironment, AWaylandDisplayThatCannotBeReachedEndsWithOneClearLine) {
  const testsupport::PrivateTempFolder empty;
  const Prepared result = prepare("none", {QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("DISPLAY"),
                                           QStringLiteral("WAYLAND_DISPLAY=wayland-test"),
                                           QStringLiteral("XDG_RUNTIME_DIR=") + empty.path().chopped(1)});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.standardError, QStringLiteral("platform_test_helper: cannot open the Wayland display \"wayland-test\": "
                                                 "check WAYLAND_DISPLAY and XDG_RUNTIME_DIR\n"));
}

// The program uses the session's message bus, the one its address names or else the user's
// bus in the session's run-time folder (also where the program's own run-time folder takes that
// one's place), and where the session has none an address that no bus library connects to, so
// that none starts a bus of its own.
TEST(PrepareEnvironment, UsesTheSessionsBusOrNone) {
  const ListeningSocket privateBus("bus");
  const ListeningSocket sharedBus("bus", 0755);  // a run-time folder the program replaces
  const testsupport::PrivateTempFolder noBus;
  const QString address = QStringLiteral("DBUS_SESSION_BUS_ADDRESS");
  struct Case {
    QStringList changes;
    QString expected;
  };
  const Case cases[] = {
      {{address + QStringLiteral("=unix:path=/given/bus"), QStringLiteral("XDG_RUNTIME_DIR=") + privateBus.folder()},
       QStringLiteral("unix:path=/given/bus")},
      {{address, QStringLiteral("XDG_RUNTIME_DIR=") + privateBus.folder()}, QStringLiteral("unix:path=") + privateBus.path()},
      {{address + QLatin1Char('='), QStringLiteral("XDG_RUNTIME_DIR=") + sharedBus.folder()},
       QStringLiteral("unix:path=") + sharedBus.path()},
      {{address, QStringLiteral("XDG_RUNTIME_DIR=") + noBus.path().chopped(1)}, QStringLiteral("disabled:")},
      {{address, QStringLiteral("XDG_RUNTIME_DIR")}, QStringLiteral("disabled:")},
  };
  for (const Case& one : cases) {
    SCOPED_TRACE(one.changes.join(QLatin1Char(' ')).toStdString());
    const Prepared result = prepare("browser", one.changes);
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    EXPECT_EQ(result.variables.at(address), one.expected);
  }
}

// The browser engine keeps to fatal errors and, as root only, runs without its sandbox; the
// switches a user gives come after the program's own, so that the user's win.
TEST(PrepareEnvironment, OnlyABrowserProgramGivesItsEngineSwitchesAndLosesItsSandboxOnlyAsRoot) {
  const QString flags = QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS");
  const QString own = ::geteuid() == 0 ? QStringLiteral("--log-level=3 --no-sandbox") : QStringLiteral("--log-level=3");
  EXPECT_EQ(prepare("none", {flags}).variables[flags], QStringLiteral("(unset)"));
  EXPECT_EQ(prepare("browser", {flags}).variables[flags], own);
  EXPECT_EQ(prepare("browser", {flags + QStringLiteral("=--log-level=0")}).variables[flags],
            own + QStringLiteral(" --log-level=0"));
}

// The engine's warnings that it found no graphics driver for itself are left out of a
// browser program's stderr, unless the user asks Qt or the engine for messages of their
// own; every other warning, and those of a program without a pane, pass.
TEST(PrepareEnvironment, TheEnginesGraphicsNoticesAreLeftOutUnlessTheUserAsksForMessages) {
  const QString notices = QStringLiteral(
      "Failed to create Vulkan instance: -9\nFailed to create platform Vulkan instance\n"
      "GPUInfo not initialized on GpuInfoUpdate\n");
  const QString other = QStringLiteral("Some other warning\n");
  struct Case {
    const char* what;
    const char* pane;
    QStringList changes;
    QString said;
  };
  const Case cases[] = {
      {"browser", "browser", {QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS")}, other},
      {"no pane", "none", {QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS")},
       notices + other},
      {"user's logging rules", "browser",
       {QStringLiteral("QT_LOGGING_RULES=qt.webenginecontext=true"), QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS")},
       notices + other},
      {"user's engine switches", "browser",
       {QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS=--log-level=0")},
       notices + other},
  };
  for (const Case& one : cases) {
    SCOPED_TRACE(one.what);
    QProcess program;
    runHelper(program, "warn", one.pane, one.changes + QStringList{QStringLiteral("QT_MESSAGE_PATTERN")});
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(QString::fromLocal8Bit(program.readAllStandardError()), one.said);
  }
}

// A program of the family that starts a program each way (the browser, the text editor and
// a tool from its program file), each a recording stand-in.
class StartedProgramsTest : public ::testing::Test {
protected:
  using Record = std::function<QByteArray()>;

  // Runs the starting program with `changes` made to our environment (as runHelper takes
  // them), after `beforeStart` in its process; true when it started all three.
  bool startEachWay(QStringList changes, const std::function<void()>& beforeStart = {}) {
    QProcess program;
    if (beforeStart) program.setChildProcessModifier(beforeStart);
    changes << QStringLiteral("VELMORA_TEST_RECORD=") + record_;
    runHelper(program, "start", QFile::encodeName(tool_).constData(), changes);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    return program.exitCode() == 0;
  }

  struct Started {
    const char* what;
    std::function<QByteArrayList()> environment;
    std::function<testsupport::Inheritance()> inheritance;
  };
  std::vector<Started> started() const {
    return {
        {"browser", [this] { return browser_.lastEnvironment(); }, [this] { return browser_.lastInheritance(); }},
        {"text editor", [this] { return editor_.lastEnvironment(); }, [this] { return editor_.lastInheritance(); }},
        {"tool", [this] { return testsupport::readFileBytes(record_).split('\n').mid(1); },
         [this] { return testsupport::readInheritance(record_); }},
    };
  }

  const testsupport::PrivateTempFolder tmp_;
  const testsupport::RecordingStandIn browser_{QStringLiteral("xdg-open")};
  const testsupport::RecordingStandIn editor_{QStringLiteral("notepad.exe")};
  const QString tool_ =
      testsupport::copyProgramToTemporaryFolder(QStringLiteral(PLATFORM_TEST_HELPER), QStringLiteral("203.EXE"));
  const QString record_ = tmp_.path() + QStringLiteral("tool-start.txt");
};

// A program that ends right after starting others ends cleanly, whenever they end: the
// threads that wait for their ends may still be at work while it ends. Many at once, each
// starting a tool that ends at once, so that some of the programs started end while the one
// that started them ends.
TEST_F(StartedProgramsTest, AProgramThatEndsRightAfterStartingOthersEndsCleanly) {
  const QString tool = tmp_.path() + QStringLiteral("ends-at-once.EXE");
  runtime::writeRawBytes(tool, "#!/bin/sh\nexit 0\n");
  constexpr int kStarters = 32;
  std::vector<std::unique_ptr<QProcess>> starters;
  for (int index = 0; index < kStarters; ++index) {
    starters.push_back(std::make_unique<QProcess>());
    starters.back()->start(QStringLiteral(PLATFORM_TEST_HELPER), {QStringLiteral("start"), tool});
  }
  for (const std::unique_ptr<QProcess>& starter : starters) {
    ASSERT_TRUE(starter->waitForFinished(60000));
    EXPECT_EQ(starter->exitStatus(), QProcess::NormalExit) << starter->readAllStandardError().toStdString();
    EXPECT_EQ(starter->exitCode(), 0) << starter->readAllStandardError().toStdString();
  }
}

// The programs a program of the family starts get the environment the session gave it: none
// of the settings it made for itself, nor the desktop's start token that it used up.
TEST_F(StartedProgramsTest, ReceiveTheSessionsEnvironmentAndNoneOfTheProgramsOwnSettings) {
  ASSERT_FALSE(tool_.isEmpty());
  const QByteArray mark = "VELMORA_SESSION_MARK=from the session";
  ASSERT_TRUE(startEachWay({QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"),
                            QStringLiteral("FONTCONFIG_FILE"), QStringLiteral("DESKTOP_STARTUP_ID=velmora-test-token"),
                            QStringLiteral("XDG_CACHE_HOME"), QStringLiteral("MESA_SHADER_CACHE_DISABLE"),
                            QString::fromLatin1(mark), QStringLiteral("TMPDIR=") + tmp_.path(),
                            QStringLiteral("XDG_RUNTIME_DIR=/nonexistent-runtime"),
                            QStringLiteral("DBUS_SESSION_BUS_ADDRESS")}));
  for (const Started& program : started()) {
    SCOPED_TRACE(program.what);
    ASSERT_TRUE(testsupport::waitUntil([&] { return program.environment().contains(mark); }));
    // The program itself uses its checked folders; what it starts keeps the session's.
    EXPECT_TRUE(program.environment().contains("TMPDIR=" + QFile::encodeName(tmp_.path())));
    EXPECT_TRUE(program.environment().contains("XDG_RUNTIME_DIR=/nonexistent-runtime"));
    for (const QByteArray& name : {QByteArrayLiteral("QT_QPA_PLATFORM"), QByteArrayLiteral("QTWEBENGINE_CHROMIUM_FLAGS"),
                                   QByteArrayLiteral("FONTCONFIG_FILE"), QByteArrayLiteral("DESKTOP_STARTUP_ID"),
                                   QByteArrayLiteral("XDG_CACHE_HOME"), QByteArrayLiteral("MESA_SHADER_CACHE_DISABLE"),
                                   QByteArrayLiteral("DBUS_SESSION_BUS_ADDRESS")}) {
      const QByteArrayList entries = program.environment();
      EXPECT_FALSE(std::any_of(entries.begin(), entries.end(),
                               [&](const QByteArray& entry) { return entry.startsWith(name + '='); }))
          << name.constData();
    }
  }
}

// A starting program that was itself started with SIGINT ignored (in the background of a
// shell), that blocks signals and holds descriptors that are not close-on-exec (as the
// browser engine's are): what it starts holds standard input, output and error only, every
// signal at its default action and none blocked.
TEST_F(StartedProgramsTest, HoldOnlyTheStandardDescriptorsAndNoSignalSettingsOfTheStarter) {
  ASSERT_FALSE(tool_.isEmpty());
  ASSERT_TRUE(startEachWay({}, [] {
    ::signal(SIGINT, SIG_IGN);
    ::signal(SIGHUP, SIG_IGN);
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGUSR1);
    sigaddset(&blocked, SIGTERM);
    ::sigprocmask(SIG_BLOCK, &blocked, nullptr);
    int ends[2];
    if (::pipe(ends) == 0) ::dup2(ends[0], 40);
    const int open = ::open("/dev/null", O_RDONLY);
    if (open >= 0) ::dup2(open, 5);
  }));
  const QByteArray none = "0000000000000000";
  for (const Started& program : started()) {
    SCOPED_TRACE(program.what);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !program.inheritance().descriptors.isEmpty(); }));
    const testsupport::Inheritance inherited = program.inheritance();
    EXPECT_EQ(inherited.descriptors, (QList<int>{0, 1, 2}));
    EXPECT_EQ(inherited.blockedSignals, none);
    EXPECT_EQ(inherited.ignoredSignals, none);
  }
}

// A program that runs on X11 for itself, on a Wayland desktop, leaves the session's choice of
// platform to the programs it starts.
TEST_F(StartedProgramsTest, KeepTheSessionsPlatform) {
  ASSERT_FALSE(tool_.isEmpty());
  ASSERT_TRUE(startEachWay({QStringLiteral("QT_QPA_PLATFORM=wayland")}));
  for (const Started& program : started()) {
    SCOPED_TRACE(program.what);
    EXPECT_TRUE(testsupport::waitUntil([&] { return program.environment().contains("QT_QPA_PLATFORM=wayland"); }));
  }
}

// A program with a browser pane writes the private font configuration to a file for the
// engine's processes, which read it themselves: Tahoma is the wine fonts' regular face and
// nothing else, and bold Tahoma the family's bold face, also for a program whose system
// configuration brings a Tahoma of its own. A tool writes no file: its configuration is
// given to fontconfig from memory (SetUpApplication below shows it finds the same faces).
TEST(PrepareEnvironment, ABrowserProgramWritesThePrivateFontConfigurationAndAToolNoFile) {
  if (!QFileInfo::exists(kWineFonts)) GTEST_SKIP() << "the wine fonts are not installed";
  testsupport::PrivateTempFolder tmp;
  const QString configuration = tmp.path() + QStringLiteral("velmora-fonts.conf");
  const QStringList changes{QStringLiteral("FONTCONFIG_FILE"), QStringLiteral("TMPDIR=") + tmp.path()};

  EXPECT_EQ(prepare("none", changes).variables[QStringLiteral("FONTCONFIG_FILE")], QStringLiteral("(unset)"));
  EXPECT_FALSE(QFileInfo::exists(configuration)) << "a tool wrote a file";
  EXPECT_EQ(prepare("browser", changes).variables[QStringLiteral("FONTCONFIG_FILE")], configuration);
  EXPECT_EQ(fontFileFor(configuration), kWineFonts);
  EXPECT_EQ(fontFileFor(configuration, QStringLiteral("Tahoma:bold")), kBoldFace)
      << "not the wine fonts' bold file, whose outlines are the regular ones";
  EXPECT_EQ(fontFileFor(configuration, QStringLiteral("sans-serif:bold")),
            fontFileFor(QStringLiteral("/etc/fonts/fonts.conf"), QStringLiteral("sans-serif:bold")))
      << "other families keep the system's faces";

  // A system that brings another Tahoma (here the wine fonts' bold file, from a folder of
  // its own): the programs still find only the wine fonts' regular face.
  const QString otherFolder = tmp.path() + QStringLiteral("other-fonts");
  QDir().mkpath(otherFolder);
  QFile::copy(QStringLiteral("/usr/share/wine/fonts/tahomabd.ttf"), otherFolder + QStringLiteral("/tahoma-bold.ttf"));
  const QString withOther = tmp.path() + QStringLiteral("with-other.conf");
  testsupport::writeFileBytes(withOther, "<?xml version=\"1.0\"?>\n<fontconfig><include>" +
                                             QFile::encodeName(configuration) + "</include><dir>" +
                                             QFile::encodeName(otherFolder) + "</dir></fontconfig>\n");
  EXPECT_EQ(fontFileFor(withOther, QStringLiteral("Tahoma:weight=200:style=Bold")), kBoldFace);
  EXPECT_EQ(fontFileFor(withOther, QStringLiteral("Tahoma:style=Bold")), kWineFonts);

  const ino_t first = inodeOf(configuration);
  prepare("browser", changes);
  EXPECT_EQ(inodeOf(configuration), first) << "a file that already holds the configuration stays as it is";

  testsupport::writeFileBytes(configuration, QByteArray(4000, ' ') + "<fontconfig></fontconfig>");
  prepare("browser", changes);
  EXPECT_EQ(fontFileFor(configuration), kWineFonts) << "another file is replaced, with no old tail";

  for (const char* pane : {"none", "browser"}) {
    const Prepared preset = prepare(pane, {QStringLiteral("FONTCONFIG_FILE=/etc/fonts/fonts.conf")});
    EXPECT_EQ(preset.variables.at(QStringLiteral("FONTCONFIG_FILE")), QStringLiteral("/etc/fonts/fonts.conf")) << pane;
  }
}

// Programs of the family that start at once, each finding an older configuration file to
// replace (or one that another has just replaced), all start without a word and leave the
// file whole.
TEST(PrepareEnvironment, BrowserProgramsStartingAtOnceAllGetTheFontConfiguration) {
  if (!QFileInfo::exists(kWineFonts)) GTEST_SKIP() << "the wine fonts are not installed";
  testsupport::PrivateTempFolder tmp;
  const QString configuration = tmp.path() + QStringLiteral("velmora-fonts.conf");
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(QStringLiteral("FONTCONFIG_FILE"));
  environment.insert(QStringLiteral("TMPDIR"), tmp.path());
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    testsupport::writeFileBytes(configuration, QByteArray(4000, ' ') + "<fontconfig></fontconfig>");
    std::vector<std::unique_ptr<QProcess>> programs;
    for (int i = 0; i < 8; ++i) {
      programs.push_back(std::make_unique<QProcess>());
      programs.back()->setProcessEnvironment(environment);
      programs.back()->start(QStringLiteral(PLATFORM_TEST_HELPER), {QStringLiteral("prepare"), QStringLiteral("browser")});
    }
    for (const auto& program : programs) {
      ASSERT_TRUE(program->waitForFinished(20000));
      EXPECT_EQ(program->exitCode(), 0);
      EXPECT_EQ(program->readAllStandardError(), QByteArray());
      EXPECT_TRUE(program->readAllStandardOutput().contains("FONTCONFIG_FILE=" + QFile::encodeName(configuration) + '\n'));
    }
    EXPECT_EQ(fontFileFor(configuration), kWineFonts);
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("velmora-fonts.conf")})
        << "a new file left behind";
  }
}

// The toolkit's folders, as a program of the family sees them once its QApplication exists.
struct ToolkitFolders {
  QString temporary;
  QString runtime;
};

ToolkitFolders toolkitFoldersWith(const QStringList& changes) {
  QProcess program;
  runHelper(program, "fonts", "browser", changes);
  ToolkitFolders folders;
  for (const QByteArray& line : program.readAllStandardOutput().split('\n')) {
    if (line.startsWith("temp=")) folders.temporary = QFile::decodeName(line.mid(5));
    if (line.startsWith("runtime=")) folders.runtime = QFile::decodeName(line.mid(8));
  }
  return folders;
}

// What a folder given by its bytes holds.
QStringList entriesOf(const QByteArray& folder) {
  QStringList entries;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(folder.toStdString()), error))
    entries << QFile::decodeName(QByteArray::fromStdString(entry.path().filename().native()));
  if (error) entries << QStringLiteral("(cannot be read)");
  return entries;
}

// With TMPDIR naming a folder where the program may not write and no XDG_RUNTIME_DIR, neither
// the program's files nor the toolkit's (its run-time folder "runtime-<user>" among them) go
// anywhere but the private folder: the toolkit is shown only that. (Running as root, the
// program could write to any of these folders: they must stay empty because none is chosen.)
TEST(PrepareEnvironment, TheToolkitSeesOnlyThePrivateFolderWhateverTmpdirNames) {
  QTemporaryDir scratch;
  ASSERT_TRUE(scratch.isValid());
  const QByteArray base = QFile::encodeName(scratch.path());
  const bool root = ::geteuid() == 0;
  const uid_t other = testsupport::unusedUserId();
  // A folder of another user (as root; else our own) that anybody may write.
  const auto openFolderOfAnother = [&](const QByteArray& path) {
    EXPECT_EQ(::mkdir(path.constData(), 0700), 0) << path.constData();
    EXPECT_EQ(::chmod(path.constData(), 0777), 0);
    if (root) {
      EXPECT_EQ(::chown(path.constData(), other, other), 0);
    }
    return path;
  };
  const auto privateFolder = [](const QByteArray& path) {
    EXPECT_EQ(::mkdir(path.constData(), 0700), 0) << path.toHex().constData();
    return path;
  };

  struct Case {
    const char* what;
    QByteArray tmpdir;
    QByteArrayList keptEmpty;
  };
  std::vector<Case> cases;
  {
    const QByteArray notText = privateFolder(base + "/bad\xff\xfename");
    const QByteArray lookAlike = openFolderOfAnother(base + "/bad\xef\xbf\xbd\xef\xbf\xbdname");
    ASSERT_EQ(QFile::encodeName(QFile::decodeName(notText)), lookAlike) << "the lossy conversion";
    cases.push_back({"a name that is not text, beside its look-alike", notText, {notText, lookAlike}});
  }
  {
    const QByteArray theirs = openFolderOfAnother(base + "/theirs");
    const QByteArray link = base + "/link";
    ASSERT_EQ(::symlink(theirs.constData(), link.constData()), 0);
    cases.push_back({"a link to another user's folder", link, {theirs}});
  }
  {
    const QByteArray open = openFolderOfAnother(base + "/open");
    const QByteArray ours = privateFolder(open + "/t");
    cases.push_back({"our folder inside another user's open folder", ours, {ours}});
  }
  {
    QByteArray tooLong = base + "/long";
    while (tooLong.size() < 300) tooLong += "/a-long-folder-name";
    ASSERT_TRUE(QDir().mkpath(QFile::decodeName(tooLong)));
    cases.push_back({"longer than the programs' buffers", tooLong, {tooLong}});
  }

  const QString fallback = QStringLiteral("/tmp/velmora-%1").arg(::geteuid());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ToolkitFolders folders = toolkitFoldersWith(
        {QStringLiteral("TMPDIR=") + QFile::decodeName(c.tmpdir), QStringLiteral("XDG_RUNTIME_DIR"),
         QStringLiteral("FONTCONFIG_FILE")});
    EXPECT_EQ(folders.temporary, fallback);
    EXPECT_EQ(folders.runtime, fallback + QStringLiteral("/runtime"));
    for (const QByteArray& folder : c.keptEmpty) EXPECT_EQ(entriesOf(folder), QStringList{}) << folder.toHex().constData();
  }
  for (const QByteArray& open : {base + "/open", base + "/theirs", base + "/bad\xef\xbf\xbd\xef\xbf\xbdname"}) {
    EXPECT_EQ(entriesOf(open), open.endsWith("/open") ? QStringList{QStringLiteral("t")} : QStringList{}) << open.toHex().constData();
  }
  // Names that are not text are beyond QTemporaryDir.
  ::rmdir((base + "/bad\xff\xfename").constData());
}

// Qt asks every image format plugin about a format it reads itself unless told the format
// alone: the family icon is read without loading any plugin.
TEST(SetUpApplication, ReadsTheIconWithoutLoadingImagePlugins) {
  for (const char* pane : {"none", "browser"}) {
    testsupport::PrivateTempFolder tmp;
    EXPECT_EQ(startProgram(pane, {QStringLiteral("TMPDIR=") + tmp.path()}).imagePlugins, 0) << pane;
  }
}

// Bold text is drawn heavier than regular text at device pixel ratios 1 and 2: a regular
// face made bold is thickened at its own size only and comes out nearly regular at 2.
TEST(SetUpApplication, BoldTahomaIsABoldFaceAtEveryPixelRatio) {
  if (!QFileInfo::exists(kWineFonts)) GTEST_SKIP() << "the wine fonts are not installed";
  // Bold Arial-like faces carry about 1.5 times the ink of their regular text; a regular
  // face made bold reaches that at ratio 1 only.
  constexpr double kLeastInkRatio = 1.35;
  for (const char* pane : {"none", "browser"}) {
    testsupport::PrivateTempFolder tmp;
    StartedProgram started =
        startProgram(pane, {QStringLiteral("FONTCONFIG_FILE"), QStringLiteral("TMPDIR=") + tmp.path()});
    const LetterA regular = started.letters[QStringLiteral("regular")];
    const LetterA bold = started.letters[QStringLiteral("bold")];
    EXPECT_EQ(regular.family, QStringLiteral("Tahoma")) << pane;
    EXPECT_EQ(bold.family, QStringLiteral("DejaVu Sans Condensed")) << pane;
    EXPECT_GT(regular.width, 0) << pane;
    EXPECT_GT(bold.advance, regular.advance) << pane;
    EXPECT_GT(bold.width, regular.width + 1) << pane << ": a bold A is drawn heavier than a regular one";
    for (int ratio : {1, 2}) {
      ASSERT_GT(regular.ink.at(ratio), 0) << pane << " at ratio " << ratio;
      EXPECT_GT(bold.ink.at(ratio) / regular.ink.at(ratio), kLeastInkRatio) << pane << " at ratio " << ratio;
    }
  }
}

TEST(SetUpApplication, NamesVersionIconAndTheUsualFont) {
  programstart::setUpApplication(*qApp, QStringLiteral("Velmora"));
  EXPECT_EQ(QApplication::applicationName(), QStringLiteral("Velmora"));
  EXPECT_EQ(QApplication::applicationDisplayName(), QStringLiteral("Velmora"));
  EXPECT_EQ(QApplication::applicationVersion(), QStringLiteral(VELMORA_VERSION));
  // The host of the publisher's site the build was configured with (VELMORA_SITE).
  EXPECT_EQ(QApplication::organizationName(), QUrl(QStringLiteral(VELMORA_SITE)).host());
  EXPECT_FALSE(QApplication::organizationName().isEmpty());
  const QList<QSize> sizes = QApplication::windowIcon().availableSizes();
  for (int side : {16, 32, 48}) EXPECT_TRUE(sizes.contains(QSize(side, side))) << side;

  const QFont font = QApplication::font();
  EXPECT_DOUBLE_EQ(font.pointSizeF(), 8.25);
  EXPECT_EQ(font.styleHint(), QFont::SansSerif);
  if (QFileInfo::exists(kWineFonts)) {
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Tahoma"));
  }
}

TEST(SetUpApplication, WindowTitlesStayExactlyAsTheWindowsSetThem) {
  programstart::setUpApplication(*qApp, QStringLiteral("Velmora"));
  QWidget window;
  window.setWindowTitle(QStringLiteral("Sarnique"));
  window.show();
  EXPECT_TRUE(testsupport::waitUntil([&] { return modAPI::FindWindowA(nullptr, "Sarnique") == window.winId(); }))
      << "no program name may be added to a window's title";
}

}  // namespace
