#pragma once
// The basic recorded changes of a scenario: ground cells, objects entering and leaving the object
// lists, and the map rectangle. Each step is made after its change is applied (see TEditHistory).

#include <cstdint>
#include <memory>
#include <vector>

#include "edit/EditHistory.h"

class TIniObject;

// Templates and icons of some cells, before and after. Later cell steps of the same transaction
// merge into the first, which keeps each cell's first "before".
class TCellsStep : public TEditStep {
public:
  struct TCell {
    int32_t cell;
    uint16_t beforeTemplate, afterTemplate;
    uint8_t beforeIcon, afterIcon;
  };
  explicit TCellsStep(std::vector<TCell> cells) : cells_(std::move(cells)) {}
  void Undo(TScenario& scenario) override;
  void Redo(TScenario& scenario) override;
  int32_t Changes() const override { return TChange::Ground; }
  bool Merge(TEditStep& later) override;
  const std::vector<TCell>& Cells() const { return cells_; }

private:
  std::vector<TCell> cells_;
};

// An object that was inserted into the scenario's lists (Redo puts it back), or removed from them
// (remove = true; Undo puts it back). While the object is out of the lists the step owns it, so undo
// restores the very same object.
class TObjectStep : public TEditStep {
public:
  TObjectStep(TIniObject* object, bool removed);
  ~TObjectStep() override;
  void Undo(TScenario& scenario) override;
  void Redo(TScenario& scenario) override;
  int32_t Changes() const override;

private:
  void Put(TScenario& scenario);
  void Take(TScenario& scenario);
  TIniObject* object_;
  bool removed_;
  bool owned_;
};

// The playable rectangle, before and after.
class TMapRectStep : public TEditStep {
public:
  struct TRect {
    int32_t x, y, width, height;
  };
  TMapRectStep(TRect before, TRect after) : before_(before), after_(after) {}
  void Undo(TScenario& scenario) override { Set(scenario, before_); }
  void Redo(TScenario& scenario) override { Set(scenario, after_); }
  int32_t Changes() const override { return TChange::Ground; }

private:
  static void Set(TScenario& scenario, const TRect& r);
  TRect before_, after_;
};

// Marks what a change of objects invalidates in the scenario (radar picture, wall connections).
void MarkObjectsChanged(TScenario& scenario);
