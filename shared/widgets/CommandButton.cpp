#include "CommandButton.h"

CommandButton::CommandButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
  // Connected first: updates are back on before any handler of the click runs.
  connect(this, &QAbstractButton::released, this, &CommandButton::paintWhenTheLoopComesBack);
}

// The release paints nothing at once; updates come back on with the released signal, just
// before the click's handlers, and ask for a repaint that the event loop does.
void CommandButton::mouseReleaseEvent(QMouseEvent* event) {
  setUpdatesEnabled(false);
  QPushButton::mouseReleaseEvent(event);
  paintWhenTheLoopComesBack();
}

void CommandButton::paintWhenTheLoopComesBack() {
  if (!updatesEnabled()) setUpdatesEnabled(true);
}
