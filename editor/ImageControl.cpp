#include "editor/ImageControl.h"

#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <cstring>

#include "graphics/RawImage.h"

namespace {
QRect surface_rect(const QImage* surface) { return surface ? surface->rect() : QRect(); }
}  // namespace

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
  width_ = w;
  height_ = h;
  indices_.assign(picture.Pixels(), picture.Pixels() + picture.Size());
  converted_ = false;
  update();
}

void TImageControl::Clear() {
  width_ = height_ = 0;
  indices_.clear();
  image_ = QImage();
  update();
}

QImage TImageControl::Picture() const {
  if (width_ == 0) return QImage();
  QImage picture(width_, height_, QImage::Format_Indexed8);
  picture.setColorTable(ScreenColourTable());
  const size_t w = static_cast<size_t>(width_);
  for (int y = 0; y < height_; ++y) std::memcpy(picture.scanLine(y), indices_.data() + y * w, w);
  return picture;
}

const QImage& TImageControl::ScreenPicture() {
  if (!converted_) {
    if (image_.width() != width_ || image_.height() != height_) image_ = width_ ? QImage(width_, height_, QImage::Format_RGB32) : QImage();
    for (int y = 0; y < height_; ++y)
      ConvertRow(indices_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_),
                 reinterpret_cast<uint32_t*>(image_.scanLine(y)), width_);
    converted_ = true;
  }
  return image_;
}

void TImageControl::ConvertRow(const uint8_t* in, uint32_t* out, int count) {
  static const TRgbPalette rgb = RgbPalette(GamePalette);
  for (int x = 0; x < count; ++x) out[x] = rgb[in[x]];
}

void TImageControl::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  const QRect picture(0, 0, width_, height_);
  const QRect area = e->rect() & picture;
  // On a plain 32-bit raster surface at 1:1 the palette colours go straight into it: one table
  // lookup per pixel and no picture in between.
  QPaintDevice* device = p.paintEngine() ? p.paintEngine()->paintDevice() : nullptr;
  auto* surface = device && device->devType() == QInternal::Image ? static_cast<QImage*>(device) : nullptr;
  const QTransform t = p.deviceTransform();
  const bool direct = surface && t.type() <= QTransform::TxTranslate && surface->devicePixelRatio() == 1.0 &&
                      (surface->format() == QImage::Format_RGB32 || surface->format() == QImage::Format_ARGB32_Premultiplied);
  if (!area.isEmpty()) {
    const QRect target = area.translated(static_cast<int>(t.dx()), static_cast<int>(t.dy())) & surface_rect(surface);
    if (direct && target.size() == area.size()) {
      p.end();
      for (int y = 0; y < area.height(); ++y)
        ConvertRow(indices_.data() + static_cast<size_t>(area.y() + y) * static_cast<size_t>(width_) + area.x(),
                   reinterpret_cast<uint32_t*>(surface->scanLine(target.y() + y)) + target.x(), area.width());
      p.begin(this);
      p.setCompositionMode(QPainter::CompositionMode_Source);
    } else {
      p.drawImage(area.topLeft(), ScreenPicture(), area);
    }
  }
  // Whatever the picture does not cover is black.
  const QRegion rest = QRegion(e->rect()) - QRegion(picture);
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
