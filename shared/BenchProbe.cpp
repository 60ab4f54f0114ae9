#include "BenchProbe.h"

#include <QBackingStore>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace benchprobe {

namespace {

bool probing() { return std::getenv("VELMORA_BENCH_PROBE") != nullptr; }

void report(const char* event) {
  std::printf("VELMORA_BENCH %s\n", event);
  std::fflush(stdout);
}

// Waits for the window's first paint, then reports once the event loop has flushed that
// paint to the window system.
class FirstFrameWatcher : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !reported_) {
      reported_ = true;
      QTimer::singleShot(0, this, [] { report("first-frame"); });
      watched->removeEventFilter(this);
    }
    return false;
  }

private:
  bool reported_ = false;
};

}  // namespace

void watchFirstFrame(QWidget* window) {
  if (!probing() || !window) return;
  window->installEventFilter(new FirstFrameWatcher(window));
}

void documentComplete() {
  static bool reported = false;
  if (!probing() || reported) return;
  reported = true;
  report("document-complete");
}

}  // namespace benchprobe
