// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// Sarnique's window refreshing its six style boxes after a change of the nickname box:
// the six styles computed and the six boxes set (the nickname box's own share measured
// apart), the same with the window repainted, a real keystroke with the repaint, and a
// paste of 16 MiB with the memory it takes and the keystroke after it, also from another
// program with the memory held while its "cut" message is up.
// Goals: a keystroke with a 10,000-character nickname within one 60 Hz frame (16 ms); after
// a paste of any size a keystroke within 100 ms, the memory at most about twice what the
// seven texts take, and back near the start after Clear.
#include "FrmMain.h"
#include "ProgramStart.h"
#include "TextBoxes.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

namespace {

FrmMain* theWindow = nullptr;

NicknameBox* nicknameBox() { return theWindow->findChild<NicknameBox*>(QStringLiteral("TxtNickname")); }

// Two nicknames of `length` characters that differ, so that every setting is a change.
std::pair<QString, QString> twoNicknames(qsizetype length) {
  const QString piece = QStringLiteral("Kaelstrom Boy ");
  QString first = piece.repeated(length / piece.size() + 1).left(length);
  QString second = first;
  second[0] = QLatin1Char('X');
  return {first, second};
}

// Sets the nickname box to one of two nicknames of `length` characters, the other one than
// the last time: `useFirst` lives as long as the benchmark that owns it, over all its calls,
// so that no setting repeats the text already there.
void setOtherNickname(qsizetype length, bool& useFirst) {
  const auto [first, second] = twoNicknames(length);
  nicknameBox()->setText(useFirst ? first : second);
  useFirst = !useFirst;
}

void RefreshSixBoxes(benchmark::State& state) {
  static bool useFirst = true;
  const auto [first, second] = twoNicknames(state.range(0));
  for (auto _ : state) {
    nicknameBox()->setText(useFirst ? first : second);
    useFirst = !useFirst;
  }
}

// The nickname box's own share: its text set with the change event held back, so that
// the six boxes are not refreshed.
void NicknameBoxAlone(benchmark::State& state) {
  static bool useFirst = true;
  const auto [first, second] = twoNicknames(state.range(0));
  nicknameBox()->blockSignals(true);
  for (auto _ : state) {
    nicknameBox()->setText(useFirst ? first : second);
    useFirst = !useFirst;
  }
  nicknameBox()->blockSignals(false);
}

void RefreshSixBoxesAndRepaint(benchmark::State& state) {
  static bool useFirst = true;
  const auto [first, second] = twoNicknames(state.range(0));
  for (auto _ : state) {
    nicknameBox()->setText(useFirst ? first : second);
    theWindow->repaint();
    useFirst = !useFirst;
  }
}

void pressKey(QWidget* target, int key, const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(target, &press);
  QCoreApplication::sendEvent(target, &release);
}

// A key typed at the end of a nickname of `length` characters, and the window repainted:
// "x" and Backspace in turn, so that each keystroke changes the nickname.
void KeystrokeAndRepaint(benchmark::State& state) {
  static bool useFirst = true;
  setOtherNickname(state.range(0), useFirst);
  nicknameBox()->end(false);
  bool typeX = true;
  for (auto _ : state) {
    if (typeX) {
      pressKey(nicknameBox(), Qt::Key_X, QStringLiteral("x"));
    } else {
      pressKey(nicknameBox(), Qt::Key_Backspace);
    }
    theWindow->repaint();
    typeX = !typeX;
  }
}

double residentMiB() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
  }
  return 0;
}

double sevenTextsMiB() {
  qsizetype units = nicknameBox()->text().size();
  for (const StyleBox* box : theWindow->findChildren<StyleBox*>()) units += box->wholeText().size();
  return double(units) * 2 / (1024.0 * 1024.0);
}

double millisecondsOf(const std::function<void()>& step) {
  QElapsedTimer timer;
  timer.start();
  step();
  return double(timer.nsecsElapsed()) / 1e6;
}

// Ctrl+V into the nickname box, until the window is repainted, in milliseconds.
double pasteAndRepaint() {
  return millisecondsOf([] {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::sendEvent(nicknameBox(), &press);
    theWindow->repaint();
  });
}

// The nickname box emptied and the window repainted, ready for a paste.
void emptyNicknameBox() {
  nicknameBox()->clear();
  QApplication::processEvents();
}

void clickClear() {
  theWindow->findChild<QPushButton*>(QStringLiteral("Command8"))->click();
  QApplication::processEvents();
}

QString sixteenMebibytes() {
  return QStringLiteral("Kaelstrom Boy \u00E9 ").repeated(1024 * 1024).left(16 * 1024 * 1024);
}

// Answers the "cut" message at once, keeping the resident memory while it was up.
class MessageAnswerer {
public:
  MessageAnswerer() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        whileUp_ = residentMiB();
        box->accept();
      }
    });
    timer_.start(1);
  }
  double residentWhileUp() const { return whileUp_; }

private:
  QTimer timer_;
  double whileUp_ = 0;
};

// Ctrl+V of 16 MiB (16,777,216 characters) on the clipboard into an empty nickname box: the
// paste until the window is repainted (the message that the paste was cut answered at
// once), a keystroke after it with its repaint, the memory it took beyond the start (the
// clipboard already set, as it would be by the program pasted from) and what is left after
// Clear. Once.
void PasteSixteenMebibytes(benchmark::State& state) {
  QApplication::clipboard()->setText(sixteenMebibytes());
  emptyNicknameBox();
  const MessageAnswerer answerer;
  for (auto _ : state) {
    const double start = residentMiB();
    const double paste = pasteAndRepaint();
    const double afterPaste = residentMiB() - start;
    const double texts = sevenTextsMiB();
    const double keystroke = millisecondsOf([] {
      pressKey(nicknameBox(), Qt::Key_Backspace);
      theWindow->repaint();
    });
    clickClear();
    const double afterClear = residentMiB() - start;
    state.counters["start_MiB"] = start;
    state.counters["paste_ms"] = paste;
    state.counters["keystroke_ms"] = keystroke;
    state.counters["texts_MiB"] = texts;
    state.counters["grown_MiB"] = afterPaste;
    state.counters["after_clear_MiB"] = afterClear;
  }
  QApplication::clipboard()->clear();
}

// The same paste from another program (this benchmark started again to hold the 16 MiB on
// the clipboard), as a user pastes: the text crosses the display server, and this process
// alone holds what it read. The memory grown while the "cut" message is up, and what is
// left after it and Clear. Once.
void PasteSixteenMebibytesFromAnotherProgram(benchmark::State& state) {
  QProcess offering;
  offering.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--offer-on-clipboard")});
  if (!offering.waitForReadyRead(30000)) {
    state.SkipWithError("the other program did not offer its text");
    return;
  }
  emptyNicknameBox();
  const MessageAnswerer answerer;
  for (auto _ : state) {
    const double start = residentMiB();
    const double paste = pasteAndRepaint();
    clickClear();
    state.counters["start_MiB"] = start;
    state.counters["paste_ms"] = paste;
    state.counters["while_message_MiB"] = answerer.residentWhileUp() - start;
    state.counters["after_clear_MiB"] = residentMiB() - start;
  }
  offering.kill();
  offering.waitForFinished();
}

// The other program of the paste: puts 16 MiB on the clipboard, says so and holds it until
// it is ended.
int offerOnClipboard(QApplication& application) {
  QApplication::clipboard()->setText(sixteenMebibytes());
  QApplication::processEvents();
  std::puts("offered");
  std::fflush(stdout);
  return application.exec();
}

}  // namespace

BENCHMARK(RefreshSixBoxes)->Arg(10)->Arg(10000)->Arg(NicknameBox::kMaxLength)->Unit(benchmark::kMillisecond);
BENCHMARK(NicknameBoxAlone)->Arg(10)->Arg(10000)->Arg(NicknameBox::kMaxLength)->Unit(benchmark::kMillisecond);
BENCHMARK(RefreshSixBoxesAndRepaint)->Arg(10)->Arg(10000)->Arg(NicknameBox::kMaxLength)->Unit(benchmark::kMillisecond);
BENCHMARK(KeystrokeAndRepaint)->Arg(10)->Arg(10000)->Arg(NicknameBox::kMaxLength)->Unit(benchmark::kMillisecond);
BENCHMARK(PasteSixteenMebibytes)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PasteSixteenMebibytesFromAnotherProgram)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  programstart::prepareEnvironment(programstart::Pane::None);
  QApplication application(argc, argv);
  programstart::setUpApplication(application, QStringLiteral("Sarnique"));
  if (argc > 1 && std::strcmp(argv[1], "--offer-on-clipboard") == 0) return offerOnClipboard(application);
  FrmMain window;
  window.show();
  QApplication::processEvents();
  theWindow = &window;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  theWindow = nullptr;
  return 0;
}
