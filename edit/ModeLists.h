#pragma once
// The editing modes and what the side panel's object lists hold in each, without a window.

#include <cstdint>
#include <string>
#include <vector>

class TGrData;
class TRawImage;
class TScenario;

// The editing modes; the number is also the tag of the menu items that select one, and the lists
// and pages follow from it (ModeList, ModePage), so a mode travels as its number.
namespace TEditMode {
enum Mode : int {
  Templates = 1,
  Overlay = 2,
  Smudge = 3,
  Terrain = 4,
  Base = 5,
  Structures = 6,
  Units = 7,
  Ships = 8,
  Infantry = 9,
  Waypoints = 10,
  CellTriggers = 11,
  None = 12,
  // Selecting map objects: the pointer draws boxes and picks objects into the selection.
  Select = 13,
};
}  // namespace TEditMode

// The theater with no smudges: the smudge mode turns into the template mode there.
constexpr int32_t TheaterWithoutSmudges = 2;

// The list (1..10) and the page of the object list area (0..10) of a mode; modes 5 and 6 share one.
int ModeList(int mode);
int ModePage(int mode);
// The kind bit a mode places and picks (0 for templates and none).
int32_t ModeKind(int mode);
// The title of the Mode menu while in that mode ("&Mode (template)" ...).
std::string ModeMenuTitle(int mode);

// The entries of object list 1..8: template, overlay, smudge and terrain IDs and structure names that
// the cache's current theater has (lists 1..5), and the names of every unit, ship and infantry type.
std::vector<std::string> ObjectListEntries(int list, const TGrData& cache);
// GetName of every waypoint object in object order: the names a placement finds its waypoint by.
std::vector<std::string> WaypointListEntries(const TScenario& scenario);
// The waypoint list as it shows: every waypoint object in object order, its number, and its line:
// the number and the cell "(column, row)", or the number alone for a waypoint not on the map.
struct TWaypointListItem {
  int32_t Number = -1;
  std::string Text;
};
std::vector<TWaypointListItem> WaypointListItems(const TScenario& scenario);
// The cell-trigger list: the names of the triggers whose first or second event is "Entered by..."
// or "Zone Entry by...", in object order.
std::vector<std::string> CellTriggerListEntries(const TScenario& scenario);

// The catalogue index of a list entry in a mode 1..9, -1 when the text is not a type of that mode.
int32_t TypeOfEntry(int mode, const std::string& text);

// The ID behind an entry of a list that shows display names (structures, units, ships, infantry:
// lists 5..8); empty for the other lists, whose entries are their IDs, and for unknown entries.
std::string ListEntryID(int list, const std::string& entry);
// What a list entry's tooltip says: the entry, and for lists of display names its ID in brackets.
std::string ListEntryHint(int list, const std::string& entry);
// Whether an entry of list 1..10 passes the side panel's filter: the filter's text occurs in the entry
// or in its ID, case ignored; blanks around the filter do not count and an empty filter passes all.
bool ListEntryMatches(int list, const std::string& entry, const std::string& filter);

// The preview picture of a type in a mode 1..9 (144 x 192, or 144 x 192 doubled from 72 x 96):
// false, with the picture unchanged, when there is nothing to show (type -1, or the mode shows none).
// A picture that has no image in the cache shows as the plain background.
constexpr int32_t PreviewWidth = 144;
constexpr int32_t PreviewHeight = 192;
bool ComposePreview(const TGrData& cache, int mode, int32_t type, TRawImage& picture);
