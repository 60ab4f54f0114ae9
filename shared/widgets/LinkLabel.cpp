// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

#include "LinkLabel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QKeyEvent>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QPointer>

namespace {

// What a screen reader sees of a LinkLabel: a link named by the label's text (or by the
// accessible name, where a window gives one), with two actions: press, and set focus.
class AccessibleLinkLabel : public QAccessibleWidget {
public:
  explicit AccessibleLinkLabel(LinkLabel* label) : QAccessibleWidget(label, QAccessible::Link) {}

  QString text(QAccessible::Text kind) const override {
    // The text stands in only while no accessible name is set; a name given later takes over at
    // the next query.
    if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) return link()->text();
    return QAccessibleWidget::text(kind);
  }

  QAccessible::State state() const override {
    QAccessible::State linkState = QAccessibleWidget::state();
    linkState.linked = true;
    return linkState;
  }

  QStringList actionNames() const override { return {pressAction(), setFocusAction()}; }

  void doAction(const QString& actionName) override {
    if (actionName == pressAction()) link()->click();
    else QAccessibleWidget::doAction(actionName);
  }

  QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
  LinkLabel* link() const { return static_cast<LinkLabel*>(widget()); }
};

QAccessibleInterface* linkLabelInterface(const QString& className, QObject* object) {
  // Qt asks a factory by class name and may try base classes too; null leaves the object to other
  // factories.
  if (className != QLatin1String(LinkLabel::staticMetaObject.className())) return nullptr;
  auto* label = qobject_cast<LinkLabel*>(object);
  return label ? new AccessibleLinkLabel(label) : nullptr;
}

void installAccessibleInterfaceOnce() {
  static const bool installed = [] {
    QAccessible::installFactory(linkLabelInterface);
    return true;
  }();
  (void)installed;
}

}  // namespace

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  installAccessibleInterfaceOnce();
  setFocusPolicy(Qt::NoFocus);
}

void LinkLabel::click() { Q_EMIT clicked(); }

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
  // The label keeps receiving the mouse after a press inside it, so a release can arrive from
  // outside. Dragging off before letting go thus cancels the click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    event->accept();
    click();
    return;
  }
  QLabel::mouseReleaseEvent(event);
}

namespace {

bool followsTheLink(const QKeyEvent& key) {
  const bool enterOrSpace = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter || key.key() == Qt::Key_Space;
  return enterOrSpace && !key.isAutoRepeat() && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

}  // namespace

void LinkLabel::keyPressEvent(QKeyEvent* event) {
  if (followsTheLink(*event)) {
    event->accept();
    click();
    return;
  }
  QLabel::keyPressEvent(event);
}

// The focus mark lies inside the label, which is as large as its text: the label keeps its
// size and place with or without it.
void LinkLabel::paintEvent(QPaintEvent* event) {
  QLabel::paintEvent(event);
  if (!hasFocus()) return;
  QPainter painter(this);
  painter.setPen(QPen(palette().color(foregroundRole()), 1, Qt::DotLine));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

namespace {

// The widget that takes the keyboard focus for `control`: its deepest focus proxy, or the
// control itself.
QWidget* focusTaker(QWidget* control) {
  QWidget* taker = control;
  while (taker->focusProxy() != nullptr) taker = taker->focusProxy();
  return taker;
}

// Whether the Tab key would stop at `widget` in `window`, once the window shows.
bool isTabStop(QWidget* widget, QWidget* window) {
  return (widget->focusPolicy() & Qt::TabFocus) != 0 && widget->focusProxy() == nullptr && widget->isEnabled() &&
         widget->isVisibleTo(window);
}

// Keeps links right after a control in the Tab order, watching the control for a focus
// proxy: a new one shows itself to its parent as a child added or polished, just before it
// is shown, and is looked at once that is done.
class LinksInTabOrder : public QObject {
public:
  LinksInTabOrder(QWidget* control, const QList<LinkLabel*>& links) : QObject(control), control_(control) {
    for (LinkLabel* link : links) links_.append(link);
    control->installEventFilter(this);
    place();
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == control_ && (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildPolished)) {
      QMetaObject::invokeMethod(this, &LinksInTabOrder::place, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
  }

private:
  void place() {
    QWidget* taker = focusTaker(control_);
    if (taker == placedAfter_ || taker->focusPolicy() == Qt::NoFocus) return;
    placedAfter_ = taker;
    QWidget* previous = taker;
    for (const QPointer<LinkLabel>& link : links_) {
      if (link.isNull()) continue;
      link->setFocusPolicy(Qt::TabFocus);
      QWidget::setTabOrder(previous, link);
      previous = link;
    }
    keepTheFirstFocusOffLinks();
  }

  // Qt's Tab order is a ring, and a window that opens without a focus of its own gives it
  // to the first stop after the window itself in that ring, which a link can be now. Such a
  // window is given that focus now, on its first stop that is not a link.
  void keepTheFirstFocusOffLinks() const {
    QWidget* window = control_->window();
    if (window->focusWidget() != nullptr) return;
    for (QWidget* widget = window->nextInFocusChain(); widget != window; widget = widget->nextInFocusChain()) {
      if (isTabStop(widget, window) && qobject_cast<LinkLabel*>(widget) == nullptr) {
        widget->setFocus(Qt::OtherFocusReason);
        return;
      }
    }
  }

  QWidget* control_;
  QPointer<QWidget> placedAfter_;
  QList<QPointer<LinkLabel>> links_;
};

}  // namespace

void placeLinksInTabOrderAfter(QWidget* control, const QList<LinkLabel*>& links) {
  new LinksInTabOrder(control, links);
}
