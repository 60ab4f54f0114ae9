// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// Window icons that stay sharp on high-DPI screens.
#pragma once

#include <QIcon>
#include <QString>

namespace widgets {

// The icon of the PNG images "<folder>16", "<folder>32" and "<folder>48" together with their
// images of twice the size, "<folder>16@2x" and so on, wherever they exist, whatever the
// device pixel ratio of the screen. The images are decoded on a thread of their own while
// the program goes on, and only as PNG (no image format plugin is loaded); the first use of
// the icon waits for them. Empty when the folder holds none of the images.
QIcon iconFromFolder(const QString& folder);

// The family icon, ":/ICON/family/16" to "48" and their "@2x" images.
QIcon familyIcon();

}  // namespace widgets
