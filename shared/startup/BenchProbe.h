// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// A probe for the start-up benchmarks in bench/. When the environment variable
// VELMORA_BENCH_PROBE is set, a program prints one line on stdout at the moment a
// benchmark measures up to ("VELMORA_BENCH first-frame", "VELMORA_BENCH document-complete");
// otherwise the probe does nothing.
#pragma once

class QWidget;

namespace benchprobe {

// Reports the first frame of `window` that reaches the screen. Call before showing it.
void watchFirstFrame(QWidget* window);

// Reports the first completed document of a browser pane (later calls say nothing).
void documentComplete();

}  // namespace benchprobe
