// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

#include "modFunctions.h"

#include "RuntimeServices.h"
#include "modAPI.h"

#include <QCoreApplication>

namespace modFunctions {

namespace {

constexpr int kBufferCharacters = 256;
constexpr unsigned long kBufferLengthPassed = 255;

}  // namespace

QString& TrimAtNull(QString& text) {
  const qsizetype position = text.indexOf(QChar(u'\0'));
  if (position >= 0) text.truncate(position);
  return text;
}

QString TempFolder() {
  QByteArray buffer(kBufferCharacters, ' ');
  const unsigned long length = modAPI::GetTempPathA(kBufferLengthPassed, buffer.data());
  if (length == 0)
    throw runtime::PlatformError(QCoreApplication::translate(
        "modFunctions", "There is no private temporary folder: set TMPDIR to a folder that only you may write to."));
  if (length > kBufferLengthPassed)
    throw runtime::PlatformError(
        QCoreApplication::translate("modFunctions", "The path of the temporary folder is too long (%1 characters, "
                                                    "at most %2): set TMPDIR to a folder with a shorter path.")
            .arg(length - 1)
            .arg(kBufferLengthPassed - 1));
  QString folder = QString::fromLocal8Bit(buffer);
  return TrimAtNull(folder);
}

void SaveResource(int id, const QString& path) {
  runtime::writeRawBytes(path, runtime::loadResourceBytes("CUSTOM", id));
}

void ReplaceFileWithResource(int id, const QString& path) {
  if (runtime::fileExists(path)) runtime::deleteFile(path);
  SaveResource(id, path);
}

void OpenLink(const QString& address, modAPI::HWND owner) {
  const QByteArray file = address.toLocal8Bit();
  modAPI::ShellExecuteA(owner, "open", file.constData(), nullptr, nullptr, modAPI::SW_SHOW);
}

QColor fromWindowsColour(unsigned value) {
  return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

}  // namespace modFunctions
