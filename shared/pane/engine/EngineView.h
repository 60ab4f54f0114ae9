// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// The browser engine's view behind a BrowserPane: a Qt WebEngine view that shows one local
// page document at a time, sends nothing over the network and keeps nothing between runs.
// Its page is composed in software by Qt Quick's software scene graph, so the pane's window
// stays an ordinary window painted as the others are, nothing drawn with OpenGL.
#pragma once

#include "PaneEngine.h"

#include <QWebEngineView>

class QWebEngineLoadingInfo;
class QWebEngineProfile;

namespace pane {

class PanePage;

// Readies the application for the engine's views, once, before the first is made.
void prepareSoftwareComposition();

// Lets the engine give screen readers the text of its pages while an assistive technology
// is active; call before the first view is made.
void letScreenReadersReadPages();

// Has the engine give a view just made the text of its page, when an assistive technology
// is active already.
void tellTheEngineOfAnActiveScreenReader();

class EngineView : public QWebEngineView, public Engine {
  Q_OBJECT

public:
  EngineView(QWidget* pane, EngineEvents events);
  ~EngineView() override;

  QWidget* view() override { return this; }
  void showPage(const QByteArray& bytes, const QUrl& address) override;

protected:
  void contextMenuEvent(QContextMenuEvent* event) override;

private:
  void useSansSerifFaces();
  void followLoading(PanePage* page, const QWebEngineLoadingInfo& loading);
  void openContextMenu(const QPoint& position);

  EngineEvents events_;
  QWebEngineProfile* profile_ = nullptr;
};

}  // namespace pane
