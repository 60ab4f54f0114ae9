// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// The "answering-window" and "front" commands of the test helper: a main window of the family
// and another program that looks for it by its caption, where there is no X display.
#include "RuntimeServices.h"
#include "Twips.h"
#include "modAPI.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QSocketNotifier>
#include <QWidget>

#include <unistd.h>

#include <cstdio>

namespace {

void say(const char* line) {
  std::printf("%s\n", line);
  std::fflush(stdout);
}

// Says "activated" each time the window is activated.
class ActivationReport : public QObject {
protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::WindowActivate) say("activated");
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

int showAnsweringWindow(const char* caption, int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(QString::fromUtf8(caption));
  runtime::makeFixedMainWindow(&window, twips::size(3000, 2000));
  window.show();
  say("ready");
  // Another window takes the activation: "elsewhere"; each activation of the main window
  // after: "activated".
  QWidget elsewhere;
  elsewhere.setWindowTitle(QStringLiteral("Elsewhere"));
  elsewhere.show();
  elsewhere.activateWindow();
  const QDeadlineTimer patience(10000);
  while (QApplication::activeWindow() != &elsewhere && !patience.hasExpired())
    QApplication::processEvents(QEventLoop::AllEvents, 10);
  ActivationReport report;
  window.installEventFilter(&report);
  say("elsewhere");
  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, &application, [] {
    char buffer[64];
    if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) QApplication::quit();
  });
  return QApplication::exec();
}

int bringCaptionToFront(const char* caption) {
  const modAPI::HWND window = modAPI::FindWindowA(nullptr, caption);
  if (window == 0) {
    say("not found");
    return 1;
  }
  say(modAPI::SetForegroundWindow(window) ? "brought" : "gone");
  return 0;
}
