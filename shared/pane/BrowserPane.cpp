#include "BrowserPane.h"

#include "PanePage.h"
#include "RuntimeServices.h"
#include "modAPI.h"

#include <QContextMenuEvent>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QMenu>
#include <QPainter>
#include <QOpenGLWidget>
#include <QShowEvent>
#include <QTimer>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

#include <utility>

namespace {

// The engine takes content handed over in one piece up to about 2 MB.
constexpr qint64 kLargestPage = 2 * 1000 * 1000;

QString fontFaceForPages() {
  const QString tahoma = QStringLiteral("Tahoma");
  if (QFontDatabase::hasFamily(tahoma)) return tahoma;
  QFont sansSerif;
  sansSerif.setStyleHint(QFont::SansSerif);
  sansSerif.setFamily(QStringLiteral("sans-serif"));
  return QFontInfo(sansSerif).family();
}

// The page file, read as the programs write it: a regular file of the user's own, reached
// without following a symbolic link.
QByteArray readPage(const QString& path) { return runtime::readOwnFile(path, kLargestPage); }

bool isWebAddress(const QUrl& address) {
  return address.scheme() == QLatin1String("http") || address.scheme() == QLatin1String("https");
}

}  // namespace

HtmlDocument::HtmlDocument(QObject* parent) : QObject(parent) {}

void HtmlDocument::setOncontextmenu(ContextMenuHandler handler) {
  oncontextmenu_ = std::move(handler);
}

bool HtmlDocument::raiseOncontextmenu() {
  if (!oncontextmenu_) return true;
  // The handler may detach itself (or the document may be replaced) while it runs.
  const ContextMenuHandler handler = oncontextmenu_;
  return handler();
}

BrowserPane::BrowserPane(QWidget* parent) : QWebEngineView(parent) { makeWindowReadyForTheEngine(); }

// The engine's view draws through OpenGL into the window. A window made without such a
// child is made again, under a new window id, when one arrives; this hidden one has the
// window made for OpenGL from the start.
void BrowserPane::makeWindowReadyForTheEngine() {
  auto* openGlChild = new QOpenGLWidget(this);
  openGlChild->resize(1, 1);
  openGlChild->hide();
}

BrowserPane::~BrowserPane() {
  // The page must go before the profile it was made with.
  if (isEngineStarted()) delete page();
}

// The pane's place is painted white, as an empty page, until the engine's view covers it.
// The first time, the engine is started once the frame has reached the window system.
void BrowserPane::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Base));
  QWebEngineView::paintEvent(event);
  startEngineAfterThisFrame();
}

// The view's own handlers tell its page, and would make one with the engine's default
// profile: before the engine has started there is no page to tell (a plain widget's
// handlers do nothing).
void BrowserPane::showEvent(QShowEvent* event) {
  if (isEngineStarted()) QWebEngineView::showEvent(event);
}

void BrowserPane::hideEvent(QHideEvent* event) {
  if (isEngineStarted()) QWebEngineView::hideEvent(event);
}

void BrowserPane::startEngineAfterThisFrame() {
  if (engineStartPlanned_) return;
  engineStartPlanned_ = true;
  QTimer::singleShot(0, this, &BrowserPane::startEngine);
}

void BrowserPane::startEngine() {
  // A profile without a storage name is off the record: nothing reaches the disk.
  profile_ = new QWebEngineProfile(this);
  profile_->setUrlRequestInterceptor(new pane::LocalOnlyInterceptor(profile_));
  useSansSerifFaces();

  auto* page = new pane::PanePage(
      profile_, [this](const QUrl& address) { handOnToDefaultBrowser(address); }, this);
  setPage(page);
  connect(page, &QWebEnginePage::loadingChanged, this,
          [this, page](const QWebEngineLoadingInfo& loading) { followLoading(page, loading); });
  connect(page, &QWebEnginePage::newWindowRequested, this,
          [this](QWebEngineNewWindowRequest& request) {
            handOnToDefaultBrowser(request.requestedUrl());
          });
  if (isVisible()) {
    QShowEvent shown;
    QWebEngineView::showEvent(&shown);
  }
  if (waitingPage_) showContent(*std::exchange(waitingPage_, std::nullopt));
}

void BrowserPane::useSansSerifFaces() {
  QWebEngineSettings* settings = profile_->settings();
  const QString face = fontFaceForPages();
  settings->setFontFamily(QWebEngineSettings::StandardFont, face);
  settings->setFontFamily(QWebEngineSettings::SansSerifFont, face);
  settings->setDefaultTextEncoding(QStringLiteral("windows-1252"));
}

void BrowserPane::Navigate(const QString& path) {
  PageContent content{readPage(path), QUrl::fromLocalFile(path)};
  if (isEngineStarted())
    showContent(content);
  else
    waitingPage_ = std::move(content);
}

void BrowserPane::showContent(const PageContent& content) {
  setContent(content.bytes, QStringLiteral("text/html;charset=windows-1252"), content.address);
}

HtmlDocument* BrowserPane::Document() const { return document_; }

void BrowserPane::followLoading(pane::PanePage* page, const QWebEngineLoadingInfo& loading) {
  const bool started = loading.status() == QWebEngineLoadingInfo::LoadStartedStatus;
  if (page->wasRefused(loading.url())) {
    if (!started) page->forgetRefusal(loading.url());
    return;
  }
  if (started)
    Q_EMIT BeforeNavigate2();
  else
    takeNewDocument();
}

void BrowserPane::takeNewDocument() {
  // Later, not now: a handler of the old document may still be running.
  if (document_) document_->deleteLater();
  document_ = new HtmlDocument(this);
  Q_EMIT DocumentComplete();
}

void BrowserPane::contextMenuEvent(QContextMenuEvent* event) {
  if (!isEngineStarted()) return event->ignore();  // no page yet, and no menu for it
  const QPointer<HtmlDocument> document = document_;
  if (document && !document->raiseOncontextmenu()) {
    event->accept();
    return;
  }
  openContextMenu(event->globalPos());
}

// The browser's own menu without the items that cannot work on the pane's pages: their
// source view is an address the pane does not load, and a saved page would be a download
// the pane does not take.
void BrowserPane::openContextMenu(const QPoint& position) {
  QMenu* menu = createStandardContextMenu();
  for (const QWebEnginePage::WebAction left : {QWebEnginePage::SavePage, QWebEnginePage::ViewSource})
    menu->removeAction(pageAction(left));
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(position);
}

void BrowserPane::handOnToDefaultBrowser(const QUrl& address) {
  if (!isWebAddress(address)) return;
  const QByteArray file = address.toEncoded();
  modAPI::ShellExecuteA(window()->winId(), "open", file.constData(), nullptr, nullptr,
                        modAPI::SW_SHOW);
}
