// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// The services that start programs or need the display, on a private Xvfb: the browser
// hand-over, program files, command lines, message boxes, the clipboard, the window update
// hold and the cursor resource. Programs that we start are recording stand-ins on PATH.
#include "PlatformErrorText.h"
#include "RuntimeServices.h"
#include "TestSupport.h"
#include "X11Probe.h"
#include "modAPI.h"
#include "modFunctions.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <optional>
#include <thread>
#include <vector>

namespace {

using testsupport::readFileBytes;
using testsupport::RecordingStandIn;

using testsupport::ScopedVariable;

using platformtests::messageOf;

// --- The browser hand-over

struct ShellCase {
  const char* what;
  // The number of the window that asks, 0 for none; the opener should see it in WINDOWID as
  // decimal text, so 4242 arrives as "4242".
  modAPI::HWND owner;
  std::optional<QByteArray> inheritedWindowId;
  QString address;
  QString handedOver;
  // Empty when there is no owner, even where the case inherits 777: a window id that belongs to
  // somebody else must not be passed on.
  QString windowId;
};

TEST(ShellExecuteA, HandsTheAddressToXdgOpenAsOneArgument) {
  const QString site = QStringLiteral(VELMORA_SITE);
  const std::vector<ShellCase> cases = {
      {"no owner", 0, std::nullopt, site + QStringLiteral("/guide.html"), site + QStringLiteral("/guide.html"), {}},
      {"an owner", 4242, std::nullopt, site, site, QStringLiteral("4242")},
      {"no owner, WINDOWID inherited", 0, QByteArray("777"), site, site, {}},
      {"an owner, WINDOWID inherited", 99, QByteArray("777"), site, site, QStringLiteral("99")},
      {"blanks, quotes and a shell's special characters", 0, std::nullopt,
       site + QStringLiteral("/a b.html?x='1'&y=$(true);z"), site + QStringLiteral("/a b.html?x='1'&y=$(true);z"), {}},
      {"no scheme", 0, std::nullopt, QStringLiteral("www.example.com/submit.html"),
       QStringLiteral("http://www.example.com/submit.html"), {}},
      {"no scheme, a port", 0, std::nullopt, QStringLiteral("localhost:8080/x"),
       QStringLiteral("http://localhost:8080/x"), {}},
      {"https", 0, std::nullopt, QStringLiteral("https://www.example.com/"), QStringLiteral("https://www.example.com/"), {}},
  };
  for (const ShellCase& c : cases) {
    // Made anew for each case, so that the count of calls starts at none and the check for exactly
    // one call holds.
    RecordingStandIn opener(QStringLiteral("xdg-open"));
    ScopedVariable inherited("WINDOWID", c.inheritedWindowId);
    const QByteArray file = c.address.toLocal8Bit();
    EXPECT_GT(modAPI::ShellExecuteA(c.owner, "open", file.constData(), nullptr, nullptr, modAPI::SW_SHOW), 32)
        << c.what;
    // The opener is a process of its own and may record its call after ShellExecuteA has returned,
    // so the record is awaited before it is read.
    ASSERT_TRUE(opener.waitForCalls(1)) << c.what;
    const auto calls = opener.calls();
    // Ends the test here on a wrong count, as calls[0] below needs an entry to read.
    ASSERT_EQ(calls.size(), 1) << c.what;
    // The whole list is compared, so an address split at its blank, or one that a shell had
    // expanded at $(true), would fail.
    EXPECT_EQ(calls[0].arguments, QStringList{c.handedOver}) << c.what;
    EXPECT_EQ(calls[0].windowId, c.windowId) << c.what;
  }
}

TEST(ShellExecuteA, OnlyTheOpenVerbAndAnExistingOpenerCountAsStarted) {
  {
    // An opener is on PATH here, so the three refusals below can only come from the verb or the
    // empty address, not from a missing program.
    RecordingStandIn opener(QStringLiteral("xdg-open"));
    EXPECT_LE(modAPI::ShellExecuteA(0, "print", VELMORA_SITE, nullptr, nullptr, modAPI::SW_SHOW), 32);
    EXPECT_LE(modAPI::ShellExecuteA(0, nullptr, VELMORA_SITE, nullptr, nullptr, modAPI::SW_SHOW), 32);
    EXPECT_LE(modAPI::ShellExecuteA(0, "open", "", nullptr, nullptr, modAPI::SW_SHOW), 32);
  }
  QTemporaryDir empty;
  // With PATH naming only an empty folder there is no xdg-open to find. Declared after the folder,
  // the variable is put back before the folder is removed.
  ScopedVariable path("PATH", QFile::encodeName(empty.path()));
  EXPECT_LE(modAPI::ShellExecuteA(0, "open", VELMORA_SITE, nullptr, nullptr, modAPI::SW_SHOW), 32);
}

// The tests' recording stand-in writes its whole record, the call first, then what the
// program was given: a test may end as soon as it has seen the call, and the stand-in's
// folder stays until the rest is written.
TEST(RecordingStandIn, ARecordIsWrittenWholeBeforeItsFolderGoes) {
  QProcess started;
  {
    RecordingStandIn opener(QStringLiteral("xdg-open"));
    // Started directly by its path, not through ShellExecuteA, so that the test can read its exit
    // code and its error output.
    started.start(opener.folder() + QStringLiteral("/xdg-open"), {QStringLiteral("https://www.example.com/")});
    ASSERT_TRUE(opener.waitForCalls(1));
  }
  // A script that lost its folder halfway would fail to write the rest of its record, which would
  // show in its exit code or its error output.
  ASSERT_TRUE(started.waitForFinished(20000));
  EXPECT_EQ(started.exitCode(), 0);
  EXPECT_EQ(started.readAllStandardError().toStdString(), "");
}

// The inherited 777 must not reach the opener, since OpenLink names no owner; the address gains
// its scheme on the way, as in the cases of ShellExecuteA.
TEST(OpenLink, OpensWithoutAnOwnerEvenWhenOneIsInherited) {
  RecordingStandIn opener(QStringLiteral("xdg-open"));
  ScopedVariable inherited("WINDOWID", QByteArray("777"));
  modFunctions::OpenLink(QStringLiteral("www.example.com/tell-a-friend.html"));
  ASSERT_TRUE(opener.waitForCalls(1));
  EXPECT_EQ(opener.calls()[0].arguments, QStringList{QStringLiteral("http://www.example.com/tell-a-friend.html")});
  EXPECT_EQ(opener.calls()[0].windowId, QString());
}

// --- Program files

class ProgramFileTest : public ::testing::Test {
protected:
  // A program file as the launcher writes it (mode 0600): a compiled program, as the tools
  // are, that records how it was started.
  QString writeRecordingProgram(const char* name) {
    // The folder's path ends in a slash, so the bare name is simply appended.
    const QString program = tmp_.path() + QString::fromLatin1(name);
    runtime::writeRawBytes(program, readFileBytes(QStringLiteral(PLATFORM_TEST_HELPER)));
    return program;
  }
  QString record() const { return tmp_.path() + QStringLiteral("started.txt"); }
  // Empty as long as nothing has been written, which is what the tests poll for; a started program
  // writes its record in its own time.
  QByteArray firstRecordLine() const { return readFileBytes(record()).split('\n').value(0); }

  // Must stay declared before recordPath_, whose initialiser calls record() and so reads this
  // folder's path.
  testsupport::PrivateTempFolder tmp_{true};  // blanks in the folder's path
  // The started program inherits this variable and learns from it where to write its record.
  ScopedVariable recordPath_{"VELMORA_TEST_RECORD", QFile::encodeName(record())};
};

TEST_F(ProgramFileTest, StartsThePathAsTheFileToRunAndMakesItExecutable) {
  const QString program = writeRecordingProgram("203.EXE");
  // Guards the test itself: without a blank in the path, the check below could not tell a path
  // passed whole from one split into words.
  ASSERT_TRUE(program.contains(QLatin1Char(' ')));
  EXPECT_GT(runtime::startProgramFile(program), 0);
  ASSERT_TRUE(testsupport::waitUntil([&] { return !firstRecordLine().isEmpty(); }));
  // The path comes back unsplit, followed by a bar and 0. The script in the next test writes the
  // same form with $#, its number of arguments.
  EXPECT_EQ(QString::fromLocal8Bit(firstRecordLine()), program + QStringLiteral("|0"));
  struct stat status {};
  // The file was written without the right to execute, so the owner's execute bit found here was
  // set by the start.
  ASSERT_EQ(::stat(QFile::encodeName(program).constData(), &status), 0);
  EXPECT_TRUE(status.st_mode & S_IXUSR);
}

// A script runs too, by its interpreter, from the file that was checked.
TEST_F(ProgramFileTest, AScriptRunsByItsInterpreter) {
  const QString script = tmp_.path() + QStringLiteral("script.EXE");
  // The record's path stands in single quotes because its folder has blanks in its name; without
  // them the shell would not take it as one file name.
  runtime::writeRawBytes(script, "#!/bin/sh\nprintf 'ran|%s' \"$#\" >'" + QFile::encodeName(record()) + "'\n");
  runtime::startProgramFile(script);
  ASSERT_TRUE(testsupport::waitUntil([&] { return !firstRecordLine().isEmpty(); }));
  EXPECT_EQ(firstRecordLine(), "ran|0");
}

// A started program runs until it ends; a process id that names any other process, as a
// reused id would once the program has ended, is no program of ours.
TEST_F(ProgramFileTest, OnlyAProgramItStartedAndThatRunsIsRunning) {
  const QString script = tmp_.path() + QStringLiteral("sleeper.EXE");
  // With exec, sleep replaces the shell and keeps its process id, so the kill below ends the
  // sleeper itself and leaves no child running for the rest of the minute.
  runtime::writeRawBytes(script, "#!/bin/sh\nexec sleep 60\n");
  const qint64 started = runtime::startProgramFile(script);
  EXPECT_TRUE(runtime::isProgramRunning(started));
  ::kill(pid_t(started), SIGKILL);
  // The signal takes effect in its own time, so the end of the program is awaited rather than
  // checked at once.
  EXPECT_TRUE(testsupport::waitUntil([&] { return !runtime::isProgramRunning(started); }));

  QProcess other;
  other.start(QStringLiteral("sleep"), {QStringLiteral("60")});
  // The process id asked for below is known only once the process has started.
  ASSERT_TRUE(other.waitForStarted());
  EXPECT_FALSE(runtime::isProgramRunning(other.processId())) << "a process another part of the program started";
  EXPECT_FALSE(runtime::isProgramRunning(::getpid())) << "this process";
  other.kill();
  other.waitForFinished();
}

TEST_F(ProgramFileTest, AFileThatCannotBeRunIsReportedByName) {
  const QString garbage = tmp_.path() + QStringLiteral("201.EXE");
  // The length of 16 covers the two control bytes and the 14 characters after them, without the
  // closing zero. The content begins neither like a compiled program nor with "#!", so nothing can
  // run it.
  runtime::writeRawBytes(garbage, QByteArray("\x01\x02 not a program", 16));
  const QString folder = tmp_.path() + QStringLiteral("202.EXE");
  ASSERT_TRUE(QDir().mkdir(folder));
  const QString link = tmp_.path() + QStringLiteral("link.EXE");
  // The link leads to a program that would run, so the refusal must come from the link itself; the
  // check of the record at the end shows that its target was not started.
  ASSERT_TRUE(QFile::link(writeRecordingProgram("real.EXE"), link));
  const QString pipe = tmp_.path() + QStringLiteral("pipe.EXE");
  // Opening a pipe for reading normally waits until somebody writes to it, so a start that did not
  // allow for this would hang here. Mode 0700 rules out missing rights as the reason for the
  // refusal.
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0700), 0);
  for (const QString& path : {garbage, folder, link, pipe, tmp_.path() + QStringLiteral("missing.EXE")}) {
    // An empty message means that no error was thrown, and fails the check below as well, since it
    // cannot contain the path.
    const QString message = messageOf([&] { runtime::startProgramFile(path); });
    EXPECT_TRUE(message.contains(path)) << path << ": " << message;
  }
  EXPECT_TRUE(readFileBytes(record()).isEmpty()) << "the program behind the link was started";
}

// --- Command lines

// Only the stand-ins are on PATH: a notepad.exe of the machine's own (as a Windows
// compatibility layer may install) must not be the one that runs.
TEST(StartCommandLine, TheTextEditorGetsTheRestOfTheLineAsOneArgument) {
  RecordingStandIn opener(QStringLiteral("xdg-open"), testsupport::OnPath::alone);
  {
    // Lives only in this block: once it ends, no notepad.exe is left on PATH, while the opener
    // stays for the second half of the test.
    RecordingStandIn editor(QStringLiteral("notepad.exe"));
    // The line is divided at its first blank only: "notepad.exe" is the program and "/a b/c" the
    // one argument, its own blank kept.
    runtime::startCommandLine(QStringLiteral("notepad.exe /a b/c"));
    ASSERT_TRUE(editor.waitForCalls(1));
    EXPECT_EQ(editor.calls()[0].arguments, QStringList{QStringLiteral("/a b/c")});
  }
  // The same kind of line now goes to xdg-open, which gets the file's path alone, without the
  // editor's name.
  runtime::startCommandLine(QStringLiteral("notepad.exe /a b/GSTMP_101.txt"));
  ASSERT_TRUE(opener.waitForCalls(1)) << "without a notepad.exe the desktop's editor opens the file";
  EXPECT_EQ(opener.calls()[0].arguments, QStringList{QStringLiteral("/a b/GSTMP_101.txt")});
}

// Without a notepad.exe and without xdg-open nothing can show the file: the message says so.
TEST(StartCommandLine, WithoutAnEditorAndWithoutXdgOpenTheMessageNamesBoth) {
  QTemporaryDir empty;
  ScopedVariable path("PATH", QFile::encodeName(empty.path()));
  const QString message = messageOf([] { runtime::startCommandLine(QStringLiteral("notepad.exe /a b/c")); });
  EXPECT_EQ(message, QStringLiteral("The program notepad.exe cannot be started: no program of that name is "
                                    "installed, nor xdg-open, which opens the desktop's text editor (it comes "
                                    "with xdg-utils)."));
}

TEST(StartCommandLine, OtherProgramsComeFromPathAndAMissingOneIsNamed) {
  RecordingStandIn tool(QStringLiteral("some-tool"), testsupport::OnPath::alone);
  runtime::startCommandLine(QStringLiteral("some-tool"));
  // Only the first of the two blanks divides the line; the second belongs to the argument, which
  // is therefore " two blanks".
  runtime::startCommandLine(QStringLiteral("some-tool  two blanks"));
  ASSERT_TRUE(tool.waitForCalls(2));
  // The two programs run side by side and may record their calls in either order, so the arguments
  // are gathered and looked up, not compared by position.
  QList<QStringList> arguments;
  for (const auto& call : tool.calls()) arguments << call.arguments;
  // A line with nothing after the name gives no argument at all, not one empty argument.
  EXPECT_TRUE(arguments.contains(QStringList()));
  EXPECT_TRUE(arguments.contains(QStringList{QStringLiteral(" two blanks")}));
  const QString message = messageOf([] { runtime::startCommandLine(QStringLiteral("no-such-program x")); });
  EXPECT_TRUE(message.contains(QStringLiteral("no-such-program"))) << message;
}

// --- Message boxes

struct MessageBoxCase {
  // An icon flag, joined by "or" with vbYesNo where the box is to have Yes and No; without it the
  // cases press OK.
  int style;
  QString title;
  QMessageBox::Icon icon;
  QMessageBox::StandardButton press;
  int result;
  // Differs from `title` only where that is empty: the box then bears the application's name, set
  // at the start of the test.
  QString shownTitle;
};

TEST(MessageBox, ShowsTheStyleAndReturnsTheButtonPressed) {
  QApplication::setApplicationName(QStringLiteral("Velmora"));
  const std::vector<MessageBoxCase> cases = {
      {runtime::vbInformation, QStringLiteral("About"), QMessageBox::Information, QMessageBox::Ok, runtime::vbOK,
       QStringLiteral("About")},
      {runtime::vbQuestion | runtime::vbYesNo, QStringLiteral("Exit"), QMessageBox::Question, QMessageBox::Yes,
       runtime::vbYes, QStringLiteral("Exit")},
      {runtime::vbQuestion | runtime::vbYesNo, {}, QMessageBox::Question, QMessageBox::No, runtime::vbNo,
       QStringLiteral("Velmora")},
      {runtime::vbCritical, {}, QMessageBox::Critical, QMessageBox::Ok, runtime::vbOK, QStringLiteral("Velmora")},
      {runtime::vbExclamation, {}, QMessageBox::Warning, QMessageBox::Ok, runtime::vbOK, QStringLiteral("Velmora")},
  };
  for (const MessageBoxCase& c : cases) {
    QWidget owner;
    owner.show();
    owner.activateWindow();
    // Both stay unset when the expected box never shows, so the comparisons below fail instead of
    // matching a default value by chance.
    std::optional<QString> seenTitle;
    std::optional<QMessageBox::Icon> seenIcon;
    // messageBox returns only after a button is pressed, so the press is queued before the call
    // and runs in the box's own event loop, when the box is the active modal widget.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr || box->objectName() != QStringLiteral("velmoraMessageBox")) return;
      seenTitle = box->windowTitle();
      seenIcon = box->icon();
      // The box gives no button for one that its style did not offer; the check keeps the click
      // off a null pointer.
      if (QAbstractButton* button = box->button(c.press)) button->click();
    });
    EXPECT_EQ(runtime::messageBox(QStringLiteral("A prompt"), c.style, c.title), c.result);
    EXPECT_EQ(seenTitle, c.shownTitle);
    EXPECT_EQ(seenIcon, c.icon);
  }
}

// --- The clipboard

TEST(Clipboard, AnotherProgramPastesTheTextAndNothingOnceEmptied) {
  // Pastes in a separate process, because Qt would answer a paste within this one from its own
  // data without asking the X server.
  const auto pasted = [] {
    QProcess paster;
    paster.start(QStringLiteral(PLATFORM_TEST_HELPER), {QStringLiteral("clipboard")});
    // This program owns the clipboard and has to answer the paster's request, so it waits while
    // handling events; a blocking waitForFinished would keep the paster waiting for its answer.
    EXPECT_TRUE(testsupport::waitUntil([&] { return paster.state() == QProcess::NotRunning; }));
    return QString::fromUtf8(paster.readAllStandardOutput());
  };
  // The text mixes a character that Latin-1 has (U+00D7) with one that it lacks (U+2665), so a
  // conversion to a narrower character set would show.
  const QString text = QStringLiteral("x\u00D7 Sarnique \u2665 [text]");
  runtime::setClipboardText(text);
  EXPECT_EQ(pasted(), text);
  runtime::clearClipboard();
  EXPECT_EQ(pasted(), QString());
}

// The clipboard keeper, run as a closing program runs it: given the text on its standard input
// and the clipboard's owner, it takes the clipboard from that owner only, serves the text in
// every form it offers (a text larger than one property of the keeper's in pieces), and ends
// when another program copies.
class ClipboardKeeper : public ::testing::Test {
protected:
  // Starts the keeper with `text`, to take the clipboard from `owner`.
  void startKeeper(const QByteArray& text, unsigned long owner) {
    // The owner's window id is passed in hexadecimal with its 0x prefix, for example 0x1a for 26.
    keeper_.start(QStringLiteral(CLIPBOARD_KEEPER), {QStringLiteral("0x%1").arg(owner, 0, 16)});
    ASSERT_TRUE(keeper_.waitForStarted());
    keeper_.write(text);
    // Closing the channel gives the keeper the end of its input, by which it can tell that the
    // text is complete.
    keeper_.closeWriteChannel();
  }

  static QByteArray pasted(const QString& target) {
    QProcess paster;
    paster.start(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard"),
                                           QStringLiteral("-t"), target});
    // Events are handled during the wait, as this program may itself be the owner that has to
    // answer. The long limit leaves time for a large text that arrives in pieces.
    EXPECT_TRUE(testsupport::waitUntil([&] { return paster.state() == QProcess::NotRunning; }, std::chrono::seconds(30)));
    return paster.readAllStandardOutput();
  }

  testsupport::X11Probe display_;
  QProcess keeper_;
};

TEST_F(ClipboardKeeper, ServesTheTextInEveryFormUntilAnotherProgramCopies) {
  // Over 3 MiB, beyond one property of the keeper's: served in pieces.
  QString text;
  while (text.size() < (3 << 20)) text += QStringLiteral("x\u00D7 Sarnique \u2665 [text]\n");
  runtime::setClipboardText(text);
  // Read before the keeper starts: the keeper has to be told whom to take the clipboard from, and
  // the wait below recognises the takeover by a change from this value.
  const unsigned long owner = display_.selectionOwner("CLIPBOARD");
  ASSERT_NE(owner, 0u);
  startKeeper(text.toUtf8(), owner);
  ASSERT_TRUE(testsupport::waitUntil([&] { return display_.selectionOwner("CLIPBOARD") != owner; }))
      << "the keeper did not take the clipboard";
  // STRING is Latin-1 text: U+00D7 fits into it and stays, while U+2665 does not and is expected
  // as a question mark.
  const QString latin1 = QString(text).replace(QChar(0x2665), QLatin1Char('?'));
  EXPECT_EQ(QString::fromUtf8(pasted(QStringLiteral("UTF8_STRING"))), text);
  EXPECT_EQ(QString::fromUtf8(pasted(QStringLiteral("text/plain;charset=utf-8"))), text);
  EXPECT_EQ(QString::fromLatin1(pasted(QStringLiteral("STRING"))), latin1);
  // The list comes with one name a line and a line end after the last, so the split leaves an
  // empty entry at its end.
  EXPECT_EQ(pasted(QStringLiteral("TARGETS")).split('\n'),
            (QByteArrayList{"TARGETS", "TIMESTAMP", "UTF8_STRING", "STRING", "TEXT", "text/plain;charset=utf-8", ""}));
  // Serving four pastes must not end the keeper; only another copy does, which is tried next.
  EXPECT_EQ(keeper_.state(), QProcess::Running);

  runtime::setClipboardText(QStringLiteral("copied again"));
  EXPECT_TRUE(keeper_.waitForFinished(20000)) << "the keeper runs on after another copy";
  EXPECT_EQ(keeper_.exitCode(), 0);
}

TEST_F(ClipboardKeeper, LeavesAClipboardThatTheClosingProgramNoLongerOwns) {
  runtime::setClipboardText(QStringLiteral("ours"));
  const unsigned long owner = display_.selectionOwner("CLIPBOARD");
  ASSERT_NE(owner, 0u);
  // The text differs from the one on the clipboard, so the paste at the end shows whether the
  // keeper took over although the owner it was given did not match.
  startKeeper("another program's", owner + 1);  // a window that owns nothing
  EXPECT_TRUE(keeper_.waitForFinished(20000));
  EXPECT_EQ(keeper_.exitCode(), 0);
  EXPECT_EQ(display_.selectionOwner("CLIPBOARD"), owner);
  EXPECT_EQ(QString::fromUtf8(pasted(QStringLiteral("UTF8_STRING"))), QStringLiteral("ours"));
}

// --- Holding a window's repainting

TEST(LockWindowUpdate, HoldsOneWindowUntilReleased) {
  QWidget first;
  QWidget second;
  first.show();
  second.show();
  // The number 0 asks for a release, which fails when there is nothing to release.
  EXPECT_FALSE(modAPI::LockWindowUpdate(0)) << "nothing is held yet";
  EXPECT_TRUE(modAPI::LockWindowUpdate(first.winId()));
  EXPECT_FALSE(first.updatesEnabled());
  EXPECT_FALSE(modAPI::LockWindowUpdate(second.winId())) << "one window at a time";
  EXPECT_TRUE(second.updatesEnabled());
  EXPECT_TRUE(modAPI::LockWindowUpdate(0));
  EXPECT_TRUE(first.updatesEnabled());
  // Tried after the release, so that the refusal comes from the unknown window and not from a hold
  // still in place.
  EXPECT_FALSE(modAPI::LockWindowUpdate(0x7fffffff)) << "not a window of ours";
}

// A hold that could not be had, while another window is held, leaves that other hold alone.
TEST(RepaintHold, ReleasesOnlyTheHoldItGot) {
  QWidget first;
  QWidget second;
  first.show();
  second.show();
  {
    const modFunctions::RepaintHold holdingFirst(first.winId());
    EXPECT_TRUE(holdingFirst.isHeld());
    {
      // Ends while the first hold is still in place; if its destructor released without having got
      // a hold, it would free the first window, which the check after this block would show.
      const modFunctions::RepaintHold holdingSecond(second.winId());
      EXPECT_FALSE(holdingSecond.isHeld());
    }
    EXPECT_FALSE(first.updatesEnabled()) << "the first window is still held";
  }
  EXPECT_TRUE(first.updatesEnabled());
  EXPECT_TRUE(second.updatesEnabled());
}

// --- Work beside the main thread

std::vector<int> allowedProcessors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  // Process id 0 means the calling thread, so a worker thread that calls this gets its own set. A
  // failure gives an empty list, which the test refuses.
  if (::sched_getaffinity(0, sizeof set, &set) != 0) return {};
  std::vector<int> processors;
  for (int processor = 0; processor < CPU_SETSIZE; ++processor)
    if (CPU_ISSET(processor, &set)) processors.push_back(processor);
  return processors;
}

// The processors a new thread may run on after keepOffProcessor(processor), when it was
// allowed `allowed` before.
std::vector<int> allowedAfterKeepingOff(const std::vector<int>& allowed, int processor) {
  std::vector<int> after;
  // The set of allowed processors belongs to a thread, so the change is made on one that ends here
  // and the test's own thread keeps its set. The join makes `after` ready to read without a lock.
  std::thread worker([&] {
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int each : allowed) CPU_SET(each, &set);
    // Leaves the result empty, which matches none of the expected lists, so a set that could not
    // be applied fails the case.
    if (::sched_setaffinity(0, sizeof set, &set) != 0) return;
    runtime::keepOffProcessor(processor);
    after = allowedProcessors();
  });
  worker.join();
  return after;
}

TEST(KeepOffProcessor, LeavesTheStartersProcessorWhileAnotherOneRemains) {
  const std::vector<int> all = allowedProcessors();
  ASSERT_FALSE(all.empty());
  const int now = runtime::currentProcessor();
  EXPECT_NE(std::find(all.begin(), all.end(), now), all.end()) << "runs on processor " << now;
  // The cases below need two different processors. The check of currentProcessor comes before
  // this, so it is made on a single processor too.
  if (all.size() < 2) GTEST_SKIP() << "the process may run on one processor only";
  // The list is built from the lowest number up, so `first` is below `second` and {first, second}
  // is also the order in which the results come back.
  const int first = all[0];
  const int second = all[1];
  struct Case {
    std::vector<int> allowed;
    int processor;
    std::vector<int> expected;
    const char* what;
  };
  const Case cases[] = {
      {{first, second}, first, {second}, "the starter's processor is left"},
      {{first}, first, {first}, "the only processor is kept"},
      {{first, second}, -1, {first, second}, "an unknown processor changes nothing"},
      {{second}, first, {second}, "a processor the thread may not use changes nothing"},
  };
  for (const Case& each : cases) {
    // With processors 0 and 1, for example, keeping off 0 turns {0, 1} into {1}, but leaves {0} as
    // it is, since a thread must have somewhere to run.
    EXPECT_EQ(allowedAfterKeepingOff(each.allowed, each.processor), each.expected) << each.what;
  }
}

// --- The cursor resource

TEST(Resources, TheHandCursorHasItsHotSpot) {
  const QCursor cursor = runtime::loadResourceCursor(101);
  // The hot spot is the pixel that does the pointing, counted from the top left corner of the 32
  // by 32 picture.
  EXPECT_EQ(cursor.hotSpot(), QPoint(13, 4));
  EXPECT_EQ(cursor.pixmap().size(), QSize(32, 32));
  // A number without a cursor is reported by an error that names it, not answered with an empty
  // cursor.
  const QString message = messageOf([] { runtime::loadResourceCursor(999); });
  EXPECT_TRUE(message.contains(QStringLiteral("999"))) << message;
}

}  // namespace
