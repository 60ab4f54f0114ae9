#include "Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace twips {

void place(QWidget* widget, int left, int top, int width, int height) {
  widget->setGeometry(rect(left, top, width, height));
}

void makeFixedToolWindow(QWidget* window, int width, int height) {
  window->setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint);
  // Qt lets no Qt::Tool window end the program; this one is the program's main window.
  window->setAttribute(Qt::WA_QuitOnClose, true);
  window->setFixedSize(size(width, height));
}

void centreOnScreen(QWidget* window) {
  const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  QRect frame = window->frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  window->move(frame.topLeft());
}

}  // namespace twips
