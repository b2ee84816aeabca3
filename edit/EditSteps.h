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

// An object whose fields changed (cell, type, names, numbers...): the step keeps the other state in
// a copy and swaps it in, taking the object out of the lists and putting it back so that its keys
// are sorted again. Made after the change with a copy taken before it.
class TObjectStateStep : public TEditStep {
public:
  TObjectStateStep(TIniObject* object, std::unique_ptr<TIniObject> other);
  ~TObjectStateStep() override;
  void Undo(TScenario& scenario) override { Swap(scenario); }
  void Redo(TScenario& scenario) override { Swap(scenario); }
  int32_t Changes() const override;

private:
  void Swap(TScenario& scenario);
  TIniObject* object_;
  std::unique_ptr<TIniObject> other_;
};

// The order of the object lists, before and after a re-sort that may permute objects with equal
// keys (renumbering the base plan). Both orders hold the same objects.
class TOrderStep : public TEditStep {
public:
  using TOrder = TListOrder;
  static TOrder Take(const TScenario& scenario) { return TakeListOrder(scenario); }
  // Puts the lists back into an order taken of the same objects.
  static void Put(TScenario& scenario, const TOrder& order);
  TOrderStep(TOrder before, TOrder after) : before_(std::move(before)), after_(std::move(after)) {}
  void Undo(TScenario& scenario) override { Put(scenario, before_); }
  void Redo(TScenario& scenario) override { Put(scenario, after_); }
  int32_t Changes() const override { return TChange::Objects; }

private:
  TOrder before_, after_;
};

// Base entries renumbered (their numbers do not take part in the list order) together with the
// order of the lists, which the renumbering re-sorts.
class TBaseNumbersStep : public TEditStep {
public:
  struct TNumber {
    TIniObject* entry;
    int32_t before, after;
  };
  TBaseNumbersStep(std::vector<TNumber> numbers, TOrderStep order)
      : numbers_(std::move(numbers)), order_(std::move(order)) {}
  void Undo(TScenario& scenario) override;
  void Redo(TScenario& scenario) override;
  int32_t Changes() const override { return TChange::Objects; }

private:
  std::vector<TNumber> numbers_;
  TOrderStep order_;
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
