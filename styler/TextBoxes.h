// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// Sarnique's two kinds of one-line box. Both are ordinary editable QLineEdits; they differ
// only in how much text they take and how much of it they lay out.
#pragma once

#include <QLineEdit>

#include <optional>

class QInputMethodEvent;

// The nickname box holds at most kMaxLength UTF-16 units, as much as a one-line box of the
// usual desktop systems takes. Whatever does not fit, typed, pasted or dropped, is cut where
// a user-perceived character ends (a letter keeps its accents, an emoji sequence stays
// whole), never inside one. A cut paste or drop is said by pasteCut(); typing beyond the
// limit is refused, as in any limited box. A drop whose text cannot be read is said by
// dropUnreadable().
class NicknameBox : public QLineEdit {
  Q_OBJECT

public:
  static constexpr int kMaxLength = 32767;

  explicit NicknameBox(QWidget* parent);

  // The user-perceived characters (grapheme clusters) of `text`.
  static qsizetype characterCount(QStringView text);

  // What a cut paste or drop left out, in user-perceived characters.
  struct Cut {
    qsizetype held = 0;
    qsizetype offered = 0;
    qsizetype taken = 0;
  };

Q_SIGNALS:
  // After a paste or a drop was cut to fit, in user-perceived characters: the box now holds
  // `held`, of the `offered` characters it took the first `taken`.
  void pasteCut(qsizetype held, qsizetype offered, qsizetype taken);
  // A drop offered text that could not be read from the program it came from.
  void dropUnreadable();

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dropEvent(QDropEvent* event) override;

private:
  // Room left for an insertion at the caret, the selection replaced.
  qsizetype room() const;
  // Room left for an insertion that replaces `replaced` units of the text.
  qsizetype room(qsizetype replaced) const;
  // Inserts `text` at the caret in place of the selection, cut to fit; a cut lets go of the
  // offered text before it returns, so that a long paste is not held while it is said.
  std::optional<Cut> insertFitting(QString text);
  void sayIfCut(const std::optional<Cut>& cut);
  void pasteFitting();
};

// A style box shows the end of its text (QLineEdit keeps the caret, at the end after every
// setting, in view). While it does not have the focus, a long text is kept whole beside the
// box and only an end that is wider than the box is laid out, so the box looks exactly as
// with the whole text; the whole text moves into the box when it takes the focus or a drop,
// and from then on the box edits it as usual. A screen reader reads the whole text either
// way; the whole text moves into the box when the reader moves the caret, selects, edits
// or asks where a character is.
class StyleBox : public QLineEdit {
  Q_OBJECT

public:
  explicit StyleBox(QWidget* parent);

  // Sets the box's text, the caret at its end.
  void setWholeText(const QString& text);
  // The text the box holds, whole, with any edit the user made in it.
  QString wholeText() const;
  // Where in the whole text the box's own text (text()) starts: 0 unless it shows only an end.
  qsizetype startOfShownText() const;
  // Moves the whole text into the box, as taking the focus does.
  void takeWholeText();
  // The rectangle of the character at `offset` of the box's text, in the box's coordinates;
  // empty past its end.
  QRect characterRectangle(int offset) const;

protected:
  void focusInEvent(QFocusEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;

private:

  QString whole_;
  bool showsEndOnly_ = false;
};
