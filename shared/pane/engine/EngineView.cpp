// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

#include "EngineView.h"

#include "PanePage.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QMenu>
#include <QQuickWindow>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

#include <utility>

namespace pane {

namespace {

QString fontFaceForPages() {
  const QString tahoma = QStringLiteral("Tahoma");
  if (QFontDatabase::hasFamily(tahoma)) return tahoma;
  QFont sansSerif;
  sansSerif.setStyleHint(QFont::SansSerif);
  sansSerif.setFamily(QStringLiteral("sans-serif"));
  return QFontInfo(sansSerif).family();
}

}  // namespace

// The engine draws its pages in software, composed by Qt Quick's software scene graph: a
// page of nicknames needs no graphics processor, and the window stays an ordinary window,
// which Qt would otherwise make again, under a new id, for OpenGL. (The application's shared
// OpenGL context, whose format the engine reads, the pane makes before it loads this module.)
void prepareSoftwareComposition() { QQuickWindow::setGraphicsApi(QSGRendererInterface::Software); }

EngineView::EngineView(QWidget* pane, EngineEvents events) : QWebEngineView(pane), events_(std::move(events)) {
  // A profile without a storage name is off the record: nothing reaches the disk.
  profile_ = new QWebEngineProfile(this);
  profile_->setUrlRequestInterceptor(new LocalOnlyInterceptor(profile_));
  useSansSerifFaces();

  auto* page = new PanePage(profile_, events_.addressLeftFor, this);
  setPage(page);
  connect(page, &QWebEnginePage::loadingChanged, this,
          [this, page](const QWebEngineLoadingInfo& loading) { followLoading(page, loading); });
  connect(page, &QWebEnginePage::newWindowRequested, this,
          [this](QWebEngineNewWindowRequest& request) { events_.addressLeftFor(request.requestedUrl()); });
}

// The page must go before the profile it was made with.
EngineView::~EngineView() { delete page(); }

void EngineView::useSansSerifFaces() {
  QWebEngineSettings* settings = profile_->settings();
  const QString face = fontFaceForPages();
  settings->setFontFamily(QWebEngineSettings::StandardFont, face);
  settings->setFontFamily(QWebEngineSettings::SansSerifFont, face);
  settings->setDefaultTextEncoding(QStringLiteral("windows-1252"));
}

void EngineView::showPage(const QByteArray& bytes, const QUrl& address) {
  setContent(bytes, QStringLiteral("text/html;charset=windows-1252"), address);
}

void EngineView::followLoading(PanePage* page, const QWebEngineLoadingInfo& loading) {
  const bool started = loading.status() == QWebEngineLoadingInfo::LoadStartedStatus;
  if (page->wasRefused(loading.url())) {
    if (!started) page->forgetRefusal(loading.url());
    return;
  }
  if (started)
    events_.navigationStarted();
  else
    events_.documentLoaded();
}

void EngineView::contextMenuEvent(QContextMenuEvent* event) {
  if (!events_.contextMenuWanted()) {
    event->accept();
    return;
  }
  openContextMenu(event->globalPos());
}

// The browser's own menu without the items that cannot work on the pane's pages: their
// source view is an address the pane does not load, and a saved page would be a download
// the pane does not take.
void EngineView::openContextMenu(const QPoint& position) {
  QMenu* menu = createStandardContextMenu();
  for (const QWebEnginePage::WebAction left : {QWebEnginePage::SavePage, QWebEnginePage::ViewSource})
    menu->removeAction(pageAction(left));
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(position);
}

// The engine builds the tree of a page that screen readers read only while an assistive
// technology is active, and follows it when one starts or ends. On Linux, Qt WebEngine 6.4
// leaves that off unless QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY is set when its first view
// is made (later versions leave it on unless the variable says 0): it is set here, unless
// the user's environment has it already. With no assistive technology active the engine
// does nothing more than before.
void letScreenReadersReadPages() {
  if (!qEnvironmentVariableIsSet("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY"))
    qputenv("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", "1");
}

// Qt WebEngine 6.11 turns the pages' tree on for the views that exist when an assistive
// technology becomes active, but not for a view made while one already is: told once more
// that one is active, it turns the tree on for the new view too. Nothing happens while none is.
void tellTheEngineOfAnActiveScreenReader() {
  if (QAccessible::isActive()) QAccessible::setActive(true);
}

}  // namespace pane

extern "C" Q_DECL_EXPORT pane::Engine* velmora_make_pane_engine(QWidget* pane, pane::EngineEvents events) {
  pane::letScreenReadersReadPages();
  pane::prepareSoftwareComposition();
  auto* engine = new pane::EngineView(pane, std::move(events));
  pane::tellTheEngineOfAnActiveScreenReader();
  return engine;
}
