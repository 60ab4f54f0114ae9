// What every program does at start: the environment before its QApplication exists (seen
// in a program of its own) and the one the programs it starts receive, and the
// application's names, icon and font after.
#include "ProgramStart.h"
#include "TestSupport.h"
#include "modAPI.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QIcon>
#include <QProcess>
#include <QWidget>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <map>
#include <ostream>
#include <utility>
#include <vector>

// Failure messages show strings as text.
void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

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

TEST(PrepareEnvironment, WithoutADisplayEndsWithOneClearLine) {
  const Prepared result = prepare("none", {QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY")});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.standardError,
            QStringLiteral("platform_test_helper: no X display: set DISPLAY, or run under xvfb-run -a "
                           "platform_test_helper\n"));
  EXPECT_TRUE(result.variables.empty());
  EXPECT_EQ(prepare("browser", {QStringLiteral("DISPLAY="), QStringLiteral("WAYLAND_DISPLAY")}).exitCode, 1)
      << "an empty DISPLAY";
}

// On an X display, XWayland's too, the program is an X11 client whatever the session asks
// for, but a headless platform; without one, a Wayland client.
TEST(PrepareEnvironment, MakesTheProgramAnX11ClientWhereverThereIsAnXDisplay) {
  struct Case {
    QStringList changes;
    const char* platform;
  };
  const Case cases[] = {
      {{QStringLiteral("QT_QPA_PLATFORM")}, "xcb"},
      {{QStringLiteral("QT_QPA_PLATFORM=wayland"), QStringLiteral("WAYLAND_DISPLAY=wayland-0")}, "xcb"},
      {{QStringLiteral("QT_QPA_PLATFORM=wayland;xcb")}, "xcb"},
      {{QStringLiteral("QT_QPA_PLATFORM=offscreen")}, "offscreen"},
      {{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY=wayland-0")},
       "wayland"},
      {{QStringLiteral("QT_QPA_PLATFORM=wayland-egl"), QStringLiteral("DISPLAY"),
        QStringLiteral("WAYLAND_DISPLAY=wayland-0")},
       "wayland-egl"},
  };
  for (const Case& one : cases) {
    SCOPED_TRACE(one.changes.join(QLatin1Char(' ')).toStdString());
    const Prepared result = prepare("none", one.changes);
    EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    EXPECT_EQ(result.variables.at(QStringLiteral("QT_QPA_PLATFORM")), QString::fromLatin1(one.platform));
  }
}

TEST(PrepareEnvironment, OnlyABrowserProgramLosesItsSandboxAndOnlyAsRoot) {
  const QStringList changes{QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX")};
  EXPECT_EQ(prepare("none", changes).variables[QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX")], QStringLiteral("(unset)"));
  EXPECT_EQ(prepare("browser", changes).variables[QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX")],
            ::geteuid() == 0 ? QStringLiteral("1") : QStringLiteral("(unset)"));
}

// The programs a program of the family starts get the environment the session gave it: none
// of the settings it made for itself, nor the desktop's start token that it used up; the
// session's own choice of platform (a Wayland desktop's, where the program itself runs on
// X11) as the session made it.
TEST(StartedPrograms, ReceiveTheSessionsEnvironmentAndNoneOfTheProgramsOwnSettings) {
  struct Session {
    QString platform;           // the change to our environment
    QByteArray startedPlatform;  // the entry each started program gets, if any
  };
  const Session sessions[] = {
      {QStringLiteral("QT_QPA_PLATFORM"), {}},
      {QStringLiteral("QT_QPA_PLATFORM=wayland"), QByteArrayLiteral("QT_QPA_PLATFORM=wayland")},
  };
  for (const Session& session : sessions) {
    SCOPED_TRACE(session.platform.toStdString());
    const testsupport::PrivateTempFolder tmp;
    const testsupport::RecordingStandIn browser(QStringLiteral("xdg-open"));
    const testsupport::RecordingStandIn editor(QStringLiteral("notepad.exe"));
    const QString tool =
        testsupport::copyProgramToTemporaryFolder(QStringLiteral(PLATFORM_TEST_HELPER), QStringLiteral("203.EXE"));
    ASSERT_FALSE(tool.isEmpty());
    const QString record = tmp.path() + QStringLiteral("tool-start.txt");
    const QByteArray mark = "VELMORA_SESSION_MARK=from the session";
    QProcess program;
    runHelper(program, "start", QFile::encodeName(tool).constData(),
              {session.platform, QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("FONTCONFIG_FILE"),
               QStringLiteral("DESKTOP_STARTUP_ID=velmora-test-token"), QString::fromLatin1(mark),
               QStringLiteral("VELMORA_TEST_RECORD=") + record});
    ASSERT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();

    const auto toolEnvironment = [&] { return testsupport::readFileBytes(record).split('\n').mid(1); };
    const std::vector<std::pair<const char*, std::function<QByteArrayList()>>> started = {
        {"browser", [&] { return browser.lastEnvironment(); }},
        {"text editor", [&] { return editor.lastEnvironment(); }},
        {"tool", toolEnvironment},
    };
    for (const auto& [what, environmentOf] : started) {
      SCOPED_TRACE(what);
      const std::function<QByteArrayList()> environment = environmentOf;  // clang captures no binding
      ASSERT_TRUE(testsupport::waitUntil([&] { return environment().contains(mark); }));
      const QByteArrayList entries = environment();
      const auto entriesOf = [&](const QByteArray& name) {
        return std::count_if(entries.begin(), entries.end(),
                             [&](const QByteArray& entry) { return entry.startsWith(name + '='); });
      };
      for (const QByteArray& name : {QByteArrayLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QByteArrayLiteral("FONTCONFIG_FILE"),
                                     QByteArrayLiteral("DESKTOP_STARTUP_ID")})
        EXPECT_EQ(entriesOf(name), 0) << name.constData();
      if (session.startedPlatform.isEmpty()) {
        EXPECT_EQ(entriesOf("QT_QPA_PLATFORM"), 0);
      } else {
        EXPECT_EQ(entriesOf("QT_QPA_PLATFORM"), 1);
        EXPECT_TRUE(entries.contains(session.startedPlatform));
      }
    }
  }
}

// Programs with and without a browser pane find the same faces: Tahoma is the wine fonts'
// regular face and nothing else, and bold Tahoma the family's bold face, also for a
// program whose system configuration brings a Tahoma of its own.
TEST(PrepareEnvironment, EveryProgramFindsTheFamilysFacesThroughAPrivateFontConfiguration) {
  if (!QFileInfo::exists(kWineFonts)) GTEST_SKIP() << "the wine fonts are not installed";
  testsupport::PrivateTempFolder tmp;
  const QString configuration = tmp.path() + QStringLiteral("velmora-fonts.conf");
  const QStringList changes{QStringLiteral("FONTCONFIG_FILE"), QStringLiteral("TMPDIR=") + tmp.path()};

  for (const char* pane : {"none", "browser"}) {
    EXPECT_EQ(prepare(pane, changes).variables[QStringLiteral("FONTCONFIG_FILE")], configuration) << pane;
  }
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
  prepare("none", changes);
  EXPECT_EQ(inodeOf(configuration), first) << "a file that already holds the configuration stays as it is";

  testsupport::writeFileBytes(configuration, QByteArray(4000, ' ') + "<fontconfig></fontconfig>");
  prepare("none", changes);
  EXPECT_EQ(fontFileFor(configuration), kWineFonts) << "another file is replaced, with no old tail";

  for (const char* pane : {"none", "browser"}) {
    const Prepared preset = prepare(pane, {QStringLiteral("FONTCONFIG_FILE=/etc/fonts/fonts.conf")});
    EXPECT_EQ(preset.variables.at(QStringLiteral("FONTCONFIG_FILE")), QStringLiteral("/etc/fonts/fonts.conf")) << pane;
  }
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
  EXPECT_EQ(QApplication::organizationName(), QStringLiteral("www.example.com"));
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
