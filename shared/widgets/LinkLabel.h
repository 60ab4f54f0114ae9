// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// A label that opens something when clicked: it emits clicked() when the left mouse button
// is released inside it, or when Enter or Space is pressed while it has the keyboard focus.
// While it has the focus, a dotted frame in its text colour lines its edges. Assistive
// technology sees a link, named by its text, whose press action clicks it.
//
// A link takes the focus only from the Tab key, and only once its window has given it a
// place in the Tab order with placeLinksInTabOrderAfter(): after the window's own controls,
// so that it never takes the focus a window gives its first control when it opens.
#pragma once

#include <QLabel>
#include <QList>
#include <QString>

class LinkLabel : public QLabel {
  Q_OBJECT

public:
  explicit LinkLabel(const QString& text, QWidget* parent = nullptr);

  // Emits clicked(), as a left click inside the label does.
  void click();

Q_SIGNALS:
  void clicked();

protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
};

// Lets the Tab key reach `links`, one after the other, right after `control`. Where the
// focus proxy that takes the focus in the control's place comes later, as a browser pane's
// inner widget comes once its page is on the way, the links follow that proxy from the
// moment it comes, and take no focus before.
void placeLinksInTabOrderAfter(QWidget* control, const QList<LinkLabel*>& links);
