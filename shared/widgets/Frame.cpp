// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

#include "Frame.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <qdrawutil.h>

namespace {

// Room left free on either side of the caption in the top line.
constexpr int kCaptionGap = 2;

}  // namespace

Frame::Frame(QWidget* parent) : QGroupBox(parent) {}

Frame::Frame(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {}

QRect Frame::captionRect() const {
  if (title().isEmpty()) return {};
  QStyleOptionGroupBox option;
  initStyleOption(&option);
  return style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
}

int Frame::topLineRow() const {
  const QRect caption = captionRect();
  return caption.isNull() ? 0 : caption.top() + caption.height() / 2;
}

// The box is an etched line, drawn here: the styles' own group box frames start below a
// margin of their choosing.
void Frame::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const QRect caption = captionRect();
  const QRect box = rect().adjusted(0, topLineRow(), 0, 0);
  painter.save();
  if (!caption.isNull()) painter.setClipRegion(QRegion(rect()) - caption.adjusted(-kCaptionGap, 0, kCaptionGap, 0));
  qDrawShadeRect(&painter, box, palette(), true, 1, 0);
  painter.restore();
  if (!caption.isNull())
    style()->drawItemText(&painter, caption, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, palette(),
                          isEnabled(), title(), QPalette::WindowText);
}
