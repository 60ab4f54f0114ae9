// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// Copied text outlives the program that copied it: under a window manager and with no clipboard
// manager, each program that copies (Brimsey's and Sarnique's Copy buttons, Ctrl+C in the pages
// of Velmora, Dovrane and Pellisk) copies, closes, and another program still pastes the text.
// What keeps it has no window, gives way to the next copy, and ends when another program takes
// the clipboard. Where a clipboard manager runs, the manager takes the text and nothing of the
// program's stays.
#include "TestSupport.h"
#include "Twips.h"
#include "modAPI.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <chrono>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

using testsupport::runCommand;

constexpr char kDocumentComplete[] = "VELMORA_BENCH document-complete";
constexpr char kFirstFrame[] = "VELMORA_BENCH first-frame";
const QString kKeeper = u"velmora-clipboard-keeper"_s;

// Clicks the client-area point (in twips) of `window`. Without --sync, which waits for the
// pointer to move and so for good when it is there already, as for a program started again:
// the X server takes the move and the click in turn all the same.
void clickAt(modAPI::HWND window, int leftTwips, int topTwips) {
  runCommand(u"xdotool"_s, {u"mousemove"_s, u"--window"_s, QString::number(window),
                            QString::number(twips::toPixels(leftTwips)), QString::number(twips::toPixels(topTwips)),
                            u"click"_s, u"1"_s});
}

// Brimsey: Generate, then Copy to Clipboard.
void copyInBrimsey(modAPI::HWND window) {
  clickAt(window, 45 + 510 + 847, -45 + 1065 + 187);
  clickAt(window, 45 + 2220 + 847, -45 + 1065 + 187);
}

// Sarnique: a nickname typed, then the Copy beside Spaced Hacker.
void copyInSarnique(modAPI::HWND window) {
  runCommand(u"xdotool"_s, {u"windowactivate"_s, u"--sync"_s, QString::number(window)});
  runCommand(u"xdotool"_s, {u"type"_s, u"--delay"_s, u"20"_s, u"Legas"_s});
  clickAt(window, 68 + 8985 + 480, 870 + 2715 + 165);
}

// A page: a click into it, Ctrl+A and Ctrl+C.
void copyThePage(modAPI::HWND window, int leftTwips, int topTwips) {
  clickAt(window, leftTwips, topTwips);
  runCommand(u"xdotool"_s, {u"key"_s, u"--delay"_s, u"50"_s, u"ctrl+a"_s, u"ctrl+c"_s});
}

struct Copier {
  const char* caption;
  const char* program;
  const char* ready;  // what the program says once it can be used
  void (*copy)(modAPI::HWND window);
};

const Copier kCopiers[] = {
    {"Brimsey", BRIMSEY_PROGRAM, kFirstFrame, copyInBrimsey},
    {"Sarnique", SARNIQUE_PROGRAM, kFirstFrame, copyInSarnique},
    {"Velmora", VELMORA_PROGRAM, kDocumentComplete, [](modAPI::HWND window) { copyThePage(window, 4800, 2650); }},
    {"Dovrane", DOVRANE_PROGRAM, kDocumentComplete, [](modAPI::HWND window) { copyThePage(window, 2900, 4500); }},
    {"Pellisk", PELLISK_PROGRAM, kDocumentComplete, [](modAPI::HWND window) { copyThePage(window, 2900, 4500); }},
};

// What another program pastes from the clipboard.
QString pasted() { return runCommand(u"xclip"_s, {u"-o"_s, u"-selection"_s, u"clipboard"_s}); }

// The keepers this test's programs started: processes with the test's mark in their
// environment (inherited from the program) that run the keeper.
QStringList keepersOf(const QByteArray& mark) {
  QStringList found;
  for (const QString& process : QDir(u"/proc"_s).entryList(QDir::Dirs)) {
    if (process.toInt() <= 0) continue;
    QFile environment(u"/proc/%1/environ"_s.arg(process));
    if (!environment.open(QIODevice::ReadOnly) || !environment.readAll().split('\0').contains(mark)) continue;
    if (testsupport::readFileBytes(u"/proc/%1/cmdline"_s.arg(process)).startsWith(kKeeper.toLatin1())) found << process;
  }
  return found;
}

class CopiedText : public ::testing::Test {
protected:
  // Starts the program, waits until it can be used, copies and gives what another program
  // pastes then; the program still runs.
  QString startAndCopy(const Copier& copier) {
    QProcessEnvironment changes;
    changes.insert(QString::fromLatin1(mark_.left(mark_.indexOf('='))), QString::fromLatin1(mark_.mid(mark_.indexOf('=') + 1)));
    program_ = std::make_unique<testsupport::ProbedProgram>(QString::fromLocal8Bit(copier.program), changes);
    window_ = 0;
    const bool ready = testsupport::waitUntil(
        [&] {
          if (window_ == 0) window_ = modAPI::FindWindowA(nullptr, copier.caption);
          return window_ != 0 && program_->hasSaid(copier.ready);
        },
        90s);
    EXPECT_TRUE(ready) << copier.caption << " did not get ready";
    if (!ready) return {};
    // A keeper of the same text gives way to the copy; otherwise the text changes.
    const bool kept = !keepersOf(mark_).isEmpty();
    const QString before = pasted();
    copier.copy(window_);
    QString copied;
    testsupport::waitUntil(
        [&] {
          if (kept && !keepersOf(mark_).isEmpty()) return false;
          copied = pasted();
          return !copied.isEmpty() && (kept || copied != before);
        },
        20s);
    return copied;
  }

  // Closes the program's window as its close box does and waits for its end.
  bool close() {
    testsupport::closeThroughTheWindowManager(window_);
    const bool ended = program_->process().waitForFinished(30000);
    EXPECT_EQ(program_->process().readAllStandardError(), QByteArray());
    program_.reset();
    return ended;
  }

  const QByteArray mark_ = "VELMORA_TEST_CLIPBOARD_MARK=" + QByteArray::number(QRandomGenerator::global()->generate64(), 16);
  testsupport::PrivateTempFolder temp_;
  testsupport::RecordingStandIn browser_{u"xdg-open"_s};  // Velmora opens its home page as it closes
  std::unique_ptr<testsupport::ProbedProgram> program_;
  modAPI::HWND window_ = 0;
};

TEST_F(CopiedText, StaysAfterTheProgramClosesGivesWayToTheNextCopyAndToAnotherProgram) {
  for (const Copier& copier : kCopiers) {
    SCOPED_TRACE(copier.caption);
    const QString first = startAndCopy(copier);
    ASSERT_FALSE(first.isEmpty()) << "nothing was copied";
    ASSERT_TRUE(close()) << "the program did not end when its window was closed";
    EXPECT_EQ(pasted(), first) << "after the program closed";
    EXPECT_EQ(keepersOf(mark_).size(), 1);
    // What keeps the text has no window: the program's caption is free for a new copy of it.
    EXPECT_EQ(modAPI::FindWindowA(nullptr, copier.caption), 0u);

    // Started again, the program copies again: the keeper gives way, and a new one keeps the
    // new text once the program has closed.
    const QString second = startAndCopy(copier);
    EXPECT_FALSE(second.isEmpty()) << "nothing was copied the second time";
    EXPECT_TRUE(testsupport::waitUntil([&] { return keepersOf(mark_).isEmpty(); }))
        << "the keeper runs on after the program copied again";
    ASSERT_TRUE(close());
    EXPECT_EQ(pasted(), second);
    EXPECT_EQ(keepersOf(mark_).size(), 1);

    // Another program copies: the keeper ends. (xclip in the foreground, to be ended here.)
    QProcess other;
    other.start(u"xclip"_s, {u"-i"_s, u"-quiet"_s, u"-selection"_s, u"clipboard"_s});
    ASSERT_TRUE(other.waitForStarted());
    other.write("from another program");
    other.closeWriteChannel();
    EXPECT_TRUE(testsupport::waitUntil([&] { return keepersOf(mark_).isEmpty(); }))
        << "the keeper runs on after another program took the clipboard";
    EXPECT_EQ(pasted(), u"from another program"_s);
    other.kill();
    other.waitForFinished();
  }
  // Velmora, Dovrane and Pellisk open a page of the site as they close, each time, as without
  // a keeper.
  EXPECT_EQ(browser_.calls().size(), 6);
}

TEST_F(CopiedText, GoesToTheClipboardManagerWhereOneRuns) {
  QProcess manager;
  manager.start(QStringLiteral(PLATFORM_TEST_HELPER), {u"clipboard-manager"_s});
  ASSERT_TRUE(manager.waitForStarted());
  ASSERT_TRUE(testsupport::waitUntil([&] { return manager.canReadLine(); }));
  ASSERT_EQ(manager.readLine(), "ready\n");
  for (const Copier& copier : {kCopiers[0], kCopiers[2]}) {  // a tool and a program with a page
    SCOPED_TRACE(copier.caption);
    const QString copied = startAndCopy(copier);
    ASSERT_FALSE(copied.isEmpty()) << "nothing was copied";
    ASSERT_TRUE(close()) << "the program did not end when its window was closed";
    ASSERT_TRUE(testsupport::waitUntil([&] { return manager.canReadLine(); })) << "the manager was given nothing";
    EXPECT_EQ(QString::fromUtf8(manager.readLine()), u"saved "_s + copied.section(u'\n', 0, 0) + u'\n');
    EXPECT_EQ(pasted(), copied);
    EXPECT_EQ(keepersOf(mark_), QStringList{});
  }
  manager.closeWriteChannel();
  EXPECT_TRUE(manager.waitForFinished(20000));
}

}  // namespace
