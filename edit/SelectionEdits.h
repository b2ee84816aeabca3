#pragma once
// The named operations on a document's selection (edit/Selection.h): delete, move (by keys or by a
// drag), copy, cut and paste, the fields many objects share (mass edit) and replacing the type. Each
// is one undoable entry whose undo gives back the exact text and object order the scenario had, and
// whose redo gives back the text and order after it; the selection follows (see TSelection).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/TextUtil.h"

class TMapObject;
class TScenario;
class TScenarioDocument;

namespace selection {

// Entry names, as the Edit menu shows them.
extern const char* const DeleteStepName;   // "Delete selection"
extern const char* const MoveStepName;     // "Move selection"
extern const char* const CutStepName;      // "Cut selection"
extern const char* const PasteStepName;    // "Paste selection"
extern const char* const EditStepName;     // "Edit selection"
extern const char* const ReplaceStepName;  // "Replace type"

// --- delete

// Takes the selected objects out of the scenario; selected waypoints are unplaced (cell -1), as the
// pointer deletes them. The selection ends empty. Nothing selected leaves no entry.
void Delete(TScenarioDocument& document);

// --- move

// The offset (dx, dy) limited so that every object keeps its footprint on the map (columns and rows
// 0..127; an object that already reaches beyond the map may not move further out), keeping the
// objects' relative positions.
TPoint LimitOffset(const std::vector<TMapObject*>& objects, int32_t dx, int32_t dy);

// Moves the selected objects by (dx, dy) cells, limited by LimitOffset, as one entry "Move
// selection" (an arrow key moves by one cell). As with a move by the right button, an object of the
// same kind anchored where a moved object lands (infantry: at its sub-position too) is deleted,
// unless it is selected itself and so moves along; waypoints displace nothing. Returns the offset
// applied ((0, 0): nothing changed, no entry).
TPoint Move(TScenarioDocument& document, int32_t dx, int32_t dy);

// A move of the selection with the pointer: Begin at the press opens the entry, To shows the
// selection moved by an offset from where it was at the press (objects passed over come back, only
// those under the final place are deleted), End closes the entry at the release (no entry when the
// selection ends where it began) and Cancel takes the move back. The drag ends when it is destroyed.
class TSelectionDrag {
public:
  TSelectionDrag() = default;
  ~TSelectionDrag();
  TSelectionDrag(const TSelectionDrag&) = delete;
  TSelectionDrag& operator=(const TSelectionDrag&) = delete;

  // False (nothing begins) when the selection is empty or a transaction is open already.
  bool Begin(TScenarioDocument& document);
  // The offset applied (limited as LimitOffset does).
  TPoint To(int32_t dx, int32_t dy);
  void End();
  void Cancel();
  // Lets go of the document without touching it (it is being released with its open entry).
  void Forget() { document_ = nullptr; }
  bool Active() const { return document_ != nullptr; }

private:
  TScenarioDocument* document_ = nullptr;
  TPoint offset_{0, 0};
};

// --- copy, cut and paste

// The window's buffer of copied objects: complete copies, their columns and rows relative to the
// top-left of the copied objects (the least column and row among them).
struct TObjectClip {
  TObjectClip();
  ~TObjectClip();
  TObjectClip(const TObjectClip&) = delete;
  TObjectClip& operator=(const TObjectClip&) = delete;
  bool Valid = false;
  int32_t Theater = 0;
  uint64_t Source = 0;      // TSelection::Serial of the scenario copied from
  TPoint Extent{0, 0};     // the greatest relative column and row any footprint reaches
  std::vector<std::unique_ptr<TMapObject>> Objects;
};

// Copies the selected objects into the clip (an empty selection leaves the clip as it was).
void Copy(const TScenarioDocument& document, TObjectClip& clip);
// Copy, then Delete as one entry "Cut selection".
void Cut(TScenarioDocument& document, TObjectClip& clip);
// The clip holds objects and the theaters agree as for a block paste (theater 2 only with itself).
bool CanPaste(const TScenarioDocument& document, const TObjectClip& clip);
// Pastes the clip with its top-left at column x, row y, moved as little as needed to keep every
// footprint on the map; each object replaces the object of its kind anchored at its cell (infantry:
// and sub-position). Into the scenario it was copied from, objects keep every property, cell
// triggers come along and a waypoint is placed when it is unplaced there (after a cut); into
// another scenario the block paste's rules hold: triggers become "None", waypoints and cell triggers
// stay behind. Pasted base entries go to the end of the base plan in their copied order. The
// pasted objects become the selection. One entry "Paste selection"; returns the number pasted.
int32_t Paste(TScenarioDocument& document, const TObjectClip& clip, int32_t x, int32_t y);

// --- mass edit

// What the property dialog shows on opening a selection: for every field whether any selected
// object has it, and its value when all those objects agree (Several when they do not).
template <typename T>
struct TSharedField {
  bool Applies = false;
  bool Several = false;
  T Value{};
};
// The text a field shows when its values differ.
extern const char* const SeveralText;  // "(several)"

// The fields by kind: structures house, strength, facing, trigger, sellable, rebuild; units, ships
// and infantry house, strength, facing, mission, trigger; cell triggers their trigger.
struct TSharedFields {
  TSharedField<int32_t> House, Strength, Facing, Mission, Sellable, Rebuild;
  TSharedField<std::string> Trigger;
};
TSharedFields SharedFields(const TScenarioDocument& document);

// The fields the user changed in the dialog; the others stay as each object has them.
struct TFieldChanges {
  std::optional<int32_t> House;     // 0..19 (HouseNames)
  std::optional<int32_t> Strength;  // 1..256
  std::optional<int32_t> Facing;    // 0..255
  std::optional<int32_t> Mission;   // MissionNames index
  std::optional<int32_t> Sellable;  // 0 or 1
  std::optional<int32_t> Rebuild;   // 0 or 1
  std::optional<std::string> Trigger;  // at most 20 characters are kept; empty means "None"
};
// Every given value within its range.
bool ValidChanges(const TFieldChanges& changes);

// Writes the changed fields into every selected object that has them, as one entry "Edit selection"
// (cell triggers take a trigger other than "None"; they are never left without one). Invalid changes
// change nothing. Returns the number of objects that changed.
int32_t MassEdit(TScenarioDocument& document, const TFieldChanges& changes);

// --- replace type

// The number of types of a map object kind (0 for kinds without types: waypoints, cell triggers).
int32_t TypeCount(int32_t kind);

struct TReplaceResult {
  int32_t Replaced = 0;
  int32_t Refused = 0;  // their new footprint would leave the map or overlap another structure
};
// Gives every selected object of `kind` the type `type` (an index into the kind's table), as one
// entry "Replace type". An object whose footprint with the new type would reach beyond the map, or a
// structure whose new footprint would overlap another structure, keeps its type and is counted as
// refused. A type outside the kind's table changes nothing.
TReplaceResult ReplaceType(TScenarioDocument& document, int32_t kind, int32_t type);

}  // namespace selection
