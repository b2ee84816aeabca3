#pragma once
// The handle between the map and the side panel: dragged sideways, it makes the side panel wider or
// narrower (the window lays the parts out anew with the width it reports).

#include <QWidget>
#include <functional>

class TPanelSplitter : public QWidget {
  Q_OBJECT
public:
  static constexpr int Thickness = 5;
  explicit TPanelSplitter(QWidget* parent);
  // Called while the handle is dragged, with the pointer's x in the parent's coordinates.
  std::function<void(int)> onDrag;
  // Called when a drag ends.
  std::function<void()> onDragEnd;

protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

private:
  bool dragging_ = false;
};
