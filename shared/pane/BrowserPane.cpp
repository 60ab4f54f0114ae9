#include "BrowserPane.h"

#include "PanePage.h"
#include "RuntimeServices.h"
#include "modAPI.h"

#include <QContextMenuEvent>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QMenu>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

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

BrowserPane::BrowserPane(QWidget* parent)
    // A profile without a storage name is off the record: nothing reaches the disk.
    : QWebEngineView(parent), profile_(new QWebEngineProfile(this)) {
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
}

BrowserPane::~BrowserPane() {
  // The page must go before the profile it was made with.
  delete page();
}

void BrowserPane::useSansSerifFaces() {
  QWebEngineSettings* settings = profile_->settings();
  const QString face = fontFaceForPages();
  settings->setFontFamily(QWebEngineSettings::StandardFont, face);
  settings->setFontFamily(QWebEngineSettings::SansSerifFont, face);
  settings->setDefaultTextEncoding(QStringLiteral("windows-1252"));
}

void BrowserPane::Navigate(const QString& path) {
  const QByteArray bytes = readPage(path);
  setContent(bytes, QStringLiteral("text/html;charset=windows-1252"), QUrl::fromLocalFile(path));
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
