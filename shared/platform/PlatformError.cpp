// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

#include "RuntimeServices.h"

namespace runtime {

PlatformError::PlatformError(const QString& message) : std::runtime_error(message.toStdString()) {}

QString PlatformError::message() const { return QString::fromStdString(what()); }

}  // namespace runtime
