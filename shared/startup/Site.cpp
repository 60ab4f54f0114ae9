// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

#include "Site.h"

#include <QUrl>

namespace site {

QString address(const char* path) { return QStringLiteral(VELMORA_SITE) + QString::fromLatin1(path); }

QString host() { return QUrl(address()).host(); }

}  // namespace site
