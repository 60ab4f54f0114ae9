// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// Printable form of a UTF-16 text for failure messages: its code units in hex.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

inline std::string hexUnits(std::u16string_view text) {
  std::string out;
  for (char16_t c : text) {
    char unit[8];
    std::snprintf(unit, sizeof unit, "%04X ", static_cast<unsigned>(c));
    out += unit;
  }
  return out;
}
