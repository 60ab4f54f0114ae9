// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// A module that offers the browser engine's factory, as the engine module does
// (PaneEngine.h), and makes no engine with it: a pane given it must say so and go on.
#include "PaneEngine.h"

// The factory's signature is the module interface's, which takes the events by value.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
extern "C" Q_DECL_EXPORT pane::Engine* velmora_make_pane_engine(QWidget* /*pane*/, pane::EngineEvents /*events*/) {
  return nullptr;
}
