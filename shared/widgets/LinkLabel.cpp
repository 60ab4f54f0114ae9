/*
 * Makes a text label act as a link for the mouse and for assistive technology. A left release and
 * the accessible press action both end in click(), which emits clicked(), so listeners need one
 * connection. The constructor registers the factory through which Qt obtains the accessible
 * interface.
 */
#include "LinkLabel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMouseEvent>

namespace {

// What a screen reader sees of a LinkLabel: a link named by the label's text (or by the
// accessible name, where a window gives one), with one action, press.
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

  QStringList actionNames() const override { return {pressAction()}; }

  void doAction(const QString& actionName) override {
    if (actionName == pressAction()) link()->click();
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
