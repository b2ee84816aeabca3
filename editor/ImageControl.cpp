#include "editor/ImageControl.h"

#include <QMouseEvent>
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
  if (image_.width() != w || image_.height() != h || image_.format() != QImage::Format_Indexed8) {
    image_ = QImage(w, h, QImage::Format_Indexed8);
    image_.setColorTable(ScreenColourTable());
  }
  // QImage pads its lines to 32 bits; the picture has no padding.
  for (int y = 0; y < h; ++y)
    std::memcpy(image_.scanLine(y), picture.Pixels() + static_cast<size_t>(y) * static_cast<size_t>(w),
                static_cast<size_t>(w));
  update();
}

void TImageControl::Clear() {
  image_ = QImage();
  update();
}

void TImageControl::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::black);
  if (!image_.isNull()) p.drawImage(0, 0, image_);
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
