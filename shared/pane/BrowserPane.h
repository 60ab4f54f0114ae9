// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// The embedded browser pane of the family's windows: it shows one local page document at a
// time, sends nothing over the network and keeps nothing between runs.
//
// It offers what the windows rely on: Navigate with a plain file path, the events
// BeforeNavigate2 and DocumentComplete, and Document(), the shown document, whose
// oncontextmenu handler decides whether the browser's own context menu opens. That menu
// offers what works on the pane's own pages: no page source and no saving.
//
// The browser engine is a module of its own (PaneEngine.h), loaded once the window holding
// the pane has shown its first frame: until then the pane is an empty white place, and the
// last page asked for waits to be shown.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <optional>

namespace pane {
class Engine;
}

// One loaded document of a BrowserPane. A window attaches a handler to its oncontextmenu
// event; the handler's result false keeps the browser's context menu closed.
class HtmlDocument : public QObject {
  Q_OBJECT

public:
  using ContextMenuHandler = std::function<bool()>;

  explicit HtmlDocument(QObject* parent = nullptr);

  // Attaches `handler` to oncontextmenu; an empty handler detaches the one attached.
  void setOncontextmenu(ContextMenuHandler handler);

  // Raises oncontextmenu: the attached handler's result, or true when none is attached
  // (the browser's own context menu may open).
  bool raiseOncontextmenu();

private:
  ContextMenuHandler oncontextmenu_;
};

class BrowserPane : public QWidget {
  Q_OBJECT

public:
  explicit BrowserPane(QWidget* parent = nullptr);
  ~BrowserPane() override;

  // Starts showing the page document in the file at `path` (a plain file path, no scheme)
  // and returns at once. The file is read now and its bytes decoded as windows-1252; before
  // the engine has started they wait, and a later Navigate takes their place. Throws
  // runtime::PlatformError, naming the file, when the file cannot be read; the pane then
  // keeps showing (or waiting to show) what it had.
  void Navigate(const QString& path);

  // The document the pane shows now; null before the first document has loaded.
  HtmlDocument* Document() const;

  // True once the engine runs behind the pane.
  bool isEngineStarted() const { return engine_ != nullptr; }

  // The engine's view, a QWebEngineView filling the pane; null before the engine has
  // started. The widget inside it that takes the keyboard focus is the pane's focus proxy.
  QWidget* engineView() const;

Q_SIGNALS:
  // A navigation of the pane has begun.
  void BeforeNavigate2();
  // The pane's document has finished loading; Document() gives it.
  void DocumentComplete();

protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  struct PageContent {
    QByteArray bytes;
    QUrl address;
  };

  void startEngineAfterThisFrame();
  void startEngine();
  void reportEngineMissing(const QString& reason);
  void takeFocusOfTheView();
  void takeNewDocument();
  bool contextMenuWanted();
  void handOnToDefaultBrowser(const QUrl& address);

  pane::Engine* engine_ = nullptr;  // its view is the pane's child
  bool engineStartPlanned_ = false;
  std::optional<PageContent> waitingPage_;
  QPointer<HtmlDocument> document_;
};
