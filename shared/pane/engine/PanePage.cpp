// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

#include "PanePage.h"

#include <QWebEngineUrlRequestInfo>

namespace pane {

bool isLocalScheme(const QUrl& address) {
  const QString scheme = address.scheme();
  return scheme == QLatin1String("file") || scheme == QLatin1String("data");
}

void LocalOnlyInterceptor::interceptRequest(QWebEngineUrlRequestInfo& info) {
  info.block(!isLocalScheme(info.requestUrl()));
}

PanePage::PanePage(QWebEngineProfile* profile, std::function<void(const QUrl&)> onLinkAway,
                   QObject* parent)
    : QWebEnginePage(profile, parent), onLinkAway_(std::move(onLinkAway)) {}

bool PanePage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
  if (!isMainFrame) return isLocalScheme(url);
  if (isSameDocument(url)) return true;
  if (type == NavigationTypeLinkClicked) {
    refuse(url);
    onLinkAway_(url);
    return false;
  }
  // The pane's own loads (setContent arrives as a data address) and history steps
  // within its own pages.
  if (isLocalScheme(url)) return true;
  refuse(url);
  return false;
}

void PanePage::refuse(const QUrl& url) { refused_.append(url); }

bool PanePage::isSameDocument(const QUrl& url) const {
  return url.hasFragment() &&
         url.adjusted(QUrl::RemoveFragment) == this->url().adjusted(QUrl::RemoveFragment);
}

}  // namespace pane
