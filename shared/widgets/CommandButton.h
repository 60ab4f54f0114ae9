// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// A push button whose action comes before its repaints. A plain push button paints its
// pressed look, and hands that frame to the window system, before the press returns, and its
// raised look before it tells of the click; the action waits for both frames, which in a
// large window (or one that composes its frames with OpenGL) take milliseconds.
// This button asks for both repaints instead: the pressed look is painted on the event
// loop's next pass (a release already waiting is handled first, and the look then painted
// is the raised one), the raised look once the action has been started, or during the
// action's own message box. What a click leaves on the screen is the same.
#pragma once

#include <QPushButton>

class CommandButton : public QPushButton {
  Q_OBJECT

public:
  explicit CommandButton(const QString& caption, QWidget* parent = nullptr);

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  void paintWhenTheLoopComesBack();
};
