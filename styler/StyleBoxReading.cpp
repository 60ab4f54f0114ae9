// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

#include "StyleBoxReading.h"

#include "TextBoxes.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

// A style box as a screen reader sees an editable one-line box, but with the box's whole
// text. Reading needs nothing of the box; moving the caret, selecting, editing, and asking
// where characters are move the whole text into the box first (StyleBox::takeWholeText),
// which then answers as a line edit does.
class WholeStyleBox : public QAccessibleWidget, public QAccessibleTextInterface, public QAccessibleEditableTextInterface {
public:
  explicit WholeStyleBox(StyleBox* box) : QAccessibleWidget(box, QAccessible::EditableText) {}

  // The pointer leaves as void*, so each cast must first pick the matching base part of this
  // object; a bare `this` would point at the wrong base.
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = !box()->isReadOnly();
    state.readOnly = box()->isReadOnly();
    state.selectableText = true;
    return state;
  }

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Value) return box()->wholeText();
    return QAccessibleWidget::text(kind);
  }

  void setText(QAccessible::Text kind, const QString& text) override {
    if (kind != QAccessible::Value) return QAccessibleWidget::setText(kind, text);
    box()->setWholeText(text);
  }

  // Reading.
  QString text(int startOffset, int endOffset) const override {
    // A reversed range gives empty text, as a negative length would make mid() return everything
    // from startOffset on.
    if (startOffset > endOffset) return {};
    return box()->wholeText().mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return int(box()->wholeText().size()); }
  // Offsets here count from the start of the whole text, while QLineEdit counts from the start of
  // what it shows. With 1000 units of which the last 256 are shown, shownStart() is 744, so a
  // caret at 256 is reported as 1000.
  int cursorPosition() const override { return shownStart() + box()->cursorPosition(); }
  int selectionCount() const override { return box()->hasSelectedText() ? 1 : 0; }
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !box()->hasSelectedText()) return;
    *startOffset = shownStart() + box()->selectionStart();
    *endOffset = *startOffset + box()->selectionLength();
  }
  QString attributes(int offset, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = offset;
    return {};
  }

  // Moving the caret and selecting.
  void setCursorPosition(int position) override {
    wholeBox()->setCursorPosition(position);
  }
  // A line edit has a single selection, so an added one replaces it.
  void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
  void removeSelection(int selectionIndex) override {
    if (selectionIndex == 0) wholeBox()->deselect();
  }
  void setSelection(int selectionIndex, int startOffset, int endOffset) override {
    // QLineEdit takes a start and a length: offsets 3 to 8 become start 3, length 5.
    if (selectionIndex == 0) wholeBox()->setSelection(startOffset, endOffset - startOffset);
  }
  void scrollToSubstring(int startIndex, int endIndex) override {
    StyleBox* whole = wholeBox();
    whole->setCursorPosition(endIndex);
    whole->setCursorPosition(startIndex);
  }

  // Where characters are.
  QRect characterRect(int offset) const override {
    StyleBox* whole = wholeBox();
    const QRect place = whole->characterRectangle(offset);
    // A null rectangle means that the offset lies outside the text; it is passed on unmapped so
    // that it gains no place on the screen.
    return place.isNull() ? place : QRect(whole->mapToGlobal(place.topLeft()), place.size());
  }
  int offsetAtPoint(const QPoint& point) const override {
    StyleBox* whole = wholeBox();
    return whole->cursorPositionAt(whole->mapFromGlobal(point));
  }

  // Editing.
  void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, {}); }
  void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
  // Deleting passes an empty text and inserting an empty range: (5, 5, "ab") removes nothing and
  // puts "ab" at 5. The whole text must be in the box first, or setText would keep only the shown
  // end. setText also leaves the caret at the end and clears the undo history.
  void replaceText(int startOffset, int endOffset, const QString& text) override {
    StyleBox* whole = wholeBox();
    whole->setText(whole->text().replace(startOffset, endOffset - startOffset, text));
  }

private:
  StyleBox* box() const { return static_cast<StyleBox*>(widget()); }
  int shownStart() const { return int(box()->startOfShownText()); }
  // Afterwards shownStart() is 0, so callers can hand offsets to the box unshifted. It is const
  // because const queries such as characterRect need it too, though it changes the widget.
  StyleBox* wholeBox() const {
    box()->takeWholeText();
    return box();
  }
};

// Returning nullptr leaves the object to Qt's other factories. Qt takes ownership of the interface
// returned.
QAccessibleInterface* interfaceOfStyleBox(const QString& className, QObject* object) {
  if (className != QLatin1String("StyleBox")) return nullptr;
  auto* box = qobject_cast<StyleBox*>(object);
  return box != nullptr ? new WholeStyleBox(box) : nullptr;
}

}  // namespace

void letScreenReadersReadWholeStyleBoxes() {
  // The static's initialiser runs only on the first call; the comma gives it a value, as
  // installFactory returns none.
  static const bool installed = (QAccessible::installFactory(interfaceOfStyleBox), true);
  (void)installed;
}
