// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// What the layer tells when a call fails, for tests that compare it.
#pragma once

#include "RuntimeServices.h"

#include <QString>

#include <functional>

namespace platformtests {

// The message of the PlatformError that `action` throws; empty when it throws none.
inline QString messageOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const runtime::PlatformError& error) {
    return error.message();
  }
  return {};
}

}  // namespace platformtests
