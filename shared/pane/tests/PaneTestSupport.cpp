// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

#include "PaneTestSupport.h"

#include "BrowserPane.h"
#include "ProgramStart.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace panetest {

// Drives a BrowserPane as a user would and reads back what its page holds. Almost everything
// passes through evaluate(), which waits for the engine's view, runs a script in the page and
// waits for the answer. A click is built from steps whose order matters: scroll the element into
// view, wait until that is drawn, move the pointer, wait until the page has seen it, then press.
// Flags kept on the page's window object carry this state between scripts and vanish with the
// document. Message boxes are answered from a timer, as the code that opened one is blocked until
// it closes.
void prepareBrowserEnvironment() { programstart::prepareEnvironment(programstart::Pane::Browser); }

QWebEngineView* engineViewOf(BrowserPane* pane) {
  testsupport::waitUntil([pane] { return pane->isEngineStarted(); });
  return qobject_cast<QWebEngineView*>(pane->engineView());
}

QUrl shownAddress(BrowserPane* pane) {
  QWebEngineView* view = engineViewOf(pane);
  return view != nullptr ? view->url() : QUrl();
}

// The engine answers later through the callback, so the optional tells "no answer yet" from an
// answer that is itself invalid. A caller cannot tell the two apart: a script that gives undefined
// and a time-out both return an invalid QVariant.
QVariant evaluate(BrowserPane* pane, const QString& script) {
  std::optional<QVariant> result;
  QWebEngineView* view = engineViewOf(pane);
  if (view == nullptr) return {};
  view->page()->runJavaScript(script, [&result](const QVariant& value) { result = value; });
  testsupport::waitUntil([&] { return result.has_value(); });
  return result.value_or(QVariant());
}

namespace {

// True once the page has drawn two frames since the last scroll of elementCentre: the first
// may have been under way when the page scrolled, the second shows the page scrolled.
bool scrollIsOnTheScreen(BrowserPane* pane) {
  return testsupport::waitUntil(
      [pane] { return evaluate(pane, QStringLiteral("window.velmoraTestScrolled === true")).toBool(); });
}

// True once the page has been told of the pointer at `position`: a click there then lands
// on what lies under it, not on what lay under the pointer before.
bool pageSeesThePointerAt(BrowserPane* pane, QPoint position) {
  // One pixel of difference is allowed each way, for rounding between widget and page coordinates.
  // Before the listener of clickAt is installed there is no pointer to read, and the answer is
  // false.
  const QString seen = QStringLiteral("(function() { const p = window.velmoraTestPointer;"
                                      " return !!p && Math.abs(p[0] - %1) <= 1 && Math.abs(p[1] - %2) <= 1; })()")
                           .arg(position.x())
                           .arg(position.y());
  return testsupport::waitUntil([&] { return evaluate(pane, seen).toBool(); });
}

}  // namespace

// The point is at most 20 pixels from the left edge: an element 300 wide is hit at 20, one 30 wide
// at 15. The selector is set between single quotes in the script, so it must contain none. A
// missing element gives null, hence an empty list and nullopt; so does a scroll that is not drawn
// in time.
std::optional<QPoint> elementCentre(BrowserPane* pane, const QString& selector) {
  const QVariant centre = evaluate(
      pane, QStringLiteral("(function() { const e = document.querySelector('%1');"
                           " if (!e) return null; e.scrollIntoView({block: 'center'});"
                           " window.velmoraTestScrolled = false;"
                           " requestAnimationFrame(() => requestAnimationFrame(() => {"
                           " window.velmoraTestScrolled = true; }));"
                           " const r = e.getBoundingClientRect();"
                           " return [Math.round(r.left + Math.min(r.width / 2, 20)),"
                           " Math.round(r.top + r.height / 2)]; })()")
                .arg(selector));
  const QVariantList xy = centre.toList();
  if (xy.size() != 2 || !scrollIsOnTheScreen(pane)) return std::nullopt;
  return QPoint(xy[0].toInt(), xy[1].toInt());
}

void clickAt(BrowserPane* pane, QPoint position, Qt::MouseButton button) {
  // The engine takes its input in an inner widget, the pane's focus proxy. The position is used
  // there unchanged, which holds while that widget fills the pane from its top left corner.
  QWidget* target = pane->focusProxy() ? pane->focusProxy() : pane;
  // Installed once in each document, however many clicks follow. It listens in the capture phase,
  // so a handler of the page's own elements cannot stop the move before it is noted.
  evaluate(pane, QStringLiteral("if (!window.velmoraTestPointer) {"
                                " window.velmoraTestPointer = [-1, -1];"
                                " document.addEventListener('mousemove', e => {"
                                " window.velmoraTestPointer = [e.clientX, e.clientY]; }, true); }"));
  // A move to where the pointer already is reaches nobody: it comes from beside the target.
  QTest::mouseMove(target, position - QPoint(1, 1));
  QTest::mouseMove(target, position);
  pageSeesThePointerAt(pane, position);
  QTest::mouseClick(target, button, {}, position);
}

// True says that the element was found and the click sent, not that the page acted on it.
bool clickElement(BrowserPane* pane, const QString& selector, Qt::MouseButton button) {
  const std::optional<QPoint> centre = elementCentre(pane, selector);
  if (!centre) return false;
  clickAt(pane, *centre, button);
  return true;
}

bool waitForDocumentAfter(BrowserPane* pane, const std::function<void()>& action) {
  int completed = 0;
  // Connected before the action runs, so a document that completes during the action is counted
  // too.
  const QMetaObject::Connection counting =
      QObject::connect(pane, &BrowserPane::DocumentComplete, [&completed] { ++completed; });
  action();
  const bool arrived = testsupport::waitUntil([&] { return completed > 0; });
  // The lambda refers to a local variable, so the connection must end before this function
  // returns.
  QObject::disconnect(counting);
  if (!arrived) return false;
  return testsupport::waitUntil([&] {
    return evaluate(pane, QStringLiteral("document.readyState")).toString() ==
           QLatin1String("complete");
  });
}

Copied copySelectionWithControlC(BrowserPane* pane, const QString& elementScript) {
  Copied copied;
  copied.selected = evaluate(pane, QStringLiteral("(function() { const e = %1;"
                                                  " getSelection().selectAllChildren(e);"
                                                  " return e.innerText; })()")
                                       .arg(elementScript))
                        .toString();
  // Emptied first, so that the same text left by an earlier copy cannot pass for this one.
  QApplication::clipboard()->clear();
  pane->setFocus();
  QTest::keyClick(pane->focusProxy(), Qt::Key_C, Qt::ControlModifier);
  testsupport::waitUntil([&] { return QApplication::clipboard()->text() == copied.selected; });
  copied.onClipboard = QApplication::clipboard()->text();
  return copied;
}

QMenu* visibleMenu() {
  // An open context menu is a window of its own, so it is looked for among the top-level widgets
  // and not among the pane's children.
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* menu = qobject_cast<QMenu*>(widget); menu && menu->isVisible()) return menu;
  return nullptr;
}

MessageBoxCatcher::MessageBoxCatcher(QMessageBox::StandardButton answer) : answer_(answer) {
  // A modal box runs an event loop of its own inside the call that opened it. The test cannot go
  // on meanwhile, but timers still fire there.
  connect(&poll_, &QTimer::timeout, this, [this] { answerOpenBox(); });
  poll_.start(20);
}

// Counts from the catcher's construction: after one box has been seen, waiting for 2 waits for one
// more.
bool MessageBoxCatcher::waitForBoxes(int count) {
  return testsupport::waitUntil([&] { return seen_.size() >= count; });
}

void MessageBoxCatcher::answerOpenBox() {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  if (!box || !box->isVisible()) return;
  // Recorded before the click, which closes the box and may let its owner destroy it.
  seen_.append({box->text(), box->windowTitle(), box->icon(), box->standardButtons()});
  QAbstractButton* button = box->button(answer_);
  // A box without the wanted button gets its first one: with Yes as the answer, a box offering
  // only Ok is closed by Ok. Left open, it would block the test.
  if (!button) button = box->buttons().value(0);
  if (button) button->click();
}

}  // namespace panetest
