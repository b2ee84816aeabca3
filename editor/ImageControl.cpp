#include "editor/ImageControl.h"

#include <QBackingStore>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>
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

namespace {
// The colours of n palette indices; eight indices read at a time.
void LookUpRow(const uchar* in, QRgb* out, int n, const QRgb* colours) {
  int x = 0;
  for (; x + 8 <= n; x += 8) {
    uint64_t eight = 0;
    std::memcpy(&eight, in + x, sizeof eight);
    for (int i = 0; i < 8; ++i, eight >>= 8) out[x + i] = colours[eight & 0xFF];
  }
  for (; x < n; ++x) out[x] = colours[in[x]];
}
}  // namespace

// On the window's own raster surface at 1:1 (a repaint, not a grab), the palette colours go straight
// into the surface: one table lookup per pixel and no picture in between. Qt's drawing of an indexed
// image converts into a temporary picture on worker threads and then copies that in, which costs
// several times the work. False when the painter draws anywhere else; the caller then draws the
// indexed image.
bool TImageControl::PaintIntoSurface(QPainter& p, const QRegion& region) {
  QPaintEngine* engine = p.paintEngine();
  QBackingStore* store = backingStore();
  if (!engine || engine->type() != QPaintEngine::Raster || !store) return false;
  QPaintDevice* device = engine->paintDevice();
  if (!device || device != store->paintDevice() || device->devType() != QInternal::Image) return false;
  auto* surface = static_cast<QImage*>(device);
  if (surface->devicePixelRatio() != 1.0) return false;
  const QImage::Format format = surface->format();
  if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
      format != QImage::Format_ARGB32_Premultiplied)
    return false;
  const QTransform t = p.deviceTransform();
  if (t.type() > QTransform::TxTranslate || t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy())) return false;
  const QPoint offset(static_cast<int>(t.dx()), static_cast<int>(t.dy()));
  const QRect inside = surface->rect().translated(-offset) & picture_.rect();
  const QRgb* colours = ScreenColourTable().constData();
  for (const QRect& r : region) {
    const QRect area = r & inside;
    for (int y = area.top(); y <= area.bottom(); ++y) {
      const uchar* in = picture_.constScanLine(y) + area.left();
      auto* out = reinterpret_cast<QRgb*>(surface->scanLine(y + offset.y())) + area.left() + offset.x();
      LookUpRow(in, out, area.width(), colours);
    }
  }
  return true;
}

void TImageControl::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  const QRegion shown = e->region() & picture_.rect();
  if (!shown.isEmpty() && !PaintIntoSurface(p, shown))
    for (const QRect& r : shown) p.drawImage(r.topLeft(), picture_, r);
  // Whatever the picture does not cover is black.
  for (const QRect& r : e->region() - picture_.rect()) p.fillRect(r, Qt::black);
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
