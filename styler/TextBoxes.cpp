// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

#include "TextBoxes.h"

#include "StyleBoxReading.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <limits>

namespace {

// Whether a user-perceived character ends at a position depends on the text before it and
// on the one code point after it.
constexpr qsizetype kCodePointAfter = 2;
// How far back the end of a style box looks for the start of a character: further than any
// character that a nickname's styles are made of, flags and emoji sequences included.
constexpr qsizetype kContextBefore = 64;

// The longest start of `text` of at most `length` units that ends where a user-perceived
// character ends.
QString wholeCharactersFromStart(const QString& text, qsizetype length) {
  if (length >= text.size()) return text;
  if (length <= 0) return {};
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme,
                             QStringView(text).left(length + kCodePointAfter));
  finder.setPosition(length);
  if (!finder.isAtBoundary()) length = finder.toPreviousBoundary();
  return text.left(length);
}

// The longest end of `text` of at most `length` units that starts where a user-perceived
// character starts.
QString wholeCharactersAtEnd(const QString& text, qsizetype length) {
  if (length >= text.size()) return text;
  const qsizetype start = text.size() - length;
  const qsizetype from = std::max<qsizetype>(0, start - kContextBefore);
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, QStringView(text).mid(from));
  finder.setPosition(start - from);
  if (finder.isAtBoundary()) return text.mid(start);
  return text.mid(from + finder.toNextBoundary());
}

// A printable character below the combining marks (U+0300) that is no emoji (as the
// copyright and registered signs are): a text made of these alone is a character each.
bool isPlainCharacter(QChar c) {
  const char16_t unit = c.unicode();
  const bool printable = (unit >= 0x20 && unit < 0x7F) || (unit >= 0xA0 && unit < 0x300);
  return printable && unit != 0xA9 && unit != 0xAD && unit != 0xAE;
}

// Cuts `text` to at most `room` units where a character ends, letting go of the rest; when
// it had to, gives the characters offered and taken.
std::optional<NicknameBox::Cut> cutToFit(QString& text, qsizetype room) {
  if (text.size() <= room) return std::nullopt;
  NicknameBox::Cut cut;
  cut.offered = NicknameBox::characterCount(text);
  text = wholeCharactersFromStart(text, room);
  cut.taken = NicknameBox::characterCount(text);
  return cut;
}

}  // namespace

NicknameBox::NicknameBox(QWidget* parent) : QLineEdit(parent) { setMaxLength(kMaxLength); }

// A long paste is most often plain text, counted at once; any other text by the grapheme
// rules over the whole of it (they look back and ahead across characters).
qsizetype NicknameBox::characterCount(QStringView text) {
  if (std::all_of(text.begin(), text.end(), isPlainCharacter)) return text.size();
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  qsizetype count = 0;
  while (finder.toNextBoundary() != -1) ++count;
  return count;
}

qsizetype NicknameBox::room(qsizetype replaced) const { return qsizetype{maxLength()} - text().size() + replaced; }

qsizetype NicknameBox::room() const { return room(selectedText().size()); }

std::optional<NicknameBox::Cut> NicknameBox::insertFitting(QString text) {
  std::optional<Cut> cut = cutToFit(text, room());
  insert(text);
  if (cut) cut->held = characterCount(this->text());
  return cut;
}

void NicknameBox::sayIfCut(const std::optional<Cut>& cut) {
  if (cut) Q_EMIT pasteCut(cut->held, cut->offered, cut->taken);
}

void NicknameBox::pasteFitting() {
  if (isReadOnly()) return;
  sayIfCut(insertFitting(QGuiApplication::clipboard()->text(QClipboard::Clipboard)));
}

// A key that would type more than fits types the whole characters that fit (none, for one
// character); what the key does besides typing stays.
void NicknameBox::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Paste) && !isReadOnly()) {
    pasteFitting();
    event->accept();
    return;
  }
  const qsizetype available = room();
  if (event->text().size() <= available) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  QKeyEvent fitted(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                   event->nativeVirtualKey(), event->nativeModifiers(),
                   wholeCharactersFromStart(event->text(), available), event->isAutoRepeat(),
                   static_cast<quint16>(event->count()), event->device());
  QLineEdit::keyPressEvent(&fitted);
  event->setAccepted(fitted.isAccepted());
}

// Text that an input method commits is typed text: cut to whole characters like a key's.
void NicknameBox::inputMethodEvent(QInputMethodEvent* event) {
  const qsizetype available = room(std::max(selectedText().size(), qsizetype{event->replacementLength()}));
  if (event->commitString().size() <= available) {
    QLineEdit::inputMethodEvent(event);
    return;
  }
  QInputMethodEvent fitted(event->preeditString(), event->attributes());
  fitted.setCommitString(wholeCharactersFromStart(event->commitString(), available),
                         event->replacementStart(), event->replacementLength());
  QLineEdit::inputMethodEvent(&fitted);
  event->setAccepted(fitted.isAccepted());
}

// The middle button pastes the selection of X11.
void NicknameBox::mouseReleaseEvent(QMouseEvent* event) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (event->button() == Qt::MiddleButton && clipboard->supportsSelection() && !isReadOnly() &&
      rect().contains(event->position().toPoint())) {
    deselect();
    sayIfCut(insertFitting(clipboard->text(QClipboard::Selection)));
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

// A drop from elsewhere is read once (from another program, its data crosses the display
// server each time it is asked for, and a program that cannot hand it over is waited for
// each time) and cut like a paste; QLineEdit then drops what fits as it drops any text.
// Text moved within the box never makes it longer.
void NicknameBox::dropEvent(QDropEvent* event) {
  const bool movedWithin = event->source() == this && event->dropAction() == Qt::MoveAction;
  if (movedWithin || isReadOnly() || !event->mimeData()->hasText()) {
    QLineEdit::dropEvent(event);
    return;
  }
  // The drop goes to the drop point and replaces nothing.
  deselect();
  QString dropped = event->mimeData()->text();
  if (dropped.isNull()) {
    event->ignore();
    Q_EMIT dropUnreadable();
    return;
  }
  std::optional<Cut> cut = cutToFit(dropped, room());
  QMimeData fitting;
  fitting.setText(dropped);
  QDropEvent fitted(event->position(), event->possibleActions(), &fitting, event->buttons(),
                    event->modifiers(), event->type());
  fitted.setDropAction(event->dropAction());
  QLineEdit::dropEvent(&fitted);
  event->setDropAction(fitted.dropAction());
  event->setAccepted(fitted.isAccepted());
  if (cut) cut->held = characterCount(text());
  sayIfCut(cut);
}

StyleBox::StyleBox(QWidget* parent) : QLineEdit(parent) {
  // Before anything of the box is said to a screen reader, which makes its interface.
  letScreenReadersReadWholeStyleBoxes();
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
  QString end = wholeCharactersAtEnd(text, length);
  while (end.size() < text.size() && metrics.horizontalAdvance(end) < wanted) {
    length *= 2;
    end = wholeCharactersAtEnd(text, length);
  }
  if (end.size() < text.size()) {
    whole_ = text;
    showsEndOnly_ = true;
  }
  setText(end);
}

QString StyleBox::wholeText() const { return showsEndOnly_ ? whole_ : text(); }

qsizetype StyleBox::startOfShownText() const { return showsEndOnly_ ? whole_.size() - text().size() : 0; }

// Measured from the caret, whose place QLineEdit gives, along the text as the box lays it out.
QRect StyleBox::characterRectangle(int offset) const {
  const QString shown = text();
  if (offset < 0 || offset >= shown.size()) return {};
  const QFontMetrics metrics(font());
  const int caret = cursorPosition();
  const int caretX = cursorRect().center().x();
  const int left = offset >= caret ? caretX + metrics.horizontalAdvance(shown.mid(caret, offset - caret))
                                   : caretX - metrics.horizontalAdvance(shown.mid(offset, caret - offset));
  return {left, cursorRect().top(), metrics.horizontalAdvance(shown.mid(offset, 1)), cursorRect().height()};
}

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
