#pragma once
// Map editing: the one place the pointer on the map edits from. It owns the pointer tool (placing,
// moving, deleting, block corners, edit/PointerTool.h) and answers it as its host from the mode
// panel and the map pane; it owns the property dialogs of the objects the pointer opens, the
// template shapes stamping asks for, and the clear-mode switch (Mode menu "C&lear", the "C" button).
// In Select mode the left button (without Alt or Shift) goes to the select tool (edit/SelectTool.h)
// instead; the other buttons and modifiers work as in every mode.
//
// Before a command switches, closes or changes the current scenario, the gestures end.

#include <QObject>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "edit/PointerTool.h"
#include "edit/SelectTool.h"

class QAction;
class QMouseEvent;
class QWidget;
class TAiWindows;
class TEFObject;
class TGrData;
class TMapPane;
class TModePanel;
class TOpenScenarios;
class TTemplateBrush;

class TMapEditing : public QObject, private TPointerHost {
  Q_OBJECT
public:
  TMapEditing(TOpenScenarios& scenarios, TMapPane& pane, TModePanel& modes, TAiWindows& ai, TGrData& cache,
              QWidget* window);
  ~TMapEditing() override;

  TPointerTool& Pointer() { return *pointer_; }
  // The pointer in Select mode (left button without Alt or Shift).
  TSelectTool& Selector() { return *selector_; }
  // Escape in the map's window: ends a selection gesture or empties the selection in Select mode;
  // false when it did nothing there.
  bool Escape();
  // The cell last under the pointer on the map; none before the pointer came over it.
  std::optional<TPoint> PointerCell() const { return pointerCell_; }
  const TTemplateShapes& Shapes() override;
  // The property dialog of a kind (TObjectKind bit of base, structure, unit, ship, infantry).
  TEFObject* ObjectDialog(int32_t kind) const;
  // The Mode menu's "C&lear" item (checked while clear mode is locked).
  QAction* ClearItem() const { return clearItem_; }
  void ToggleClearMode();
  // The Edit menu's "Delete objects": the block's visible objects when a block is selected, else the
  // object under the pointer (one undo step).
  QAction* DeleteItem() const { return deleteItem_; }
  void DeleteObjects();
  // With the modern keys, Ctrl+Shift with a button selects the block as Alt does (desktops often
  // take Alt with a drag for moving windows).
  void SetModernKeys(bool modern) { modernKeys_ = modern; }
  // Ends the gesture under way (a move, a held placement, a stroke) as Esc does with the modern keys.
  void EndGestures();
  // The seed of the next brush stroke or fill with random icons (each one takes the next seed).
  void SeedBrush(uint32_t seed) { brushSeed_ = seed; }
  bool Brushing() const { return brush_ != nullptr; }

private:
  // The pointer's host.
  TScenarioDocument* Document() override;
  int Mode() const override;
  void SetMode(int mode) override;
  int32_t SelectedType() const override;
  int32_t VisibleMask() const override;
  bool FixedMode() const override;
  int32_t ZoomPercent() const override;
  TPoint ScrollPosition() const override;
  std::string SelectedWaypointEntry() const override;
  void SelectListEntry(int mode, const std::string& text) override;
  int ChooseKind(const std::vector<int>& modes, TPoint at) override;
  void EditObject(TMapObject* object) override;
  void RefreshWaypointEntry(const TWayPoint& waypoint) override;
  void RequestScreenRedraw() override;
  void RequestRadarRedraw() override;
  void DrawScreen() override;
  void DrawRadar() override;
  void DragScroll(TPoint mapPixel, bool shift) override;
  void SetCursor(TCursorKind cursor) override;
  void BlockCorner(int32_t column, int32_t row) override;
  void BlockDeselect() override;

  void ReplaceTentativeType();
  // Whether a press goes to the select tool.
  bool Selecting(const TPointerEvent& e) const;
  // The brush and fill of template mode: whether the press is theirs (and taken).
  bool BrushPress(QMouseEvent* e);
  bool BrushTakes(const QMouseEvent* e) const;
  void EndBrushStroke();
  TPoint CellAt(QMouseEvent* e) const;

  TOpenScenarios& scenarios_;
  TMapPane& pane_;
  TModePanel& modes_;
  TGrData& cache_;
  std::unique_ptr<TTemplateShapes> shapes_;
  std::unique_ptr<TPointerTool> pointer_;
  std::unique_ptr<TSelectTool> selector_;
  std::vector<TEFObject*> objectDialogs_;
  QAction* clearItem_ = nullptr;
  std::optional<TPoint> pointerCell_;
  QAction* deleteItem_ = nullptr;
  bool modernKeys_ = false;
  std::unique_ptr<TTemplateBrush> brush_;  // during a brush stroke
  uint32_t brushSeed_ = 0;
};
