// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// The copied text after the program closes, on X11. A selection lives only as long as the
// program that owns it, so as the program closes owning the clipboard, its text goes to a
// clipboard manager where one runs (Qt's own hand-over as its connection closes:
// SAVE_TARGETS, waiting at most five seconds) and otherwise to the clipboard keeper, a small
// program of the layer's own (ClipboardKeeper.cpp) that the program carries, starts from
// memory and lets take the clipboard before it ends.
#include "DetachedProcess.h"
#include "RuntimeServices.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QThread>

// Xlib's macros (None, Bool, ...) clash with names in Qt's headers: it comes last.
#include "X11.h"

#include <X11/Xlib-xcb.h>
#include <xcb/xcb.h>

#include <cerrno>
#include <cstdio>

namespace x11 {
// The keeper's executable, embedded by the build (ClipboardKeeperProgram.cpp).
extern const unsigned char kClipboardKeeperProgram[];
extern const std::size_t kClipboardKeeperProgramSize;
}  // namespace x11

namespace runtime {

namespace {

// The most text the keeper takes, in UTF-8 bytes; the same as its own limit.
constexpr qsizetype kLargestKeptText = qsizetype{64} << 20;

// How long the closing program waits for the keeper to hold the clipboard.
constexpr int kKeeperStartMilliseconds = 5000;

const QString kKeeperName = QStringLiteral("velmora-clipboard-keeper");

// True when `window` is one of the windows of Qt's connection to the display: the X server
// gives each connection a range of its own for the ids of what it makes.
bool isOwnWindow(Display* own, Window window) {
  const xcb_setup_t* setup = xcb_get_setup(XGetXCBConnection(own));
  return window != None && (window & ~static_cast<Window>(setup->resource_id_mask)) == setup->resource_id_base;
}

Window clipboardOwner(Display* display) { return XGetSelectionOwner(display, x11::atom(display, "CLIPBOARD")); }

bool clipboardManagerRuns(Display* display) {
  return XGetSelectionOwner(display, x11::atom(display, "CLIPBOARD_MANAGER")) != None;
}

void say(const QString& what) {
  std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, what.toLocal8Bit().constData());
}

// Starts the keeper with `text`, to take the clipboard from `owner`; its process id.
qint64 startKeeper(Window owner, const QByteArray& text) {
  const QByteArray program(reinterpret_cast<const char*>(x11::kClipboardKeeperProgram),
                           static_cast<qsizetype>(x11::kClipboardKeeperProgramSize));
  detail::Environment environment = detail::sessionEnvironment();
  const QByteArray display = qgetenv("DISPLAY");
  if (!display.isEmpty()) environment = detail::withVariable(std::move(environment), "DISPLAY", display);
  return detail::startDetachedFromMemory(program, kKeeperName, {QStringLiteral("0x%1").arg(owner, 0, 16)}, text,
                                         environment);
}

// Waits until the clipboard has left `owner` (the keeper took it, or another program) or the
// keeper `keeper` has ended.
void waitForKeeper(Display* lookout, Window owner, qint64 keeper) {
  const QDeadlineTimer deadline(kKeeperStartMilliseconds);
  while (clipboardOwner(lookout) == owner && isProgramRunning(keeper) && !deadline.hasExpired()) QThread::msleep(2);
}

void handOverCopiedText() {
  Display* own = x11::applicationDisplay();
  Display* lookout = own != nullptr ? x11::lookoutDisplay() : nullptr;
  if (lookout == nullptr) return;
  const Window owner = clipboardOwner(lookout);
  if (!isOwnWindow(own, owner) || clipboardManagerRuns(lookout)) return;
  const QByteArray text = QGuiApplication::clipboard()->text(QClipboard::Clipboard).toUtf8();
  if (text.isEmpty()) return;
  if (text.size() > kLargestKeptText) {
    say(QStringLiteral("the copied text is larger than %1 MiB: it is not kept after closing.").arg(kLargestKeptText >> 20));
    return;
  }
  try {
    waitForKeeper(lookout, owner, startKeeper(owner, text));
  } catch (const PlatformError& error) {
    say(error.message() + QStringLiteral(" The copied text is not kept after closing."));
  }
}

}  // namespace

void keepCopiedTextAfterClosing() {
  static QCoreApplication* handingOver = nullptr;
  if (handingOver == QCoreApplication::instance()) return;
  handingOver = QCoreApplication::instance();
  QObject::connect(handingOver, &QCoreApplication::aboutToQuit, handingOver, handOverCopiedText);
}

}  // namespace runtime
