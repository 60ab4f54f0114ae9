// A label that opens something when clicked: it emits clicked() when the left mouse button
// is released inside it, and tells assistive technology that it is a link, named by its
// text, whose press action clicks it. It takes no keyboard focus.
#pragma once

#include <QLabel>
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
};
