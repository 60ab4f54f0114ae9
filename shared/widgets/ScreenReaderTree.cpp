// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

#include "ScreenReaderTree.h"

#include "Frame.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QGuiApplication>
#include <QWindow>

namespace widgets {

namespace {

// The application, whose children are the roots of its top-level windows that are shown.
class ShownWindowsApplication : public QAccessibleApplication {
public:
  int childCount() const override { return int(shownWindowRoots().size()); }

  QAccessibleInterface* child(int index) const override {
    const QObjectList roots = shownWindowRoots();
    return index >= 0 && index < roots.size() ? QAccessible::queryAccessibleInterface(roots.at(index)) : nullptr;
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    return child != nullptr ? int(shownWindowRoots().indexOf(child->object())) : -1;
  }

private:
  // As Qt lists the windows of an application (popups aside), those shown only.
  static QObjectList shownWindowRoots() {
    QObjectList roots;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
      if (!window->isVisible() || window->type() == Qt::Popup) continue;
      const QAccessibleInterface* root = window->accessibleRoot();
      if (root != nullptr && root->object() != nullptr) roots.append(root->object());
    }
    return roots;
  }
};

// A caption as it is read: without the access key's mark ("&&" is an ampersand).
QString withoutAccessKeyMark(const QString& caption) {
  QString read;
  for (qsizetype index = 0; index < caption.size(); ++index) {
    if (caption.at(index) == QLatin1Char('&') && index + 1 < caption.size()) ++index;
    read += caption.at(index);
  }
  return read;
}

// A frame, read by its caption; its children are those of its controls that are not hidden.
// (Each control in it names the frame as its label itself.)
class FrameOfShownControls : public QAccessibleWidget {
public:
  explicit FrameOfShownControls(Frame* frame) : QAccessibleWidget(frame, QAccessible::Grouping) {}

  QString text(QAccessible::Text kind) const override {
    QString said = QAccessibleWidget::text(kind);
    if (kind == QAccessible::Name && said.isEmpty()) said = withoutAccessKeyMark(frame()->title());
    return said;
  }

  int childCount() const override { return int(shownControls().size()); }

  QAccessibleInterface* child(int index) const override {
    const QList<QWidget*> controls = shownControls();
    return index >= 0 && index < controls.size() ? QAccessible::queryAccessibleInterface(controls.at(index)) : nullptr;
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    if (child == nullptr) return -1;
    return int(shownControls().indexOf(qobject_cast<QWidget*>(child->object())));
  }

private:
  Frame* frame() const { return static_cast<Frame*>(widget()); }

  QList<QWidget*> shownControls() const {
    QList<QWidget*> controls;
    for (QObject* object : frame()->children()) {
      auto* control = qobject_cast<QWidget*>(object);
      if (control != nullptr && !control->isWindow() && !control->isHidden()) controls.append(control);
    }
    return controls;
  }
};

QAccessibleInterface* interfaceOfShownParts(const QString& className, QObject* object) {
  if (object == QCoreApplication::instance() && className == QLatin1String("QApplication"))
    return new ShownWindowsApplication;
  if (className == QLatin1String("Frame")) {
    if (auto* frame = qobject_cast<Frame*>(object)) return new FrameOfShownControls(frame);
  }
  return nullptr;
}

}  // namespace

void showScreenReadersOnlyWhatIsShown() {
  static const bool installed = (QAccessible::installFactory(interfaceOfShownParts), true);
  (void)installed;
}

}  // namespace widgets
