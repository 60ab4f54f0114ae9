// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

#include "AccessibleNames.h"

#include <QEvent>
#include <QLabel>
#include <QObject>
#include <QWidget>

namespace widgets {

namespace {

// Gives a widget's name to its focus proxy whenever the widget gains or polishes a child,
// which is when a proxy appears; a proxy named by itself keeps its name.
class FocusProxyNamer : public QObject {
public:
  explicit FocusProxyNamer(QWidget* widget) : QObject(widget), widget_(widget) {
    widget->installEventFilter(this);
    nameProxy();
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == widget_ && (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildPolished)) {
      nameProxy();
    }
    return QObject::eventFilter(watched, event);
  }

private:
  void nameProxy() const {
    QWidget* proxy = widget_->focusProxy();
    if (proxy != nullptr && proxy->accessibleName().isEmpty()) proxy->setAccessibleName(widget_->accessibleName());
  }

  QWidget* widget_;
};

}  // namespace

QString nameFromLabelText(const QString& labelText) {
  QString name = labelText.trimmed();
  if (name.endsWith(QLatin1Char(':'))) name.chop(1);
  return name.trimmed();
}

void nameAfterLabel(QWidget* control, QLabel* label) {
  label->setBuddy(control);
  control->setAccessibleName(nameFromLabelText(label->text()));
}

void nameWithFocusProxy(QWidget* widget, const QString& name) {
  widget->setAccessibleName(name);
  new FocusProxyNamer(widget);
}

}  // namespace widgets
