/*
 * A thin handle between the map and the side panel that reports left-button drags through onDrag,
 * with the pointer's x in parent coordinates, and then onDragEnd. It resizes nothing itself, and
 * it paints itself as the style's horizontal splitter.
 */
#include "editor/PanelSplitter.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

TPanelSplitter::TPanelSplitter(QWidget* parent) : QWidget(parent) {
  setObjectName("PanelSplitter");
  setCursor(Qt::SplitHCursor);
  setToolTip("Drag to make the side panel wider or narrower");
}

void TPanelSplitter::mousePressEvent(QMouseEvent* e) {
  // A press with any other button clears dragging_, so only left drags report.
  dragging_ = e->button() == Qt::LeftButton;
}

void TPanelSplitter::mouseMoveEvent(QMouseEvent* e) {
  if (dragging_ && onDrag) onDrag(mapToParent(e->position().toPoint()).x());
}

void TPanelSplitter::mouseReleaseEvent(QMouseEvent* e) {
  if (!dragging_ || e->button() != Qt::LeftButton) return;
  dragging_ = false;
  // The release reports the final position once more before onDragEnd, so the last width holds
  // even without a move event at that spot.
  if (onDrag) onDrag(mapToParent(e->position().toPoint()).x());
  if (onDragEnd) onDragEnd();
}

void TPanelSplitter::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QStyleOption option;
  option.initFrom(this);
  option.state |= QStyle::State_Horizontal;
  style()->drawControl(QStyle::CE_Splitter, &option, &p, this);
}
