// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// The page and the request filter behind a BrowserPane: only the pane's own local content
// is loaded; every address a link asks for goes to the default browser instead.
#pragma once

#include <QList>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineUrlRequestInterceptor>

#include <functional>

namespace pane {

// Lets through requests for the local page and its local parts (file and data addresses)
// and blocks every other scheme, so that nothing leaves the computer.
class LocalOnlyInterceptor : public QWebEngineUrlRequestInterceptor {
public:
  using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
  void interceptRequest(QWebEngineUrlRequestInfo& info) override;
};

// True for the schemes the pane loads itself.
bool isLocalScheme(const QUrl& address);

// Accepts the pane's own loads and same-document jumps ("#TOP"); refuses a link to any
// other address and hands that address to `onLinkAway`.
class PanePage : public QWebEnginePage {
public:
  PanePage(QWebEngineProfile* profile, std::function<void(const QUrl&)> onLinkAway,
           QObject* parent);

  // The engine still reports a refused navigation as a load that starts and is aborted;
  // these tell such a load from the pane's own. The refusal is forgotten at its end.
  bool wasRefused(const QUrl& url) const { return refused_.contains(url); }
  void forgetRefusal(const QUrl& url) { refused_.removeOne(url); }

protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

private:
  bool isSameDocument(const QUrl& url) const;
  void refuse(const QUrl& url);

  std::function<void(const QUrl&)> onLinkAway_;
  QList<QUrl> refused_;
};

}  // namespace pane
