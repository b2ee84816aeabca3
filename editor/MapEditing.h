#pragma once
// Map editing: the one place the pointer on the map edits from. It owns the pointer tool (placing,
// moving, deleting, block corners, edit/PointerTool.h) and answers it as its host from the mode
// panel and the map pane; it owns the property dialogs of the objects the pointer opens, the
// template shapes stamping asks for, and the clear-mode switch (Mode menu "C&lear", the "C" button).
//
// Before a command switches, closes or changes the current scenario, the gestures end.

#include <QObject>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "edit/PointerTool.h"

class QAction;
class QMouseEvent;
class QWidget;
class TAiWindows;
class TEFObject;
class TGrData;
class TMapPane;
class TModePanel;
class TOpenScenarios;

class TMapEditing : public QObject, private TPointerHost {
  Q_OBJECT
public:
  TMapEditing(TOpenScenarios& scenarios, TMapPane& pane, TModePanel& modes, TAiWindows& ai, TGrData& cache,
              QWidget* window);
  ~TMapEditing() override;

  TPointerTool& Pointer() { return *pointer_; }
  const TTemplateShapes& Shapes() override;
  // The property dialog of a kind (TObjectKind bit of base, structure, unit, ship, infantry).
  TEFObject* ObjectDialog(int32_t kind) const;
  // The Mode menu's "C&lear" item (checked while clear mode is locked).
  QAction* ClearItem() const { return clearItem_; }
  void ToggleClearMode();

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

  TOpenScenarios& scenarios_;
  TMapPane& pane_;
  TModePanel& modes_;
  TGrData& cache_;
  std::unique_ptr<TTemplateShapes> shapes_;
  std::unique_ptr<TPointerTool> pointer_;
  std::vector<TEFObject*> objectDialogs_;
  QAction* clearItem_ = nullptr;
};
