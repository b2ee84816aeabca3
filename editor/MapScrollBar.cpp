#include "editor/MapScrollBar.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>
#include <algorithm>

namespace {

// A button's face: a dark frame around a filled inside.
void Face(QPainter& p, const QRect& r, const QColor& frame, const QColor& fill) {
  if (r.isEmpty()) return;
  p.fillRect(r, frame);
  p.fillRect(r.adjusted(1, 1, -1, -1), fill);
}

// A small triangle centred in r, pointing towards `towards` (a unit step): lines across the bar from
// its base to its point, each a pixel shorter at both ends.
void Arrow(QPainter& p, const QRect& r, QPoint towards, const QColor& colour) {
  const int half = std::max(1, std::min(r.width(), r.height()) / 4);
  const QPoint across(towards.y(), towards.x());
  for (int i = 0; i <= half; ++i) {
    const QPoint middle = r.center() + towards * (i - half / 2);
    const int reach = half - i;
    const QPoint a = middle - across * reach, b = middle + across * reach;
    p.fillRect(QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                     QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y()))),
               colour);
  }
}

}  // namespace

TMapScrollBar::TMapScrollBar(Qt::Orientation orientation, const char* name, QWidget* parent)
    : QScrollBar(orientation, parent) {
  setObjectName(name);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TMapScrollBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QStyleOptionSlider option;
  initStyleOption(&option);
  auto part = [&](QStyle::SubControl sc) { return style()->subControlRect(QStyle::CC_ScrollBar, &option, sc, this); };
  const QPalette& colours = palette();
  const QColor frame = colours.color(QPalette::Dark);
  const QColor face = colours.color(QPalette::Button);
  const QColor pressed = colours.color(QPalette::Midlight);
  const QColor mark = isEnabled() ? colours.color(QPalette::ButtonText) : colours.color(QPalette::Disabled, QPalette::ButtonText);
  p.fillRect(rect(), colours.color(QPalette::Mid));
  const bool horizontal = orientation() == Qt::Horizontal;
  const auto down = [&](QStyle::SubControl sc) { return (option.activeSubControls & sc) && (option.state & QStyle::State_Sunken); };
  const QRect sub = part(QStyle::SC_ScrollBarSubLine), add = part(QStyle::SC_ScrollBarAddLine);
  Face(p, sub, frame, down(QStyle::SC_ScrollBarSubLine) ? pressed : face);
  Face(p, add, frame, down(QStyle::SC_ScrollBarAddLine) ? pressed : face);
  if (!sub.isEmpty()) Arrow(p, sub, horizontal ? QPoint(-1, 0) : QPoint(0, -1), mark);
  if (!add.isEmpty()) Arrow(p, add, horizontal ? QPoint(1, 0) : QPoint(0, 1), mark);
  // Without a range to move in there is no slider.
  if (maximum() > minimum()) Face(p, part(QStyle::SC_ScrollBarSlider), frame, isSliderDown() ? pressed : face);
}
