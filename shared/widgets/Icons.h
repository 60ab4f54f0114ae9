// Window icons that stay sharp on high-DPI screens.
#pragma once

#include <QIcon>
#include <QString>

namespace widgets {

// The icon of the images "<folder>16", "<folder>32" and "<folder>48" together with their
// images of twice the size, "<folder>16@2x" and so on, wherever they exist. The "@2x"
// images are added by name, since QIcon looks for them by itself only when the screen
// already has a device pixel ratio above 1 as the icon is made. Empty when the folder
// holds none of the images.
QIcon iconFromFolder(const QString& folder);

// The family icon, ":/ICON/family/16" to "48" and their "@2x" images.
QIcon familyIcon();

}  // namespace widgets
