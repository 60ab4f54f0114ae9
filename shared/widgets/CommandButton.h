// A push button whose action comes before the repaint of its release. A plain push button
// paints its raised look, and hands that frame to the window system, before it tells of
// the click; in a window that composes its frames with OpenGL, as one with the browser pane
// does, that frame composes the whole window again, which on a software rasteriser takes
// milliseconds, and the action waits for it. This button asks for the repaint instead, and
// the event loop does it once the action has been started (or during the action's own
// message box): the look after a click is the same.
#pragma once

#include <QPushButton>

class CommandButton : public QPushButton {
  Q_OBJECT

public:
  explicit CommandButton(const QString& caption, QWidget* parent = nullptr);

protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  void paintWhenTheLoopComesBack();
};
