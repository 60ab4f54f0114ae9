// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// Built without Wayland's client library and protocols: no token, no activation; windows on
// a Wayland compositor come forward as Qt brings them.
#include "WaylandActivation.h"

namespace waylandactivation {

void watchInput() {}

QByteArray tokenForTheLatestInput() { return {}; }

bool activate(QWidget* /*window*/, const QByteArray& /*token*/) { return false; }

}  // namespace waylandactivation
