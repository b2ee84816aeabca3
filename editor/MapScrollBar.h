#pragma once
// The map's scroll bars. They move with every move of the view, so they are repainted as often as
// the map: drawn here with a few solid rectangles (groove, arrow buttons, slider) where the style's
// drawing strokes gradients and lines along the whole bar, which costs more than the map itself.
// Their parts lie where the style puts them, so pointer handling stays the style's.

#include <QScrollBar>

class TMapScrollBar : public QScrollBar {
  Q_OBJECT
public:
  TMapScrollBar(Qt::Orientation orientation, const char* name, QWidget* parent);

protected:
  void paintEvent(QPaintEvent* e) override;
};
