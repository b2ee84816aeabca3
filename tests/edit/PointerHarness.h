#pragma once
// A pointer tool on a scenario document without a window: a fake host that records what the tool
// asks of the window, events at cell positions, and a dump of the scenario's whole state.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/MapObjectTypes.h"
#include "core/Messages.h"
#include "edit/ModeLists.h"
#include "edit/PointerTool.h"
#include "edit/ScenarioDocument.h"
#include "scenario/MapPack.h"
#include "scenario/Scenario.h"

namespace edittest {

// Every template is 2 x 2 cells with its four icons, except template 5, an L of three cells.
class TSquareShapes : public TTemplateShapes {
public:
  bool GetTemplateInfo(int32_t type, int32_t& width, int32_t& height, const uint8_t*& map) const override {
    static const uint8_t square[] = {0, 1, 2, 3}, ell[] = {0, 255, 2, 3};
    if (type < 0 || type > 400) return false;
    width = height = 2;
    map = type == 5 ? ell : square;
    return true;
  }
};

// Every object kind in one line each, the state the tool sees: class, record, cell, keys, in list
// order; both lists; the ground; the map rectangle. Two equal dumps mean equal scenarios.
std::string Dump(const TScenario& s);

class TFakeHost : public TPointerHost {
public:
  explicit TFakeHost(std::unique_ptr<TScenario> scenario);

  TScenarioDocument document;
  TSquareShapes shapes;
  const TTemplateShapes* realShapes = nullptr;  // used instead of the squares when set
  int mode = TEditMode::Templates;
  int32_t selectedType = 0;
  int32_t visibleMask = 0x13FF;
  bool fixedMode = false;
  int32_t zoomPercent = 100;
  TPoint scroll{0, 0};
  std::string waypointEntry;
  // What the tool asked for.
  std::vector<std::vector<int>> popups;
  int popupAnswer = 0;  // the mode chosen in the kinds popup (0: dismissed)
  std::vector<TMapObject*> edited;
  std::vector<std::pair<int, std::string>> selected;
  std::vector<int32_t> refreshedWaypoints;
  TCursorKind cursor = TCursorKind::Default;

  TScenarioDocument* Document() override { return &document; }
  const TTemplateShapes& Shapes() override { return realShapes ? *realShapes : shapes; }
  int Mode() const override { return mode; }
  void SetMode(int m) override;
  int32_t SelectedType() const override { return selectedType; }
  int32_t VisibleMask() const override { return visibleMask; }
  bool FixedMode() const override { return fixedMode; }
  int32_t ZoomPercent() const override { return zoomPercent; }
  TPoint ScrollPosition() const override { return scroll; }
  std::string SelectedWaypointEntry() const override { return waypointEntry; }
  void SelectListEntry(int m, const std::string& text) override { selected.emplace_back(m, text); }
  int ChooseKind(const std::vector<int>& modes, TPoint) override {
    popups.push_back(modes);
    return popupAnswer;
  }
  void EditObject(TMapObject* object) override { edited.push_back(object); }
  void RefreshWaypointEntry(const TWayPoint& w) override;
  void RequestScreenRedraw() override {}
  void RequestRadarRedraw() override {}
  void DrawScreen() override {}
  void DrawRadar() override {}
  void DragScroll(TPoint, bool) override {}
  void SetCursor(TCursorKind c) override { cursor = c; }
  void BlockCorner(int32_t, int32_t) override {}
  void BlockDeselect() override {}
};

// Events at the centre of a cell (or at a map pixel), with the buttons and keys given.
struct TButtons {
  bool left = false, right = false, ctrl = false;
};
TPointerEvent AtCell(int32_t column, int32_t row, TButtons b = {});
TPointerEvent AtPixel(int32_t x, int32_t y, TButtons b = {});

// A small scenario text with an object of every kind.
std::string SmallScenarioText();

}  // namespace edittest
