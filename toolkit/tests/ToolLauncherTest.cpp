// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// Velmora's tool buttons against real tool programs on a real display: the tool written to
// the temporary folder and started from there, its window brought to the front instead of
// a second start, a foreign window of the same title, and the files that cannot be written
// or run. The tools run as processes of their own; each test ends every one it started.
#include "PaneTestSupport.h"
#include "ProgramStart.h"
#include "RuntimeServices.h"
#include "OtherProgramWindow.h"
#include "TestSupport.h"
#include "WithoutPermissionOverride.h"
#include "X11Probe.h"
#include "frmMain.h"
#include "modAPI.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMultiMap>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

namespace {

using modAPI::FindWindowA;
using modAPI::HWND;

const panetest::PreparePaneEnvironment preparedEnvironment;

// A tool starts in well under a second; a machine running the whole suite may take longer.
constexpr std::chrono::seconds kToolStart(30);

struct Tool {
  const char* button;
  const char* caption;
  int id;
};

const Tool kGostrel{"cmdTricks", "Gostrel", 201};
const Tool kBrimsey{"cmdGenerator", "Brimsey", 202};
const Tool kSarnique{"cmdBuilder", "Sarnique", 203};

QString toolPath(const QString& folder, const Tool& tool) {
  return folder + QString::number(tool.id) + QStringLiteral(".EXE");
}

QByteArray toolResource(const Tool& tool) { return runtime::loadResourceBytes("CUSTOM", tool.id); }

// Every process on the machine.
QList<pid_t> allProcesses() {
  QList<pid_t> found;
  const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  for (const QString& entry : entries) {
    bool isPid = false;
    const pid_t pid = entry.toInt(&isPid);
    if (isPid) found << pid;
  }
  return found;
}

// The processes whose program is the file at `path`, also after that file was replaced.
QList<pid_t> processesRunning(const QString& path) {
  QList<pid_t> found;
  for (const pid_t pid : allProcesses()) {
    const QByteArray link = QFile::encodeName(QStringLiteral("/proc/%1/exe").arg(pid));
    char target[4096];
    const ssize_t length = ::readlink(link.constData(), target, sizeof target - 1);
    if (length <= 0) continue;
    const QString program = QFile::decodeName(QByteArray(target, int(length)));
    if (program == path || program == path + QStringLiteral(" (deleted)")) found << pid;
  }
  return found;
}

// The processes below `parent`: its children, theirs, and so on.
QList<pid_t> descendantsOf(pid_t parent) {
  QMultiMap<pid_t, pid_t> children;
  for (const pid_t pid : allProcesses()) {
    const QByteArray stat = testsupport::readFileBytes(QStringLiteral("/proc/%1/stat").arg(pid));
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    if (fields.size() > 1) children.insert(pid_t(fields[1].toInt()), pid);
  }
  QList<pid_t> found = children.values(parent);
  for (qsizetype next = 0; next < found.size(); ++next) found << children.values(found[next]);
  return found;
}

// True while the process `pid` runs: it is there and has not ended (no zombie).
bool runs(pid_t pid) {
  const QByteArray stat = testsupport::readFileBytes(QStringLiteral("/proc/%1/stat").arg(pid));
  const qsizetype nameEnd = stat.lastIndexOf(')');
  return nameEnd >= 0 && stat.size() > nameEnd + 2 && stat[nameEnd + 2] != 'Z';
}

// A folder mounted noexec, seen only by this thread and the programs it starts from now on.
class NoexecFolder {
public:
  explicit NoexecFolder(const QString& path) : path_(QFile::encodeName(path)) {
    if (::unshare(CLONE_NEWNS) != 0) return;
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return;
    if (::mkdir(path_.constData(), 0700) != 0) return;
    mounted_ = ::mount("tmpfs", path_.constData(), "tmpfs", MS_NOEXEC | MS_NOSUID | MS_NODEV, "mode=0700") == 0;
  }
  ~NoexecFolder() {
    if (mounted_) ::umount(path_.constData());
  }
  NoexecFolder(const NoexecFolder&) = delete;
  NoexecFolder& operator=(const NoexecFolder&) = delete;

  bool mounted() const { return mounted_; }

private:
  QByteArray path_;
  bool mounted_ = false;
};

class ToolLauncherTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    programstart::setUpApplication(*static_cast<QApplication*>(QCoreApplication::instance()),
                                   QStringLiteral("Velmora"));
  }

  void SetUp() override {
    window_ = std::make_unique<frmMain>();
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  }

  void TearDown() override {
    for (const QString& folder : foldersUsed_) endToolsIn(folder);
  }

  // Ends every tool started from `folder` and waits until their windows are gone.
  void endToolsIn(const QString& folder) {
    for (const Tool& tool : {kGostrel, kBrimsey, kSarnique}) {
      for (const pid_t pid : processesRunning(toolPath(folder, tool))) ::kill(pid, SIGKILL);
      EXPECT_TRUE(testsupport::waitUntil([&] { return processesRunning(toolPath(folder, tool)).isEmpty(); }));
      EXPECT_TRUE(testsupport::waitUntil([&] { return FindWindowA(nullptr, tool.caption) == 0; })) << tool.caption;
    }
  }

  void click(const Tool& tool) {
    auto* button = window_->findChild<QPushButton*>(QString::fromLatin1(tool.button));
    ASSERT_NE(button, nullptr) << tool.button;
    QTest::mouseClick(button, Qt::LeftButton);
  }

  // Clicks the tool's button and waits for the tool's window; 0 when none appears.
  HWND clickAndWaitForWindow(const Tool& tool) {
    click(tool);
    testsupport::waitUntil([&] { return FindWindowA(nullptr, tool.caption) != 0; }, kToolStart);
    return FindWindowA(nullptr, tool.caption);
  }

  bool focusComesTo(HWND window) const {
    return testsupport::waitUntil([&] { return display_.focused() == window; });
  }

  // As a click into Velmora's window would: through the layer, whose request is not
  // outdated by the focus changes of the tools. A tool that has only just opened may still
  // be asking for the focus it was started with and take it back: the user would click
  // Velmora's window once more.
  void makeVelmoraActive() {
    bool active = false;
    for (int attempt = 0; attempt < 3 && !active; ++attempt) {
      modAPI::SetForegroundWindow(window_->winId());
      active = focusComesTo(window_->winId()) &&
               !testsupport::waitUntil([&] { return display_.focused() != window_->winId(); }, std::chrono::milliseconds(500));
    }
    ASSERT_TRUE(active);
  }

  // The tool's file in `folder`, and the folder remembered for the end of the test.
  QString toolFile(const Tool& tool, const QString& folder) {
    if (!foldersUsed_.contains(folder)) foldersUsed_ << folder;
    return toolPath(folder, tool);
  }
  QString toolFile(const Tool& tool) { return toolFile(tool, temp_.path()); }

  testsupport::PrivateTempFolder temp_;
  std::unique_ptr<frmMain> window_;
  testsupport::X11Probe display_;
  QStringList foldersUsed_;
};

TEST_F(ToolLauncherTest, EachButtonWritesItsToolAndStartsItOnceThenBringsItToTheFront) {
  for (const Tool& tool : {kGostrel, kBrimsey, kSarnique}) {
    SCOPED_TRACE(tool.caption);
    const QString file = toolFile(tool);
    ASSERT_FALSE(QFileInfo::exists(file));

    const HWND window = clickAndWaitForWindow(tool);
    ASSERT_NE(window, 0u) << "no window titled " << tool.caption;
    EXPECT_EQ(testsupport::readFileBytes(file), toolResource(tool));
    EXPECT_EQ(processesRunning(file).size(), 1);
    EXPECT_TRUE(focusComesTo(window)) << "the tool's window takes the focus";

    ASSERT_NO_FATAL_FAILURE(makeVelmoraActive());
    const QFileInfo before(file);
    click(tool);
    EXPECT_TRUE(focusComesTo(window)) << "a second click brings the window to the front";
    QTest::qWait(1000);
    const QFileInfo after(file);
    EXPECT_EQ(processesRunning(file).size(), 1) << "a second click starts nothing";
    EXPECT_EQ(after.fileTime(QFileDevice::FileModificationTime), before.fileTime(QFileDevice::FileModificationTime));
    EXPECT_EQ(after.metadataChangeTime(), before.metadataChangeTime()) << "the file stays untouched";
  }
}

// The carried tools are the programs that are installed, byte for byte: stored, not
// transformed.
TEST_F(ToolLauncherTest, EachCarriedToolIsTheInstalledProgram) {
  const std::pair<Tool, const char*> built[] = {
      {kGostrel, GOSTREL_PROGRAM}, {kBrimsey, BRIMSEY_PROGRAM}, {kSarnique, SARNIQUE_PROGRAM}};
  for (const auto& [tool, program] : built) {
    SCOPED_TRACE(tool.caption);
    const QByteArray expected = testsupport::readFileBytes(QString::fromLocal8Bit(program));
    ASSERT_FALSE(expected.isEmpty()) << program;
    EXPECT_TRUE(toolResource(tool) == expected);
  }
}

// A tool runs from the temporary folder by itself: no run path into the build tree.
TEST_F(ToolLauncherTest, TheCarriedToolsHaveNoRunPath) {
  for (const Tool& tool : {kGostrel, kBrimsey, kSarnique}) {
    SCOPED_TRACE(tool.caption);
    const QString copy = temp_.path() + QStringLiteral("copy-%1").arg(tool.id);
    testsupport::writeFileBytes(copy, toolResource(tool));
    QProcess readelf;
    readelf.start(QStringLiteral("readelf"), {QStringLiteral("-d"), copy});
    ASSERT_TRUE(readelf.waitForFinished(10000));
    const QString dynamic = QString::fromLocal8Bit(readelf.readAllStandardOutput());
    EXPECT_TRUE(dynamic.contains(QStringLiteral("NEEDED"))) << "a dynamically linked program";
    EXPECT_FALSE(dynamic.contains(QStringLiteral("RUNPATH")) || dynamic.contains(QStringLiteral("RPATH")))
        << dynamic;
  }
}

TEST_F(ToolLauncherTest, AForeignWindowTitledSarniqueIsBroughtToTheFrontInsteadOfTheStyler) {
  const testsupport::OtherProgramWindow foreign(QStringLiteral(PLATFORM_TEST_HELPER), QStringLiteral("Sarnique"));
  ASSERT_NE(foreign.id(), 0u);
  ASSERT_TRUE(testsupport::waitUntil([&] { return FindWindowA(nullptr, "Sarnique") == foreign.id(); }));
  ASSERT_NO_FATAL_FAILURE(makeVelmoraActive());

  click(kSarnique);
  EXPECT_TRUE(focusComesTo(foreign.id()));
  QTest::qWait(1000);
  EXPECT_FALSE(QFileInfo::exists(toolFile(kSarnique)));
  EXPECT_TRUE(processesRunning(toolFile(kSarnique)).isEmpty());
}

TEST_F(ToolLauncherTest, AfterTheToolClosesTheNextClickRewritesItsFileAndStartsItAgain) {
  const QString file = toolFile(kBrimsey);
  const HWND first = clickAndWaitForWindow(kBrimsey);
  ASSERT_NE(first, 0u);
  const QList<pid_t> firstProcesses = processesRunning(file);
  ASSERT_EQ(firstProcesses.size(), 1);

  display_.askToClose(first);
  ASSERT_TRUE(testsupport::waitUntil([&] { return processesRunning(file).isEmpty(); }, kToolStart))
      << "the tool ends when its window closes";
  // Longer than the tool, so that writing into it instead of replacing it would show. The
  // file may stay busy for a moment while the tool's last threads end.
  const QByteArray longer(toolResource(kBrimsey).size() + 4096, 'x');
  ASSERT_TRUE(testsupport::waitUntil([&] {
    try {
      testsupport::writeFileBytes(file, longer);
      return true;
    } catch (const std::runtime_error&) {
      return false;
    }
  }));

  const HWND second = clickAndWaitForWindow(kBrimsey);
  ASSERT_NE(second, 0u);
  EXPECT_EQ(testsupport::readFileBytes(file), toolResource(kBrimsey));
  const QList<pid_t> secondProcesses = processesRunning(file);
  ASSERT_EQ(secondProcesses.size(), 1);
  EXPECT_NE(secondProcesses[0], firstProcesses[0]);
  EXPECT_TRUE(focusComesTo(second));
}

TEST_F(ToolLauncherTest, ATemporaryFolderWithBlanksStartsTheToolFromThere) {
  const testsupport::PrivateTempFolder withBlanks(true);
  ASSERT_TRUE(withBlanks.path().contains(QLatin1Char(' ')));
  const QString file = toolFile(kGostrel, withBlanks.path());

  const HWND window = clickAndWaitForWindow(kGostrel);
  ASSERT_NE(window, 0u);
  EXPECT_EQ(testsupport::readFileBytes(file), toolResource(kGostrel));
  EXPECT_EQ(processesRunning(file).size(), 1);
  EXPECT_FALSE(QFileInfo::exists(toolFile(kGostrel)));
}

// Velmora closed while a tool that it started still runs: none of the browser engine's
// helper processes stays behind (they end once nobody holds their channels to Velmora, and
// the tool holds none of Velmora's descriptors).
TEST_F(ToolLauncherTest, AClosedVelmoraLeavesNoEngineProcessBehindTheToolItStarted) {
  window_.reset();  // only the Velmora under test on the display
  const testsupport::RecordingStandIn browser(QStringLiteral("xdg-open"));  // the home page opened at the close
  const QString file = toolFile(kSarnique);
  QProcess velmora;
  velmora.setStandardOutputFile(QProcess::nullDevice());
  velmora.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  velmora.start(QStringLiteral(VELMORA_PROGRAM), {});
  ASSERT_TRUE(velmora.waitForStarted());
  HWND window = 0;
  ASSERT_TRUE(testsupport::waitUntil([&] { return (window = FindWindowA(nullptr, "Velmora")) != 0; }, kToolStart));

  // "Nickname Builder": its centre in Velmora's window, from the window's twips.
  QProcess xdotool;
  xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--window"),
                                             QString::number(window), QStringLiteral("62"), QStringLiteral("317"),
                                             QStringLiteral("click"), QStringLiteral("1")});
  ASSERT_TRUE(xdotool.waitForFinished(10000));
  ASSERT_TRUE(testsupport::waitUntil([&] { return FindWindowA(nullptr, kSarnique.caption) != 0; }, kToolStart));
  ASSERT_EQ(processesRunning(file).size(), 1);
  const pid_t tool = processesRunning(file).value(0);
  QList<pid_t> helpers = descendantsOf(pid_t(velmora.processId()));
  helpers.removeAll(tool);
  ASSERT_FALSE(helpers.isEmpty()) << "the browser engine runs helper processes";

  display_.askToClose(window);
  ASSERT_TRUE(velmora.waitForFinished(30000));
  const auto anyHelperRuns = [&] {
    return std::any_of(helpers.begin(), helpers.end(), runs);
  };
  EXPECT_TRUE(testsupport::waitUntil([&] { return !anyHelperRuns(); }, std::chrono::seconds(15)));
  EXPECT_TRUE(runs(tool)) << "the tool runs on";
}

// The processes that this test started (parallel runs of it start their own) and that run a
// copy in memory of the file named `fileName`.
QList<pid_t> processesRunningFromMemory(const QString& fileName) {
  const QList<pid_t> ours = descendantsOf(::getpid());
  QList<pid_t> found = processesRunning(QStringLiteral("/memfd:") + fileName);
  found.removeIf([&](pid_t pid) { return !ours.contains(pid); });
  return found;
}

// A temporary folder on a file system mounted noexec: the tool that was written there runs
// all the same, from the same bytes, and nothing is said.
TEST_F(ToolLauncherTest, AToolInATemporaryFolderMountedNoexecStillStarts) {
  const QString mountPoint = temp_.path() + QStringLiteral("noexec");
  NoexecFolder noexec(mountPoint);
  if (!noexec.mounted())
    GTEST_SKIP() << "a noexec file system cannot be mounted here: it needs root and a mount namespace (unshare -m)";
  const testsupport::ScopedVariable tmpdir("TMPDIR", QFile::encodeName(mountPoint));
  const QString folder = mountPoint + QLatin1Char('/');
  const QString file = toolFile(kSarnique, folder);
  const QString fileName = QFileInfo(file).fileName();

  panetest::MessageBoxCatcher catcher;
  HWND window = 0;
  {
    const WithoutPermissionOverride asAnOrdinaryUser;
    window = clickAndWaitForWindow(kSarnique);
  }
  const QList<pid_t> fromMemory = processesRunningFromMemory(fileName);
  for (const pid_t pid : fromMemory) ::kill(pid, SIGKILL);
  EXPECT_NE(window, 0u) << "the tool shows its window";
  EXPECT_TRUE(catcher.seen().isEmpty()) << catcher.seen().value(0).text.toStdString();
  EXPECT_EQ(testsupport::readFileBytes(file), toolResource(kSarnique));
  EXPECT_EQ(fromMemory.size(), 1);
  EXPECT_TRUE(testsupport::waitUntil([&] { return processesRunningFromMemory(fileName).isEmpty(); }));
  EXPECT_TRUE(testsupport::waitUntil([&] { return FindWindowA(nullptr, kSarnique.caption) == 0; }));
}

// Clicks on a tool's button as a hand gives them, through the X server: `count` clicks
// `gap` apart. Clicks this close all come before the tool can have shown its window: the
// window handles the next one as soon as it has started the tool for the first.
void clickRepeatedly(QPushButton* button, int count, std::chrono::milliseconds gap) {
  const QPoint centre = button->mapTo(button->window(), button->rect().center());
  QProcess xdotool;
  xdotool.start(QStringLiteral("xdotool"),
                {QStringLiteral("mousemove"), QStringLiteral("--window"),
                 QString::number(button->window()->winId()), QString::number(centre.x()),
                 QString::number(centre.y()), QStringLiteral("click"), QStringLiteral("--repeat"),
                 QString::number(count), QStringLiteral("--delay"), QString::number(gap.count()),
                 QStringLiteral("1")});
  ASSERT_TRUE(testsupport::waitUntil([&] { return xdotool.state() == QProcess::NotRunning; }));
  EXPECT_EQ(xdotool.exitCode(), 0) << xdotool.readAllStandardError().toStdString();
}

// A double click, or a few quick clicks, while the tool has no window yet start one copy.
// The rule itself, with its allowance, is tested by StartingToolsTest.
TEST_F(ToolLauncherTest, QuickClicksWhileTheToolStartsStartOneCopy) {
  for (const auto& [count, gap] : {std::pair{2, std::chrono::milliseconds(1)}, std::pair{6, std::chrono::milliseconds(5)}}) {
    SCOPED_TRACE(count);
    const QString file = toolFile(kSarnique);
    clickRepeatedly(window_->findChild<QPushButton*>(QString::fromLatin1(kSarnique.button)), count, gap);
    ASSERT_TRUE(testsupport::waitUntil([&] { return FindWindowA(nullptr, kSarnique.caption) != 0; }, kToolStart));
    QTest::qWait(1000);  // time for any second copy to show itself
    EXPECT_EQ(processesRunning(file).size(), 1);
    endToolsIn(temp_.path());
  }
}

// A copy that ends before it has shown a window does not hold the button: the next click
// starts the tool again.
TEST_F(ToolLauncherTest, AToolThatEndedBeforeItsWindowShowedIsStartedByTheNextClick) {
  const QString file = toolFile(kSarnique);
  click(kSarnique);
  ASSERT_TRUE(testsupport::waitUntil([&] { return processesRunning(file).size() == 1; }));
  const pid_t first = processesRunning(file).value(0);
  ::kill(first, SIGKILL);
  ASSERT_TRUE(testsupport::waitUntil([&] { return processesRunning(file).isEmpty(); }));
  EXPECT_NE(clickAndWaitForWindow(kSarnique), 0u);
  EXPECT_EQ(processesRunning(file).size(), 1);
}

// A copy that runs but never shows a window holds its button only while it may still be
// starting: a click then starts nothing, and once the allowance for its start is over the
// next click starts the tool again.
TEST_F(ToolLauncherTest, AToolThatNeverShowsItsWindowHoldsItsButtonOnlyForAWhile) {
  const QString file = toolFile(kSarnique);
  click(kSarnique);
  // The tool has been started when the click returns. Stopped before it can reach the held
  // server, it never opens its window.
  display_.grabServer();
  const QList<pid_t> first = processesRunning(file);
  for (const pid_t pid : first) ::kill(pid, SIGSTOP);
  display_.ungrabServer();
  ASSERT_EQ(first.size(), 1);

  click(kSarnique);
  EXPECT_EQ(processesRunning(file), first) << "a click while the tool may still be starting starts nothing";
  EXPECT_EQ(FindWindowA(nullptr, kSarnique.caption), 0u);

  EXPECT_TRUE(testsupport::waitUntil(
      [&] {
        click(kSarnique);
        return processesRunning(file).size() == 2;
      },
      kToolStart))
      << "once its allowance is over, a click starts the tool again";
  EXPECT_TRUE(processesRunning(file).contains(first[0]));
}

// A tool file that cannot be replaced, written or run: the window says what failed and
// where, and starts nothing; the next click starts the tool once the file can be written.
struct UnusableCase {
  const char* name;
  const char* whatFailed;  // as the message box says it
  // Prepares the temporary folder `folder` (ending in "/"); returns the folder Velmora is to
  // use, or an empty text to skip the case.
  std::function<QString(const QString& folder)> prepare;
  std::function<void(const QString& folder)> undo = [](const QString&) {};
};

TEST_F(ToolLauncherTest, AToolFileThatCannotBeWrittenOrRunIsReportedAndNothingStarts) {
  const QString elsewhere = temp_.path() + QStringLiteral("elsewhere.txt");
  const QList<UnusableCase> cases = {
      {"a symbolic link at the tool's path", "cannot be written",
       [&](const QString& folder) {
         testsupport::writeFileBytes(elsewhere, "left alone");
         EXPECT_TRUE(QFile::link(elsewhere, toolPath(folder, kSarnique)));
         return folder;
       },
       [&](const QString& folder) { QFile::remove(toolPath(folder, kSarnique)); }},
      {"a named pipe at the tool's path", "cannot be written",
       [&](const QString& folder) {
         EXPECT_EQ(::mkfifo(QFile::encodeName(toolPath(folder, kSarnique)).constData(), 0600), 0);
         return folder;
       },
       [&](const QString& folder) { QFile::remove(toolPath(folder, kSarnique)); }},
      {"an old file in a folder that cannot be written", "cannot be deleted",
       [&](const QString& folder) {
         testsupport::writeFileBytes(toolPath(folder, kSarnique), "left alone");
         EXPECT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
         return folder;
       },
       [&](const QString& folder) {
         QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
         QFile::remove(toolPath(folder, kSarnique));
       }},
  };
  for (const UnusableCase& unusable : cases) {
    SCOPED_TRACE(unusable.name);
    const QString folder = unusable.prepare(temp_.path());
    const QString file = toolFile(kSarnique, folder);

    panetest::MessageBoxCatcher catcher;
    {
      const WithoutPermissionOverride asAnOrdinaryUser;
      click(kSarnique);
      EXPECT_TRUE(catcher.waitForBoxes(1));
    }
    QTest::qWait(1000);
    unusable.undo(temp_.path());
    ASSERT_EQ(catcher.seen().size(), 1);
    const QString& message = catcher.seen()[0].text;
    EXPECT_TRUE(message.contains(file) && message.contains(QString::fromLatin1(unusable.whatFailed)))
        << message;
    EXPECT_EQ(catcher.seen()[0].title, QStringLiteral("Velmora"));
    EXPECT_TRUE(processesRunning(file).isEmpty());
    EXPECT_EQ(FindWindowA(nullptr, "Sarnique"), 0u);
    if (QFileInfo::exists(elsewhere)) {
      EXPECT_EQ(testsupport::readFileBytes(elsewhere), "left alone");
    }
    QFile::remove(elsewhere);
  }
  EXPECT_NE(clickAndWaitForWindow(kSarnique), 0u) << "a start that failed holds no button";
}

}  // namespace
