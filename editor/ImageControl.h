#pragma once
// An image control: shows an 8-bit picture of the model in the program's palette at 1:1 and passes
// the pointer's presses, moves, releases and double clicks on, with buttons and Shift/Ctrl/Alt.

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

#include "graphics/Palette.h"

class TRawImage;

class TImageControl : public QWidget {
  Q_OBJECT
public:
  explicit TImageControl(const char* name, QWidget* parent = nullptr);

  // Shows a copy of the picture (the next drawing may reuse the picture's buffer). When painted, each
  // pixel becomes its palette colour by one table lookup. An empty picture clears the control.
  void ShowRawImage(const TRawImage& picture);
  void Clear();
  // The picture shown, as palette indices with the palette as colour table (null when none).
  QImage Picture() const;
  // The picture shown, in screen colours.
  const QImage& ScreenPicture();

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
  static void ConvertRow(const uint8_t* in, uint32_t* out, int count);
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> indices_;
  QImage image_;  // the screen colours, made when a painter needs them
  bool converted_ = false;
};

// The program's palette as the colour table of an indexed QImage.
const QList<QRgb>& ScreenColourTable();
