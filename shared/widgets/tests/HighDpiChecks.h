// Checks of a window at the device pixel ratio its test runs at (QT_SCALE_FACTOR).
#pragma once

#include <QIcon>

namespace highdpi {

// The ratio that the test's environment asks for: QT_SCALE_FACTOR, or 1 without it.
double requestedRatio();

// At `ratio`, `icon` has an image of full resolution for each of 16, 32 and 48 pixels:
// QIcon never scales an image up, so a smaller image would be stretched, and blurred, by
// whoever paints it.
void expectIconSharp(const QIcon& icon, double ratio);

}  // namespace highdpi
