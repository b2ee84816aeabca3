/*
 * Draws a precomputed logic graph (node boxes, edge curves and labels, all positioned in graph_)
 * into a QGraphicsScene and shows it in a pannable, zoomable view. TLogicGraphView reports a left
 * press and release that stayed within the drag distance through onClick, and Ctrl+wheel through
 * onZoom. The form maps a click to a node index through item data and forwards it to onActivate.
 * The zoom is the uniform scale read back from the view's transform; ZoomTo and FitWhole keep it
 * within MinZoom and MaxZoom, and ShowZoom displays it as a percentage. ShowGraph redraws from
 * scratch and either keeps the view centre or fits the graph, deferring the fit to the first show
 * while the window is hidden.
 */
#include "dialogs/LogicGraphForm.h"

#include <QApplication>
#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainterPath>
#include <QScrollBar>
#include <QShowEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "qtutil/Latin1.h"

using logic::TGraphPoint;
using logic::TLogicEdge;
using logic::TLogicNode;
using logic::TNodeKind;

namespace {

// Each zoom step multiplies or divides the scale by this.
constexpr double ZoomStep = 1.25;
// Room around the drawing, in points.
constexpr double Margin = 12.0;
// The item data key that holds a node's index.
constexpr int NodeKey = 0;

QPointF At(const TGraphPoint& p) { return QPointF(p.X, p.Y); }

// A null colour name gives black; otherwise QColor parses the name.
QColor Colour(const char* rgb) { return rgb ? QColor(QString::fromLatin1(rgb)) : QColor(Qt::black); }

// The outline of a node of a kind in its box, close to the Graphviz shape GraphDot names.
QPainterPath Outline(TNodeKind kind, const QRectF& r) {
  QPainterPath path;
  switch (kind) {
    case TNodeKind::Trigger:
      path.addRect(r);
      break;
    case TNodeKind::TeamType: {
      // The corner radius is a quarter of the box height, at most 8 points: a box 20 points high
      // gets 5.
      const double radius = std::min(r.height() / 4, 8.0);
      path.addRoundedRect(r, radius, radius);
      break;
    }
    case TNodeKind::Waypoint:
      path.addEllipse(r);
      break;
    case TNodeKind::House: {
      // A pentagon: the roof's ridge on top, the eaves a third down.
      const double eaves = r.top() + r.height() / 3;
      path.moveTo(r.center().x(), r.top());
      path.lineTo(r.right(), eaves);
      path.lineTo(r.right(), r.bottom());
      path.lineTo(r.left(), r.bottom());
      path.lineTo(r.left(), eaves);
      path.closeSubpath();
      break;
    }
    case TNodeKind::CellTriggers: {
      // A sheet with its top right corner folded down.
      const double fold = std::min(8.0, r.height() / 3);
      path.moveTo(r.topLeft());
      path.lineTo(r.right() - fold, r.top());
      path.lineTo(r.right(), r.top() + fold);
      path.lineTo(r.bottomRight());
      path.lineTo(r.bottomLeft());
      path.closeSubpath();
      path.moveTo(r.right() - fold, r.top());
      path.lineTo(r.right() - fold, r.top() + fold);
      path.lineTo(r.right(), r.top() + fold);
      break;
    }
    case TNodeKind::MapObject: {
      // A box with two small tabs on its left side.
      path.addRect(r);
      // The tabs are centred on the left edge, a quarter and three quarters of the way down; a box
      // 16 points high gets 4-point tabs.
      const double tab = std::min(6.0, r.height() / 4);
      path.addRect(QRectF(r.left() - tab / 2, r.top() + r.height() / 4 - tab / 2, tab, tab));
      path.addRect(QRectF(r.left() - tab / 2, r.top() + 3 * r.height() / 4 - tab / 2, tab, tab));
      break;
    }
  }
  return path;
}

// A text centred on a point, made smaller when it is wider than `maxWidth` (0: no limit).
QGraphicsSimpleTextItem* CentredText(QGraphicsItem* parent, const QString& text, double pointSize, const QPointF& centre,
                                     double maxWidth) {
  auto* item = new QGraphicsSimpleTextItem(text, parent);
  QFont font = item->font();
  font.setPointSizeF(pointSize);
  item->setFont(font);
  const QRectF box = item->boundingRect();
  // The item is scaled, not the font, to shrink a wide text: a 120-point wide label under a
  // 60-point limit is drawn at scale 0.5.
  if (maxWidth > 0 && box.width() > maxWidth) item->setScale(maxWidth / box.width());
  const double scale = item->scale();
  // boundingRect is unscaled, so the offsets are multiplied by the scale to centre the shrunken
  // text on the point.
  item->setPos(centre.x() - box.width() * scale / 2, centre.y() - box.height() * scale / 2);
  return item;
}

QString Tooltip(const TLogicNode& n) {
  QStringList lines;
  for (const std::string& f : n.Findings) lines.append(Latin1(f));
  if (n.Missing) lines.prepend("Not in the scenario.");
  return lines.join('\n');
}

}  // namespace

TLogicGraphView::TLogicGraphView(QWidget* parent) : QGraphicsView(parent) {
  setDragMode(QGraphicsView::ScrollHandDrag);
  setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
  setRenderHint(QPainter::Antialiasing);
  setBackgroundBrush(Qt::white);
}

void TLogicGraphView::mousePressEvent(QMouseEvent* event) {
  // Remembers whether the left button started the press, and where, so the release can tell a
  // click from a hand drag.
  pressed_ = event->button() == Qt::LeftButton;
  pressedAt_ = event->position().toPoint();
  QGraphicsView::mousePressEvent(event);
}

void TLogicGraphView::mouseReleaseEvent(QMouseEvent* event) {
  QGraphicsView::mouseReleaseEvent(event);
  // A click is a left-button release within the platform drag distance of the press; a longer move
  // was a pan. The click is reported at the press point.
  const bool click = pressed_ && event->button() == Qt::LeftButton &&
                     (event->position().toPoint() - pressedAt_).manhattanLength() < QApplication::startDragDistance();
  pressed_ = false;
  if (click && onClick) onClick(pressedAt_);
}

void TLogicGraphView::wheelEvent(QWheelEvent* event) {
  if (event->modifiers() & Qt::ControlModifier) {
    const int delta = event->angleDelta().y();
    // Each wheel event is one zoom step in its direction, whatever the size of angleDelta. The
    // event is accepted so the view does not also scroll.
    if (delta != 0 && onZoom) onZoom(delta > 0 ? 1 : -1, event->position().toPoint());
    event->accept();
    return;
  }
  QGraphicsView::wheelEvent(event);
}

TLogicGraphForm::TLogicGraphForm(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("LogicGraphForm");
  setWindowTitle("Logic graph");
  Heading = new QLabel(this);
  Heading->setObjectName("Heading");
  const auto button = [this](const char* name, const QString& text, const QString& tip) {
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(tip);
    return b;
  };
  ZoomOutButton = button("ZoomOutButton", "-", "Zoom out (-, Ctrl+wheel)");
  ZoomInButton = button("ZoomInButton", "+", "Zoom in (+, Ctrl+wheel)");
  FitButton = button("FitButton", "Whole graph", "Fit the whole graph into the window");
  ZoomLabel = new QLabel(this);
  ZoomLabel->setObjectName("ZoomLabel");
  scene_ = new QGraphicsScene(this);
  View = new TLogicGraphView(this);
  View->setObjectName("GraphView");
  View->setScene(scene_);

  auto* bar = new QHBoxLayout;
  bar->addWidget(Heading, 1);
  bar->addWidget(ZoomOutButton);
  bar->addWidget(ZoomInButton);
  bar->addWidget(FitButton);
  bar->addWidget(ZoomLabel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(bar);
  layout->addWidget(View, 1);
  resize(900, 600);

  connect(ZoomInButton, &QToolButton::clicked, this, [this] { ZoomBy(1); });
  connect(ZoomOutButton, &QToolButton::clicked, this, [this] { ZoomBy(-1); });
  connect(FitButton, &QToolButton::clicked, this, [this] { FitWhole(); });
  // One wheel step multiplies the zoom by ZoomStep: 100 % becomes 125 %, and a step back gives 80
  // %.
  View->onZoom = [this](int steps, const QPoint& at) { ZoomTo(Zoom() * std::pow(ZoomStep, steps), at); };
  View->onClick = [this](const QPoint& at) {
    const int node = NodeAt(at);
    if (node >= 0 && onActivate) onActivate(node);
  };
  ShowZoom();
}

void TLogicGraphForm::ShowGraph(const QString& heading, logic::TLogicGraph graph, bool keepView) {
  Heading->setText(heading);
  // The scene point in the middle of the view stays there when the graph is drawn anew.
  const QPointF centre = View->mapToScene(View->viewport()->rect().center());
  graph_ = std::move(graph);
  Draw();
  if (keepView) {
    View->centerOn(centre);
  } else {
    FitAtMostFull();
    // A hidden window has no final viewport size yet, so the fit is repeated when the window is
    // next shown.
    fitOnShow_ = !isVisible();
  }
}

void TLogicGraphForm::FitAtMostFull() {
  FitWhole();
  // The fit is limited to 100 %, so a small graph is shown at its natural size rather than
  // enlarged.
  if (Zoom() > 1) ZoomTo(1, View->viewport()->rect().center());
}

void TLogicGraphForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!fitOnShow_) return;
  // After the layout has given the view its size.
  QTimer::singleShot(0, this, [this] {
    if (!fitOnShow_) return;
    fitOnShow_ = false;
    FitAtMostFull();
  });
}

void TLogicGraphForm::ShowNothing(const QString& heading) {
  Heading->setText(heading);
  graph_ = logic::TLogicGraph();
  Draw();
}

void TLogicGraphForm::Present() {
  if (isMinimized()) showNormal();
  else show();
  raise();
  activateWindow();
}

void TLogicGraphForm::Draw() {
  scene_->clear();
  const QPen edgePen(QColor(0x50, 0x50, 0x50), 1);
  for (const TLogicEdge& e : graph_.Edges) {
    // Path holds a start point followed by groups of three cubic Bézier points, and an empty path
    // draws nothing.
    if (e.Path.empty()) continue;
    QPainterPath curve(At(e.Path[0]));
    // The i + 2 < size test keeps every group whole: with 7 points, groups start at 1 and 4, and
    // leftover points after the last full group are ignored.
    for (size_t i = 1; i + 2 < e.Path.size(); i += 3) curve.cubicTo(At(e.Path[i]), At(e.Path[i + 1]), At(e.Path[i + 2]));
    auto* item = scene_->addPath(curve, edgePen);
    if (e.HasArrow) {
      // A filled head from the curve's end to the tip.
      const QPointF tip = At(e.ArrowTip), base = At(e.Path.back());
      const QPointF along = tip - base;
      if (along.manhattanLength() > 0) {
        // The head's half-width is 0.35 of its length, perpendicular to it: a head 10 points long
        // is 7 points wide at its base.
        const QPointF across = QPointF(-along.y(), along.x()) * 0.35;
        QPainterPath head;
        head.addPolygon(QPolygonF({tip, base + across, base - across, tip}));
        auto* arrow = new QGraphicsPathItem(head, item);
        arrow->setPen(edgePen);
        arrow->setBrush(edgePen.color());
      }
    }
    if (!e.Label.empty()) CentredText(item, Latin1(e.Label), 7, At(e.LabelCentre), 0);
  }
  for (size_t i = 0; i < graph_.Nodes.size(); ++i) {
    const TLogicNode& n = graph_.Nodes[i];
    const QRectF box(n.Centre.X - n.Width / 2, n.Centre.Y - n.Height / 2, n.Width, n.Height);
    const char* mark = logic::MarkColour(n.Mark);
    // A marked node gets a 2-point outline in its mark colour and an unmarked node a 1-point black
    // outline; a missing node is drawn dashed and filled white.
    QPen pen(mark ? Colour(mark) : QColor(Qt::black), mark ? 2 : 1);
    if (n.Missing) pen.setStyle(Qt::DashLine);
    auto* item = scene_->addPath(Outline(n.Kind, box), pen,
                                 n.Missing ? QBrush(Qt::white) : QBrush(Colour(logic::KindFillColour(n.Kind))));
    // The node's index is stored on the outline item so NodeAt can map a clicked item back to the
    // node.
    item->setData(NodeKey, static_cast<int>(i));
    item->setToolTip(Tooltip(n));
    item->setCursor(Qt::PointingHandCursor);
    // The label may take the box width less 4 points on each side, and never less than 1.
    CentredText(item, Latin1(n.Label), 8, box.center(), std::max(1.0, n.Width - 8));
  }
  // The scene rect covers the graph's declared size plus Margin on every side; FitWhole fits to it
  // and the scroll range follows it.
  scene_->setSceneRect(QRectF(-Margin, -Margin, graph_.Width + 2 * Margin, graph_.Height + 2 * Margin));
}

int TLogicGraphForm::NodeAt(const QPoint& at) const {
  // items(at) lists the items under the point with the topmost first, so the first node found is
  // the one drawn on top.
  for (QGraphicsItem* item : View->items(at)) {
    // A node's text or the node itself.
    for (QGraphicsItem* i = item; i; i = i->parentItem()) {
      const QVariant node = i->data(NodeKey);
      if (node.isValid()) return node.toInt();
    }
  }
  return -1;
}

QPoint TLogicGraphForm::NodeCentre(int node) const {
  if (node < 0 || node >= static_cast<int>(graph_.Nodes.size())) return QPoint(-1, -1);
  return View->mapFromScene(At(graph_.Nodes[static_cast<size_t>(node)].Centre));
}

// m11 is the horizontal scale; ZoomTo and FitWhole set the same scale in both directions, so it
// stands for the zoom.
double TLogicGraphForm::Zoom() const { return View->transform().m11(); }

void TLogicGraphForm::ZoomTo(double factor, const QPoint& at) {
  // Any explicit zoom cancels a pending fit on show, so the first showing does not undo it.
  fitOnShow_ = false;
  factor = std::clamp(factor, MinZoom, MaxZoom);
  // Captured under the old scale; the scroll bars are then moved by the number of pixels this
  // point drifts.
  const QPointF fixed = View->mapToScene(at);
  View->setTransform(QTransform::fromScale(factor, factor));
  // The scene point under `at` stays there.
  const QPoint moved = View->mapFromScene(fixed) - at;
  View->horizontalScrollBar()->setValue(View->horizontalScrollBar()->value() + moved.x());
  View->verticalScrollBar()->setValue(View->verticalScrollBar()->value() + moved.y());
  ShowZoom();
}

void TLogicGraphForm::ZoomBy(int steps) { ZoomTo(Zoom() * std::pow(ZoomStep, steps), View->viewport()->rect().center()); }

void TLogicGraphForm::FitWhole() {
  // fitInView may choose a scale outside the limits. The scale is clamped and reapplied as a plain
  // scale, and the scene is recentred because the clamped scale may no longer fit exactly.
  View->fitInView(scene_->sceneRect(), Qt::KeepAspectRatio);
  const double factor = std::clamp(Zoom(), MinZoom, MaxZoom);
  View->setTransform(QTransform::fromScale(factor, factor));
  View->centerOn(scene_->sceneRect().center());
  ShowZoom();
}

// Shown as a rounded percentage: a zoom of 1.25 reads 125 %.
void TLogicGraphForm::ShowZoom() { ZoomLabel->setText(QString("%1 %").arg(std::lround(Zoom() * 100))); }

void TLogicGraphForm::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape: close(); return;
    case Qt::Key_Plus:
    case Qt::Key_Equal: ZoomBy(1); return;
    case Qt::Key_Minus: ZoomBy(-1); return;
    default: break;
  }
  QWidget::keyPressEvent(event);
}
