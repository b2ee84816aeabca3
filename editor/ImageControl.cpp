#include "editor/ImageControl.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cstring>

#include "graphics/RawImage.h"

const QList<QRgb>& ScreenColourTable() {
  static const QList<QRgb> table = [] {
    const TRgbPalette rgb = RgbPalette(GamePalette);
    return QList<QRgb>(rgb.begin(), rgb.end());
  }();
  return table;
}

TImageControl::TImageControl(const char* name, QWidget* parent) : QWidget(parent) {
  setObjectName(name);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
}

void TImageControl::ShowRawImage(const TRawImage& picture) {
  const int w = picture.Width(), h = picture.Height();
  if (w <= 0 || h <= 0) {
    Clear();
    return;
  }
  // The image is made anew only when the size changes (or a copy handed out still shares it).
  if (picture_.width() != w || picture_.height() != h) {
    picture_ = QImage(w, h, QImage::Format_Indexed8);
    picture_.setColorTable(ScreenColourTable());
  }
  const size_t row = static_cast<size_t>(w);
  for (int y = 0; y < h; ++y) std::memcpy(picture_.scanLine(y), picture.Pixels() + static_cast<size_t>(y) * row, row);
  update();
}

void TImageControl::Clear() {
  picture_ = QImage();
  update();
}

void TImageControl::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  const QRect area = e->rect() & picture_.rect();
  if (!area.isEmpty()) p.drawImage(area.topLeft(), picture_, area);
  // Whatever the picture does not cover is black.
  const QRegion rest = QRegion(e->rect()) - QRegion(picture_.rect());
  for (const QRect& r : rest) p.fillRect(r, Qt::black);
}

void TImageControl::mousePressEvent(QMouseEvent* e) {
  if (onPress) onPress(e);
}
void TImageControl::mouseMoveEvent(QMouseEvent* e) {
  if (onMove) onMove(e);
}
void TImageControl::mouseReleaseEvent(QMouseEvent* e) {
  if (onRelease) onRelease(e);
}
void TImageControl::mouseDoubleClickEvent(QMouseEvent* e) {
  if (onDoubleClick) onDoubleClick(e);
  if (onPress) onPress(e);
}
void TImageControl::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if (onResize) onResize();
}
