#pragma once
// The named operations that change a scenario. Each applies its change, records it in the document's
// history (one undoable entry, or part of the transaction that is open) and announces it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TIniObject;
class TMapObject;
class TScenario;
class TScenarioDocument;
class TTemplateShapes;

namespace edits {

// --- finding objects

// The first object of the cell index anchored at `cell` whose kind is among `bits`; infantry (bits
// exactly the infantry bit) also at sub-position `sub`.
TMapObject* FindAt(const TScenario& scenario, int32_t cell, int32_t sub, int32_t bits);
// The first object in drawing order whose kind is among `bits` and whose footprint covers `cell`;
// infantry also at sub-position `sub`.
TMapObject* FindCovering(const TScenario& scenario, int32_t bits, int32_t cell, int32_t sub);

// --- ground

// A cell's new ground.
struct TCellGround {
  int32_t cell;
  uint16_t templ;
  uint8_t icon;
};

// Sets the template and icon of the given cells (cells outside the map are ignored). Cells whose
// ground does not change are not recorded; nothing changed leaves no entry.
void SetGround(TScenarioDocument& document, const std::string& name, const std::vector<TCellGround>& cells);

// Stamps template `type` with its top-left cell at (x, y) (cells without an icon and cells off the
// map keep their ground).
void SetTemplate(TScenarioDocument& document, const std::string& name, const TTemplateShapes& shapes, int32_t x,
                 int32_t y, int32_t type);

// Sets the playable rectangle.
void SetMapRect(TScenarioDocument& document, const std::string& name, int32_t x, int32_t y, int32_t width,
                int32_t height);

// --- objects

// Inserts an object (the scenario owns it from then on).
void InsertObject(TScenarioDocument& document, const std::string& name, TIniObject* object);

// Takes an object out of the scenario; the history keeps it for undo. Objects that are not in the
// scenario's lists are ignored.
void RemoveObject(TScenarioDocument& document, const std::string& name, TIniObject* object);

// Changes fields of an object that is in the scenario: `change` gets the object (taken out of the
// lists for the time of the change, so it may change its cell and keys; it must call UpdateVars and
// UpdateKey itself where that is needed). Nothing changed leaves no entry.
void ChangeObject(TScenarioDocument& document, const std::string& name, TIniObject* object,
                  const std::function<void(TIniObject&)>& change);

// Puts a new object in at `cell`, taking out the object whose kind is among `bits` anchored there
// (and, for infantry, at sub-position `sub`): the placement the pointer, the property dialogs and
// paste use. The scenario owns the object from then on.
void PlaceReplacing(TScenarioDocument& document, const std::string& name, TMapObject* object, int32_t cell,
                    int32_t sub, int32_t bits);

// Renumbers the base entries 0, 1, 2, ... in the order of their numbers (re-sorting the lists) and
// returns their count.
int32_t UpdateBase(TScenarioDocument& document, const std::string& name);

// Replaces an object of the scenario by an edited copy of it, put in with PlaceReplacing at the
// copy's cell (and sub-position) with the object's own kind. Nothing (no entry) when the copy is the
// same as the object (SameObject).
void ReplaceObject(TScenarioDocument& document, const std::string& name, TMapObject* original,
                   std::unique_ptr<TMapObject> edited);

// The base entry dialog's write-back: the entry gets the edited copy's type and cell and takes place
// `priority` in the base plan, the entries from that place on moving down by one. Nothing (no entry)
// when the copy is the same as the entry and the priority is its number already.
void EditBaseEntry(TScenarioDocument& document, const std::string& name, TMapObject* entry,
                   std::unique_ptr<TMapObject> edited, int32_t priority);

}  // namespace edits
