// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// How the tests show Qt's strings: GoogleTest prints a compared QString or QStringList as
// quoted text instead of the bytes of the object, and a failure message takes a QString as
// it takes a std::string. Included by TestSupport.h; found by GoogleTest through the
// arguments' namespace, as Qt's types live in the global one.
#pragma once

#include <QString>
#include <QStringList>

#include <ostream>

// "text", in UTF-8.
void PrintTo(const QString& text, std::ostream* out);
// {"first", "second"}
void PrintTo(const QStringList& texts, std::ostream* out);

// The text in UTF-8, unquoted, for failure messages and traces.
std::ostream& operator<<(std::ostream& out, const QString& text);
