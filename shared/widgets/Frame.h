// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// A frame that groups controls, drawn where the layouts place its box: the top line of the
// box lies along the middle of the caption, which interrupts it, or, without a caption,
// along the frame's own top edge, so that a frame placed partly above its window shows
// only the edges that lie inside it. The controls inside keep the places given to them.
#pragma once

#include <QGroupBox>
#include <QString>

class Frame : public QGroupBox {
  Q_OBJECT

public:
  explicit Frame(QWidget* parent = nullptr);
  explicit Frame(const QString& caption, QWidget* parent = nullptr);

  // The row of the frame, in its own pixels, along which the top line of the box runs.
  int topLineRow() const;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QRect captionRect() const;
};
