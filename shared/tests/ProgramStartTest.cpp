// What every program does at start: the environment before its QApplication exists (seen
// in a program of its own), and the application's names, icon and font after.
#include "ProgramStart.h"
#include "TestSupport.h"
#include "modAPI.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontInfo>
#include <QIcon>
#include <QProcess>
#include <QWidget>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <map>

namespace {

const QString kWineFonts = QStringLiteral("/usr/share/wine/fonts/tahoma.ttf");

struct Prepared {
  int exitCode = -1;
  std::map<QString, QString> variables;
  QString standardError;
};

// Runs a program that prepares its environment for `pane`, with `changes` made to ours
// ("NAME" alone unsets NAME).
Prepared prepare(const char* pane, const QStringList& changes = {}) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const QString& change : changes) {
    const qsizetype equals = change.indexOf(QLatin1Char('='));
    if (equals < 0) environment.remove(change);
    else environment.insert(change.left(equals), change.mid(equals + 1));
  }
  QProcess program;
  program.setProcessEnvironment(environment);
  program.start(QStringLiteral(PLATFORM_TEST_HELPER), {QStringLiteral("prepare"), QString::fromLatin1(pane)});
  EXPECT_TRUE(program.waitForFinished(10000));
  Prepared result;
  result.exitCode = program.exitCode();
  result.standardError = QString::fromLocal8Bit(program.readAllStandardError());
  for (const QByteArray& line : program.readAllStandardOutput().split('\n')) {
    const qsizetype equals = line.indexOf('=');
    if (equals > 0) result.variables[QString::fromLatin1(line.left(equals))] = QString::fromLocal8Bit(line.mid(equals + 1));
  }
  return result;
}

QString fontFileFor(const QString& configuration) {
  QProcess match;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("FONTCONFIG_FILE"), configuration);
  match.setProcessEnvironment(environment);
  match.start(QStringLiteral("fc-match"), {QStringLiteral("--format=%{file}"), QStringLiteral("Tahoma")});
  if (!match.waitForFinished(20000)) return {};
  return QString::fromLocal8Bit(match.readAllStandardOutput());
}

ino_t inodeOf(const QString& path) {
  struct stat status {};
  return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

TEST(PrepareEnvironment, WithoutADisplayEndsWithOneClearLine) {
  const Prepared result = prepare("none", {QStringLiteral("DISPLAY")});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.standardError,
            QStringLiteral("platform_test_helper: no X display: set DISPLAY, or run under xvfb-run -a "
                           "platform_test_helper\n"));
  EXPECT_TRUE(result.variables.empty());
  EXPECT_EQ(prepare("browser", {QStringLiteral("DISPLAY=")}).exitCode, 1) << "an empty DISPLAY";
}

TEST(PrepareEnvironment, MakesTheProgramAnX11ClientUnlessToldOtherwise) {
  EXPECT_EQ(prepare("none", {QStringLiteral("QT_QPA_PLATFORM")}).variables[QStringLiteral("QT_QPA_PLATFORM")],
            QStringLiteral("xcb"));
  EXPECT_EQ(prepare("none", {QStringLiteral("QT_QPA_PLATFORM=offscreen")}).variables[QStringLiteral("QT_QPA_PLATFORM")],
            QStringLiteral("offscreen"));
}

TEST(PrepareEnvironment, OnlyABrowserProgramLosesItsSandboxAndOnlyAsRoot) {
  const QStringList changes{QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("FONTCONFIG_FILE")};
  EXPECT_EQ(prepare("none", changes).variables[QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX")], QStringLiteral("(unset)"));
  EXPECT_EQ(prepare("none", changes).variables[QStringLiteral("FONTCONFIG_FILE")], QStringLiteral("(unset)"));
  EXPECT_EQ(prepare("browser", changes).variables[QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX")],
            ::geteuid() == 0 ? QStringLiteral("1") : QStringLiteral("(unset)"));
}

TEST(PrepareEnvironment, ABrowserProgramFindsTahomaThroughAPrivateFontConfiguration) {
  if (!QFileInfo::exists(kWineFonts)) GTEST_SKIP() << "the wine fonts are not installed";
  testsupport::PrivateTempFolder tmp;
  const QString configuration = tmp.path() + QStringLiteral("velmora-fonts.conf");
  const QStringList changes{QStringLiteral("FONTCONFIG_FILE"), QStringLiteral("TMPDIR=") + tmp.path()};

  EXPECT_EQ(prepare("browser", changes).variables[QStringLiteral("FONTCONFIG_FILE")], configuration);
  EXPECT_EQ(fontFileFor(configuration), kWineFonts);

  const ino_t first = inodeOf(configuration);
  prepare("browser", changes);
  EXPECT_EQ(inodeOf(configuration), first) << "a file that already holds the configuration stays as it is";

  testsupport::writeFileBytes(configuration, QByteArray(4000, ' ') + "<fontconfig></fontconfig>");
  prepare("browser", changes);
  EXPECT_EQ(fontFileFor(configuration), kWineFonts) << "another file is replaced, with no old tail";

  const Prepared preset = prepare("browser", {QStringLiteral("FONTCONFIG_FILE=/etc/fonts/fonts.conf")});
  EXPECT_EQ(preset.variables.at(QStringLiteral("FONTCONFIG_FILE")), QStringLiteral("/etc/fonts/fonts.conf"));
}

TEST(SetUpApplication, NamesVersionIconAndTheUsualFont) {
  programstart::setUpApplication(*qApp, QStringLiteral("Velmora"));
  EXPECT_EQ(QApplication::applicationName(), QStringLiteral("Velmora"));
  EXPECT_EQ(QApplication::applicationDisplayName(), QStringLiteral("Velmora"));
  EXPECT_EQ(QApplication::applicationVersion(), QStringLiteral("1.00"));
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
