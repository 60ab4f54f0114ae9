#include "AccessibleNames.h"

#include <QLabel>
#include <QWidget>

namespace widgets {

QString nameFromLabelText(const QString& labelText) {
  QString name = labelText.trimmed();
  if (name.endsWith(QLatin1Char(':'))) name.chop(1);
  return name.trimmed();
}

void nameAfterLabel(QWidget* control, QLabel* label) {
  label->setBuddy(control);
  control->setAccessibleName(nameFromLabelText(label->text()));
}

}  // namespace widgets
