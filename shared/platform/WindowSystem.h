// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// Where the layer finds the windows it is asked for by their captions, and brings them to the
// front: chosen once for the program, at the first use, as glfw chooses its platform. Only
// the layer includes this header.
#pragma once

namespace windowsystem {

enum class WindowList {
  // The X display's window list, of every program's windows: wherever there is an X display.
  x11,
  // The family's own window channel (WindowChannel.h): a session without X, or a platform
  // that shows nothing on a screen (as tests use).
  channel,
};

// The list chosen: X11's when the program runs on an X display or one can be opened.
WindowList chosen();

}  // namespace windowsystem
