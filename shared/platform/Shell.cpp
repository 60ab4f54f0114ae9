// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// ShellExecuteA: web addresses go to the user's default browser through xdg-open.
#include "DetachedProcess.h"
#include "RuntimeServices.h"
#include "modAPI.h"

#include <QRegularExpression>

#include <cstring>

namespace modAPI {

namespace {

// Results as the shell gives them: above 32 means started.
constexpr std::intptr_t kStarted = 42;
constexpr std::intptr_t kFileNotFound = 2;
constexpr std::intptr_t kNoAssociation = 31;

// "scheme:" at the start, where what follows the colon is not a port number.
bool hasScheme(const QString& address) {
  static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:(?!\\d+(/|$))"));
  return scheme.match(address).hasMatch();
}

// A scheme-less "host/path" is a web address to be opened over http.
QString browserAddress(const QString& address) {
  return hasScheme(address) ? address : QStringLiteral("http://") + address;
}

runtime::detail::Environment browserEnvironment(HWND owner) {
  const QByteArray name = QByteArrayLiteral("WINDOWID");
  runtime::detail::Environment environment = runtime::detail::sessionEnvironment();
  if (owner != 0) return runtime::detail::withVariable(std::move(environment), name, QByteArray::number(owner));
  return runtime::detail::withoutVariable(std::move(environment), name);
}

}  // namespace

std::intptr_t ShellExecuteA(HWND owner, const char* verb, const char* file, const char* /*parameters*/,
                            const char* /*directory*/, int /*showCommand*/) {
  if (verb == nullptr || std::strcmp(verb, "open") != 0) return kNoAssociation;
  if (file == nullptr || *file == '\0') return kFileNotFound;
  const QString opener = runtime::detail::findProgram(QStringLiteral("xdg-open"));
  if (opener.isEmpty()) return kFileNotFound;
  try {
    runtime::detail::startDetached(opener, {browserAddress(QString::fromLocal8Bit(file))},
                                   browserEnvironment(owner));
  } catch (const runtime::PlatformError&) {
    return kFileNotFound;
  }
  return kStarted;
}

}  // namespace modAPI
