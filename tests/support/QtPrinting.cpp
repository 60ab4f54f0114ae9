// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

#include "QtPrinting.h"

void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text << '"'; }

// Each element goes through the QString overload above, so an empty list prints as {} and a list
// of one empty text as {""}.
void PrintTo(const QStringList& texts, std::ostream* out) {
  *out << '{';
  for (qsizetype i = 0; i < texts.size(); ++i) {
    if (i > 0) *out << ", ";
    PrintTo(texts[i], out);
  }
  *out << '}';
}

std::ostream& operator<<(std::ostream& out, const QString& text) { return out << text.toUtf8().constData(); }
