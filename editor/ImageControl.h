#pragma once
// An image control: shows an 8-bit picture of the model in the program's palette at 1:1 and passes
// the pointer's presses, moves, releases and double clicks on, with buttons and Shift/Ctrl/Alt.
//
// The picture is kept as an indexed image with the palette as its colour table; a repaint looks its
// colours up straight into the window's surface.

#include <QImage>
#include <QWidget>
#include <functional>

#include "graphics/Palette.h"

class QPainter;
class TRawImage;

class TImageControl : public QWidget {
  Q_OBJECT
public:
  explicit TImageControl(const char* name, QWidget* parent = nullptr);

  // Shows a copy of the picture (the next drawing may reuse the picture's buffer). An empty picture
  // clears the control.
  void ShowRawImage(const TRawImage& picture);
  void Clear();
  // The picture shown, as palette indices with the palette as colour table (null when none).
  QImage Picture() const { return picture_; }

  // Pointer events in control coordinates. A double click calls onDoubleClick, then onPress (the
  // double click takes the place of the second press).
  using TMouseHandler = std::function<void(QMouseEvent*)>;
  TMouseHandler onPress, onMove, onRelease, onDoubleClick;
  std::function<void()> onResize;

protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

private:
  bool PaintIntoSurface(QPainter& p, const QRegion& region);

  QImage picture_;
};

// The program's palette as the colour table of an indexed QImage.
const QList<QRgb>& ScreenColourTable();
