#pragma once
// The named operations that change a scenario. Each applies its change, records it in the document's
// history (one undoable entry, or part of the transaction that is open) and announces it.

#include <cstdint>
#include <string>
#include <vector>

class TIniObject;
class TScenarioDocument;

namespace edits {

// A cell's new ground.
struct TCellGround {
  int32_t cell;
  uint16_t templ;
  uint8_t icon;
};

// Sets the template and icon of the given cells (cells outside the map are ignored). Cells whose
// ground does not change are not recorded; nothing changed leaves no entry.
void SetGround(TScenarioDocument& document, const std::string& name, const std::vector<TCellGround>& cells);

// Inserts an object (the scenario owns it from then on).
void InsertObject(TScenarioDocument& document, const std::string& name, TIniObject* object);

// Takes an object out of the scenario; the history keeps it for undo. Objects that are not in the
// scenario's lists are ignored.
void RemoveObject(TScenarioDocument& document, const std::string& name, TIniObject* object);

// Sets the playable rectangle.
void SetMapRect(TScenarioDocument& document, const std::string& name, int32_t x, int32_t y, int32_t width,
                int32_t height);

}  // namespace edits
