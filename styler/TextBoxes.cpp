#include "TextBoxes.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

#include <algorithm>
#include <limits>

namespace {

// The first `length` units of `text`, one fewer where the cut would part a surrogate pair.
QString leftWhole(const QString& text, qsizetype length) {
  if (length <= 0) return {};
  if (length >= text.size()) return text;
  if (text.at(length - 1).isHighSurrogate() && text.at(length).isLowSurrogate()) --length;
  return text.left(length);
}

// The last `length` units of `text`, one fewer where the cut would part a surrogate pair.
QString rightWhole(const QString& text, qsizetype length) {
  if (length >= text.size()) return text;
  qsizetype start = text.size() - length;
  if (text.at(start).isLowSurrogate() && text.at(start - 1).isHighSurrogate()) ++start;
  return text.mid(start);
}

}  // namespace

NicknameBox::NicknameBox(QWidget* parent) : QLineEdit(parent) { setMaxLength(kMaxLength); }

qsizetype NicknameBox::room() const {
  return qsizetype{maxLength()} - text().size() + selectedText().size();
}

void NicknameBox::insertFitting(const QString& text) {
  const qsizetype available = room();
  if (text.size() <= available) {
    insert(text);
    return;
  }
  const QString kept = leftWhole(text, available);
  insert(kept);
  Q_EMIT pasteCut(text.size(), kept.size());
}

void NicknameBox::pasteFitting() {
  if (isReadOnly()) return;
  insertFitting(QGuiApplication::clipboard()->text(QClipboard::Clipboard));
}

void NicknameBox::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Paste) && !isReadOnly()) {
    pasteFitting();
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

// The middle button pastes the selection of X11.
void NicknameBox::mouseReleaseEvent(QMouseEvent* event) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (event->button() == Qt::MiddleButton && clipboard->supportsSelection() && !isReadOnly() &&
      rect().contains(event->position().toPoint())) {
    deselect();
    insertFitting(clipboard->text(QClipboard::Selection));
    event->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
}

// The menu's Paste is the one item connected to QLineEdit::paste: it pastes what fits instead.
void NicknameBox::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createStandardContextMenu();
  for (QAction* item : menu->actions()) {
    const bool pastes = disconnect(item, &QAction::triggered, this, &QLineEdit::paste) ||
                        disconnect(item, SIGNAL(triggered()), this, SLOT(paste()));
    if (pastes) {
      connect(item, &QAction::triggered, this, &NicknameBox::pasteFitting);
    }
  }
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
  event->accept();
}

void NicknameBox::dropEvent(QDropEvent* event) {
  const QString dropped = event->mimeData()->text();
  const bool fromHere = event->source() == this;
  if (fromHere || dropped.size() <= qsizetype{maxLength()} - text().size() || isReadOnly()) {
    QLineEdit::dropEvent(event);
    return;
  }
  deselect();
  setCursorPosition(cursorPositionAt(event->position().toPoint()));
  event->acceptProposedAction();
  insertFitting(dropped);
  setFocus(Qt::MouseFocusReason);
}

StyleBox::StyleBox(QWidget* parent) : QLineEdit(parent) {
  // The spaced styles are twice as long as the nickname: no limit of QLineEdit's own.
  setMaxLength(std::numeric_limits<int>::max());
}

void StyleBox::setWholeText(const QString& text) {
  showsEndOnly_ = false;
  whole_.clear();
  if (hasFocus()) {
    setText(text);
    return;
  }
  // An end twice as wide as the box, grown where its characters are narrow.
  const int wanted = 2 * std::max(width(), 1);
  const QFontMetrics metrics(font());
  qsizetype length = 256;
  QString end = rightWhole(text, length);
  while (end.size() < text.size() && metrics.horizontalAdvance(end) < wanted) {
    length *= 2;
    end = rightWhole(text, length);
  }
  if (end.size() < text.size()) {
    whole_ = text;
    showsEndOnly_ = true;
  }
  setText(end);
}

QString StyleBox::wholeText() const { return showsEndOnly_ ? whole_ : text(); }

void StyleBox::takeWholeText() {
  if (!showsEndOnly_) return;
  showsEndOnly_ = false;
  setText(whole_);
  whole_.clear();
  // QLineEdit works out how far the text is scrolled when it paints: painted now, a click
  // that gave the focus lands on the character under the pointer.
  if (isVisible()) repaint();
}

void StyleBox::focusInEvent(QFocusEvent* event) {
  takeWholeText();
  QLineEdit::focusInEvent(event);
}

void StyleBox::dragEnterEvent(QDragEnterEvent* event) {
  takeWholeText();
  QLineEdit::dragEnterEvent(event);
}
