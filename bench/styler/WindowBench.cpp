// Sarnique's window refreshing its six style boxes after a change of the nickname box:
// the six styles computed and the six boxes set (the nickname box's own share measured
// apart), and the same with the window repainted.
// Goal: a 10,000-character nickname within one 60 Hz frame (16 ms).
#include "FrmMain.h"
#include "ProgramStart.h"

#include <QApplication>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

FrmMain* theWindow = nullptr;

QLineEdit* nicknameBox() { return theWindow->findChild<QLineEdit*>(QStringLiteral("TxtNickname")); }

// Two nicknames of `length` characters that differ, so that every setting is a change.
std::pair<QString, QString> twoNicknames(qsizetype length) {
  const QString piece = QStringLiteral("Kaelstrom Boy ");
  QString first = piece.repeated(length / piece.size() + 1).left(length);
  QString second = first;
  second[0] = QLatin1Char('X');
  return {first, second};
}

void RefreshSixBoxes(benchmark::State& state) {
  const auto [first, second] = twoNicknames(state.range(0));
  bool useFirst = true;
  for (auto _ : state) {
    nicknameBox()->setText(useFirst ? first : second);
    useFirst = !useFirst;
  }
}

// The nickname box's own share: its text set with the change event held back, so that
// the six boxes are not refreshed.
void NicknameBoxAlone(benchmark::State& state) {
  const auto [first, second] = twoNicknames(state.range(0));
  bool useFirst = true;
  nicknameBox()->blockSignals(true);
  for (auto _ : state) {
    nicknameBox()->setText(useFirst ? first : second);
    useFirst = !useFirst;
  }
  nicknameBox()->blockSignals(false);
}

void RefreshSixBoxesAndRepaint(benchmark::State& state) {
  const auto [first, second] = twoNicknames(state.range(0));
  bool useFirst = true;
  for (auto _ : state) {
    nicknameBox()->setText(useFirst ? first : second);
    theWindow->repaint();
    useFirst = !useFirst;
  }
}

}  // namespace

BENCHMARK(RefreshSixBoxes)->Arg(10)->Arg(10000)->Arg(1048576)->Unit(benchmark::kMillisecond);
BENCHMARK(NicknameBoxAlone)->Arg(10)->Arg(10000)->Arg(1048576)->Unit(benchmark::kMillisecond);
BENCHMARK(RefreshSixBoxesAndRepaint)->Arg(10)->Arg(10000)->Arg(1048576)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  programstart::prepareEnvironment(programstart::Pane::None);
  QApplication application(argc, argv);
  programstart::setUpApplication(application, QStringLiteral("Sarnique"));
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
