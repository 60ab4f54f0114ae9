// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// Helpers for tests of windows that hold a BrowserPane: reading what the pane shows,
// clicking into the page with the mouse, and catching the message boxes and menus that
// open in answer.
#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QVariant>

#include <functional>
#include <optional>

class BrowserPane;
class QMenu;
class QWebEngineView;

namespace panetest {

// Prepares the process the way a program with a browser pane starts (no sandbox as root,
// the fonts). Call before the QApplication exists: a test file does it from a static
// initialiser through PreparePaneEnvironment below.
void prepareBrowserEnvironment();
struct PreparePaneEnvironment {
  PreparePaneEnvironment() { prepareBrowserEnvironment(); }
};

// The engine's view behind the pane, once the engine has started; null after a time-out.
QWebEngineView* engineViewOf(BrowserPane* pane);

// The address of the document the pane shows.
QUrl shownAddress(BrowserPane* pane);

// The result of `script` in the pane's page, or an invalid QVariant after a time-out.
QVariant evaluate(BrowserPane* pane, const QString& script);

// The centre of the first element matching `selector`, in the pane's coordinates, once it
// has been scrolled into view and the page has drawn it there; nullopt when there is none.
std::optional<QPoint> elementCentre(BrowserPane* pane, const QString& selector);

// Presses and releases `button` over the first element matching `selector`.
bool clickElement(BrowserPane* pane, const QString& selector, Qt::MouseButton button = Qt::LeftButton);

// Presses and releases `button` at `position` inside the pane, once the page has seen the
// pointer there.
void clickAt(BrowserPane* pane, QPoint position, Qt::MouseButton button);

// Runs `action`, then waits until the pane has completed a document and the page reports
// that it is complete.
bool waitForDocumentAfter(BrowserPane* pane, const std::function<void()>& action);

// What Ctrl+C in the pane copied: the text selected, and what the clipboard then held.
struct Copied {
  QString selected;
  QString onClipboard;
};

// Selects all the text of the element that `elementScript` (a JavaScript expression) gives,
// presses Ctrl+C in the pane and waits until the clipboard holds that text, or a time-out.
Copied copySelectionWithControlC(BrowserPane* pane, const QString& elementScript);

// A context menu of the browser open on the screen, or null.
QMenu* visibleMenu();

// What a message box showed.
struct SeenMessageBox {
  QString text;
  QString title;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
};

// While it lives, answers every modal message box that opens with `answer` and records
// what each one showed.
class MessageBoxCatcher : public QObject {
public:
  explicit MessageBoxCatcher(QMessageBox::StandardButton answer = QMessageBox::Ok);
  const QList<SeenMessageBox>& seen() const { return seen_; }
  bool waitForBoxes(int count);

private:
  void answerOpenBox();

  QMessageBox::StandardButton answer_;
  QTimer poll_;
  QList<SeenMessageBox> seen_;
};

}  // namespace panetest
