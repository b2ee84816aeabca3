#pragma once
// The view's items: Zoom (Ctrl+Z) and Grid (Ctrl+G) on the menu bar, and the Visible menu with
// "S&et" (the layers dialog), one checked item per kind of object drawn, and the zoom levels (Zoom
// in, Zoom out, Whole map), grid lines and outlined labels. Their check marks follow the map pane.

#include <QObject>
#include <vector>

class QAction;
class QMenu;
class QWidget;
class TMapPane;
class TOpenScenarios;
class TSetVisibleForm;

class TViewActions : public QObject {
  Q_OBJECT
public:
  TViewActions(TOpenScenarios& scenarios, TMapPane& pane, QWidget* window);

  QAction* ZoomItem() const { return zoomItem_; }
  QAction* GridItem() const { return gridItem_; }
  QMenu* VisibleMenu() const { return visibleMenu_; }
  QAction* GridLinesItem() const { return gridLinesItem_; }
  QAction* OutlineLabelsItem() const { return outlineLabelsItem_; }
  // The layers dialog: shows the visible kinds and sets the ones chosen.
  void ChooseVisibleLayers();

private:
  void ShowViewSettings();

  TOpenScenarios& scenarios_;
  TMapPane& pane_;
  QAction* zoomItem_ = nullptr;
  QAction* gridItem_ = nullptr;
  QMenu* visibleMenu_ = nullptr;
  QAction* gridLinesItem_ = nullptr;
  QAction* outlineLabelsItem_ = nullptr;
  std::vector<QAction*> layerItems_;
  TSetVisibleForm* visibleForm_ = nullptr;
};
