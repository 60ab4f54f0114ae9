// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// What a BrowserPane and the browser engine behind it say to each other. The engine is a
// module of its own, loaded once the pane's window is on the screen: a program with a pane
// starts and shows its window at the speed of one without, and the engine's large
// libraries are mapped only then. The module is built from the same tree as the programs
// that load it and exports one function, kMakeEngine, of type MakeEngine.
#pragma once

#include <QByteArray>
#include <QUrl>

#include <functional>

class QWidget;

namespace pane {

// What the engine tells the pane, each as it happens.
struct EngineEvents {
  std::function<void()> navigationStarted;           // a navigation of the page has begun
  std::function<void()> documentLoaded;              // the page's document has finished loading
  std::function<bool()> contextMenuWanted;           // a right click: may the browser's menu open?
  std::function<void(const QUrl&)> addressLeftFor;   // a link asked for this web address
};

// The engine behind one pane: a view, a child of the pane filling it, and its page.
class Engine {
public:
  virtual ~Engine() = default;

  // The view that shows the page; the pane owns it as its child.
  virtual QWidget* view() = 0;

  // Shows the page document `bytes` (windows-1252), whose address is `address`.
  virtual void showPage(const QByteArray& bytes, const QUrl& address) = 0;
};

// Makes the engine of `pane`; its view is a child of `pane`. Null if the engine cannot run.
using MakeEngine = Engine* (*)(QWidget* pane, EngineEvents events);
inline constexpr char kMakeEngine[] = "velmora_make_pane_engine";

}  // namespace pane
