// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

#include "BenchProbe.h"

#include <QCoreApplication>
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

// Waits for the first paint of the window or of any widget inside it (a window filled by a
// child, such as a browser view, paints only through that child), then reports once the
// event loop has flushed that paint to the window system.
class FirstFrameWatcher : public QObject {
public:
  explicit FirstFrameWatcher(QWidget* window) : QObject(window), window_(window) {}

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint || reported_ || !watched->isWidgetType()) return false;
    if (static_cast<QWidget*>(watched)->window() != window_) return false;
    reported_ = true;
    QCoreApplication::instance()->removeEventFilter(this);
    QTimer::singleShot(0, this, [] { report("first-frame"); });
    return false;
  }

private:
  QWidget* window_;
  bool reported_ = false;
};

}  // namespace

void watchFirstFrame(QWidget* window) {
  if (!probing() || !window) return;
  QCoreApplication::instance()->installEventFilter(new FirstFrameWatcher(window));
}

void documentComplete() {
  static bool reported = false;
  if (!probing() || reported) return;
  reported = true;
  report("document-complete");
}

}  // namespace benchprobe
