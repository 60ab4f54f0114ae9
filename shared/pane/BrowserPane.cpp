// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

#include "BrowserPane.h"

#include "PaneEngine.h"
#include "RuntimeServices.h"
#include "modFunctions.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QOpenGLContext>
#include <QPainter>
#include <QStringList>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

// The application-wide OpenGL context that Qt's modules share, exported by Qt GUI.
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
Q_GUI_EXPORT QOpenGLContext* qt_gl_global_share_context();
QT_END_NAMESPACE

namespace pane {
// Where the engine module lies in the build tree, relative to the folder of the program
// that loads it; each program with a pane is given its own (velmora_link_browser_pane).
extern const char* const kEngineInTheBuild;
}  // namespace pane

namespace {

// The engine takes content handed over in one piece up to about 2 MB.
constexpr qint64 kLargestPage = 2 * 1000 * 1000;

// The page file, read as the programs write it: a regular file of the user's own, reached
// without following a symbolic link.
QByteArray readPage(const QString& path) { return runtime::readOwnFile(path, kLargestPage); }

bool isWebAddress(const QUrl& address) {
  return address.scheme() == QLatin1String("http") || address.scheme() == QLatin1String("https");
}

// The engine module of this program: where the installed programs have it, else where the
// build tree does. Both are found from the program's own folder (the path of the running
// program, without symbolic links), never from a fixed path.
QStringList engineModulePlaces() {
  const QDir programs(QCoreApplication::applicationDirPath());
  return {QDir::cleanPath(programs.filePath(QStringLiteral(VELMORA_ENGINE_INSTALLED))),
          QDir::cleanPath(programs.filePath(QString::fromUtf8(pane::kEngineInTheBuild)))};
}

// Workaround: the engine reads the format of the application's shared OpenGL context when
// it starts (nothing is drawn with it). Qt makes that context only for a program that asks for it
// before its QApplication exists, which would open OpenGL before the first frame; the
// engine, loaded later, would make it itself and then set the attribute that asks for it,
// with a warning that it comes too late. Made here, before the module is loaded, it is the
// engine's context on every Qt version, and nothing needs to be said.
void shareOneOpenGLContext() {
  if (qt_gl_global_share_context() != nullptr) return;
  auto* shared = new QOpenGLContext(QCoreApplication::instance());
  shared->create();
  qt_gl_set_global_share_context(shared);
}

// The engine module's factory, loaded once for the process and kept; null with the reason
// in `failure` when no module can be loaded. The first place that holds a module decides: it
// is loaded only as a file the program may run as its own code (a copy of the program in a
// folder other users can write to, below /tmp say, must not load what one of them put
// beside it), and only when it is whole.
pane::MakeEngine loadEngineModule(QString& failure) {
  static pane::MakeEngine make = nullptr;
  if (make != nullptr) return make;
  const QStringList places = engineModulePlaces();
  const auto place = std::find_if(places.cbegin(), places.cend(), [](const QString& each) { return QFileInfo::exists(each); });
  if (place == places.cend()) {
    failure = QCoreApplication::translate("BrowserPane", "The browser engine's module %1 is missing.")
                  .arg(places.constFirst());
    return nullptr;
  }
  shareOneOpenGLContext();
  try {
    make = reinterpret_cast<pane::MakeEngine>(runtime::loadModuleFunction(*place, pane::kMakeEngine));
  } catch (const runtime::PlatformError& error) {
    failure = error.message();
  }
  return make;
}

// The engine keeps its shared memory in /dev/shm or, where that takes no file, in the
// temporary folder (programstart::prepareEnvironment), and ends the program when neither
// takes one: it is not started then.
bool engineHasRoomForItsSharedMemory() {
  return runtime::folderTakesNewFiles(QStringLiteral("/dev/shm")) || runtime::folderTakesNewFiles(QDir::tempPath());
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

BrowserPane::BrowserPane(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
}

BrowserPane::~BrowserPane() = default;

// The pane's place is painted white, as an empty page, until the engine's view covers it.
// The first time, the engine is started once the frame has reached the window system.
void BrowserPane::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Base));
  startEngineAfterThisFrame();
}

void BrowserPane::startEngineAfterThisFrame() {
  if (engineStartPlanned_) return;
  engineStartPlanned_ = true;
  QTimer::singleShot(0, this, &BrowserPane::startEngine);
}

void BrowserPane::startEngine() {
  if (!engineHasRoomForItsSharedMemory())
    return reportEngineMissing(tr("It has no room for its shared memory: neither /dev/shm nor the "
                                  "temporary folder %1 takes a new file.")
                                   .arg(QDir::tempPath()));
  QString failure;
  const pane::MakeEngine make = loadEngineModule(failure);
  if (make == nullptr) return reportEngineMissing(failure);
  pane::EngineEvents events;
  events.navigationStarted = [this] { Q_EMIT BeforeNavigate2(); };
  events.documentLoaded = [this] { takeNewDocument(); };
  events.contextMenuWanted = [this] { return contextMenuWanted(); };
  events.addressLeftFor = [this](const QUrl& address) { handOnToDefaultBrowser(address); };
  engine_ = make(this, std::move(events));
  if (engine_ == nullptr) return reportEngineMissing(tr("The browser engine's module made no view."));
  QWidget* view = engine_->view();
  layout()->addWidget(view);
  view->installEventFilter(this);
  takeFocusOfTheView();
  view->show();
  if (waitingPage_) {
    const PageContent content = std::move(*waitingPage_);
    waitingPage_.reset();
    engine_->showPage(content.bytes, content.address);
  }
}

// The view makes the widget that takes its keyboard focus with the page it shows, and makes
// it again should the page's renderer end: that widget takes the pane's focus, and answers a
// screen reader with the pane's name.
void BrowserPane::takeFocusOfTheView() {
  QWidget* view = engine_->view();
  QWidget* focused = view->focusProxy() != nullptr ? view->focusProxy() : view;
  setFocusProxy(focused);
  if (focused->accessibleName().isEmpty()) focused->setAccessibleName(accessibleName());
}

bool BrowserPane::eventFilter(QObject* watched, QEvent* event) {
  if (watched == engineView() && event->type() == QEvent::ChildPolished) takeFocusOfTheView();
  return QWidget::eventFilter(watched, event);
}

// The window stays usable without its pages: the user is told why they do not appear.
void BrowserPane::reportEngineMissing(const QString& reason) {
  runtime::messageBox(tr("The pages cannot be shown: the browser engine could not be started.\n\n%1\n\n"
                         "Reinstalling the program may help.")
                          .arg(reason),
                      runtime::vbExclamation);
}

void BrowserPane::Navigate(const QString& path) {
  PageContent content{readPage(path), QUrl::fromLocalFile(path)};
  if (isEngineStarted())
    engine_->showPage(content.bytes, content.address);
  else
    waitingPage_ = std::move(content);
}

HtmlDocument* BrowserPane::Document() const { return document_; }

QWidget* BrowserPane::engineView() const { return engine_ != nullptr ? engine_->view() : nullptr; }

void BrowserPane::takeNewDocument() {
  // Later, not now: a handler of the old document may still be running.
  if (document_) document_->deleteLater();
  document_ = new HtmlDocument(this);
  Q_EMIT DocumentComplete();
}

bool BrowserPane::contextMenuWanted() {
  const QPointer<HtmlDocument> document = document_;
  return !document || document->raiseOncontextmenu();
}

void BrowserPane::handOnToDefaultBrowser(const QUrl& address) {
  if (!isWebAddress(address)) return;
  modFunctions::OpenLink(QString::fromLatin1(address.toEncoded()), window()->winId());
}
