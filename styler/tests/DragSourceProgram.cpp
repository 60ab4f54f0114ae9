// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// Another program to drag text from: a small window at the top left of the screen that
// starts a drag of a text of the given number of characters when the left button goes down
// on it. Once shown it prints the centre of its window on the screen ("x y").
//   sarnique_drag_source CHARACTERS
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QWidget>

#include <cstdio>

namespace {

class DragSource : public QWidget {
public:
  explicit DragSource(qsizetype characters)
      : text_(QStringLiteral("Kaelstrom Boy ").repeated(characters / 14 + 1).left(characters)) {
    setWindowTitle(QStringLiteral("Drag source"));
    setGeometry(10, 10, 60, 40);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    if (painted_) return;
    painted_ = true;
    const QPoint centre = mapToGlobal(rect().center());
    std::printf("%d %d\n", centre.x(), centre.y());
    std::fflush(stdout);
  }

  void mousePressEvent(QMouseEvent*) override {
    auto* drag = new QDrag(this);
    auto* offered = new QMimeData;
    offered->setText(text_);
    drag->setMimeData(offered);
    drag->exec(Qt::CopyAction);
  }

private:
  QString text_;
  bool painted_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc != 2) return 2;
  DragSource source(QByteArray(argv[1]).toLongLong());
  source.show();
  return application.exec();
}
