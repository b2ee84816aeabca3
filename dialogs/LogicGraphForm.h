#pragma once
// The logic graph window: a mission's triggers, team types, waypoints, houses, cell triggers and
// trigger-carrying objects with what refers to what (logic/LogicGraph.h), at the places Graphviz laid
// them out, drawn here. Nodes have their kind's shape and colour; a node with findings has a red,
// orange or grey outline (error, warning, note) and the findings as its tooltip; a node for something
// the scenario lacks is dashed. The window sits beside the editor without blocking it.
//
// Zoom: Ctrl+wheel around the pointer, the buttons, + and -; "Whole graph" fits it into the window.
// Pan: drag with the mouse, the wheel, the scroll bars. A click on a node (a press and release
// without a drag) activates it. A new version of the graph can be shown keeping the zoom and the place.

#include <QGraphicsView>
#include <QWidget>
#include <functional>

#include "logic/LogicGraph.h"

class QGraphicsScene;
class QLabel;
class QToolButton;

// The view: click and drag told apart, Ctrl+wheel zoom.
class TLogicGraphView : public QGraphicsView {
  Q_OBJECT
public:
  explicit TLogicGraphView(QWidget* parent = nullptr);

  // Run with the viewport position of a click (a press and release without a drag).
  std::function<void(const QPoint& at)> onClick;
  // Run with the zoom step of a Ctrl+wheel turn (+1 in, -1 out) and the pointer's position.
  std::function<void(int steps, const QPoint& at)> onZoom;

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

private:
  QPoint pressedAt_;
  bool pressed_ = false;
};

class TLogicGraphForm : public QWidget {
  Q_OBJECT
public:
  static constexpr double MinZoom = 0.1;
  static constexpr double MaxZoom = 4.0;

  explicit TLogicGraphForm(QWidget* parent = nullptr);

  // Draws a laid-out graph under a heading (for example "Logic graph: scg01ea.ini"). With `keepView`
  // (a new version of the graph shown) the zoom and the view's centre stay; otherwise the graph is
  // fitted into the window, at most at 100 %.
  void ShowGraph(const QString& heading, logic::TLogicGraph graph, bool keepView);
  // No graph, only a heading that says why ("No scenario is open.", a layout that failed).
  void ShowNothing(const QString& heading);
  // Shows the window, in front.
  void Present();

  const logic::TLogicGraph& Graph() const { return graph_; }
  // The node under a position of the view's viewport, or -1.
  int NodeAt(const QPoint& at) const;
  // The viewport position of a node's centre (it may lie outside the visible part).
  QPoint NodeCentre(int node) const;
  // The scale of the drawing (1: one point of the layout is one pixel).
  double Zoom() const;
  // Zooms to `factor` (clamped to MinZoom..MaxZoom) keeping the scene point under `at` in place.
  void ZoomTo(double factor, const QPoint& at);
  void ZoomBy(int steps);
  void FitWhole();

  // Run with a node's index when it is clicked.
  std::function<void(int node)> onActivate;

  QLabel* Heading = nullptr;
  TLogicGraphView* View = nullptr;
  QToolButton* ZoomInButton = nullptr;
  QToolButton* ZoomOutButton = nullptr;
  QToolButton* FitButton = nullptr;
  QLabel* ZoomLabel = nullptr;

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void Draw();
  void ShowZoom();
  // Fits the whole graph, at most at 100 %.
  void FitAtMostFull();

  logic::TLogicGraph graph_;
  QGraphicsScene* scene_ = nullptr;
  // A graph fitted while the window was hidden is fitted again once the window has its size.
  bool fitOnShow_ = false;
};
