#pragma once
// The small scenario of PointerHarness as an open document, for the selection tests. Without
// pictures every footprint is one cell: terrain (20,10), base entries FACT (120,10) and POWR (2,11),
// structure FACT (120,10), units 2TNK (10,5) with the trigger "alarm" and 3TNK (15,5), infantry E1
// (4,7) at sub-position 1, waypoints 0 (80,15) and 1 (90,15), cell trigger "alarm" (104,7).

#include <initializer_list>
#include <memory>
#include <string>
#include <tuple>

#include "PointerHarness.h"
#include "edit/Selection.h"

namespace edittest {

struct TSmallDoc {
  TRecordingSink messages;
  TScopedMessageSink scoped{&messages};
  std::unique_ptr<TScenarioDocument> doc;

  // The scenario in the theater named.
  explicit TSmallDoc(const std::string& theater = "TEMPERATE");
  TScenario& s() { return doc->Scenario(); }
  TSelection& sel() { return doc->Selection(); }
  // The placed object of a kind anchored at column x, row y (a test failure when there is none).
  TMapObject* At(int32_t kind, int32_t x, int32_t y);
  // Selects the objects given as (kind, x, y).
  void Select(std::initializer_list<std::tuple<int32_t, int32_t, int32_t>> objects);
  // The selected objects as "kind@x,y" in object order.
  std::string Names();
};

// The body of a section in a saved text: its records, each ended by CR LF ("" when the section is
// not there).
std::string Section(const std::string& text, const std::string& name);

}  // namespace edittest
