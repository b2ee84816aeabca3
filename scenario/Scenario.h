#pragma once
// The open scenario: the INI document it was read from, its terrain grids, the map rectangle, the
// theater and player. The editor's view of it (scroll position, highlights, block, radar picture) is
// kept beside it (scenario/ScenarioView.h).
//
// GetIni turns INI text into the model and PutIni turns the model back into text; Save writes that
// text to disk. Every section of the file stays in the document in file order; the model takes over
// only what it edits, and everything else is written back untouched.
//
// The model takes over [Basic] Name, the [Map] rectangle and theater, [Base] Player and Count, the
// overlays of [OverlayPack] and the eleven object sections (SMUDGE, TERRAIN, Base, STRUCTURES, UNITS,
// SHIPS, INFANTRY, Waypoints, CellTriggers, Trigs, TeamTypes): loading builds one object per record
// (a bad record is reported, kept as a comment line of its section and left out) and empties those
// sections in place; saving numbers the objects, resolves the AI references by name and refills them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Object.h"
#include "core/TextUtil.h"
#include "ini/Ini.h"
#include "scenario/IniCollection.h"
#include "scenario/MapObject.h"

// The map: 128 x 128 cells, cell number y * 128 + x; a cell is 24 x 24 map pixels.
constexpr int32_t ScenarioMapSize = 128;
constexpr int32_t ScenarioCellCount = ScenarioMapSize * ScenarioMapSize;
// CellPixels: scenario/MapObject.h.

// Capacities of the scenario's short strings.
constexpr size_t ScenarioFileNameMax = 20;
constexpr size_t ScenarioNameMax = 80;
constexpr size_t ScenarioTitleMax = 100;

// Initial capacity and growth step of the object lists.
constexpr int32_t ScenarioObjectsLimit = 1000;
constexpr int32_t ScenarioObjectsDelta = 300;

// The number of waypoints a scenario always has, placed or not.
constexpr int32_t ScenarioWaypointCount = 100;

class TScenario : public TObject {
public:
  // The plain construction: every field at its initial value; `fileName` trimmed of blanks at both
  // ends and cut to 20 characters.
  explicit TScenario(const std::string& fileName);
  TScenario(const TScenario&) = delete;
  TScenario& operator=(const TScenario&) = delete;

  // How loading orders objects of equal rank (equal SortKey), such as soldiers sharing a cell or
  // the triggers, for saving:
  //   Resorted   as saving always has: a file loaded and saved unchanged gives the same text as ever
  //              (objects of equal rank may trade places, and numbers with them);
  //   AsWritten  as the text has them, numbered objects by their numbers: a text that saving wrote,
  //              loaded so, is written back the same (text mode applies its text so).
  enum class TObjectOrder { Resorted, AsWritten };

  // Loads the model from INI text (any length). Messages go to the message sink.
  void GetIni(const char* text, size_t length, TObjectOrder order = TObjectOrder::Resorted);
  void GetIni(const std::string& text, TObjectOrder order = TObjectOrder::Resorted) {
    GetIni(text.data(), text.size(), order);
  }
  // Stores the model into the document and returns the document's text. May be repeated. Objects
  // are written by SortKey, equal ones by WriteOrder, then in list order; the structures, vehicles,
  // soldiers and ships are numbered in list order, triggers and team types in writing order. The
  // object lists keep their order, so that an edit changes the text only in the records it made,
  // moved or removed (and the numbers after them).
  std::string PutIni();
  // Writes PutIni's text to directory + FileName (directory empty, or ending in PathSeparator).
  // The file it replaces is never destroyed: on failure it is left as it was and false returned.
  // Refuses a FileName that is not a plain file name (empty, ".", "..", or holding a separator).
  // Shows no message.
  bool Save(const std::string& directory);
  // Writes `text` as Save writes PutIni's text (same checks, same safe replacement).
  bool SaveText(const std::string& directory, const std::string& text) const;
  // FileName := newName cut to 20, Title rebuilt.
  void Rename(const std::string& newName);
  // Rename(newName), then Save(directory).
  bool SaveAs(const std::string& directory, const std::string& newName);

  // Result of opening: 0 ok, 1 source not available, 2 entry not found in the archive, 4 read error.
  int32_t Status = 0;
  std::string FileName;
  std::string ScenarioName;
  // FileName + " \"" + ScenarioName + "\"", built at load.
  std::string Title;
  TIni Ini;
  // Terrain template and template icon of every cell.
  std::array<uint16_t, ScenarioCellCount> Templates{};
  std::array<uint8_t, ScenarioCellCount> Icons{};
  // Every scenario object, owned, in drawing order; and the same objects by cell, not owned.
  TIniCollection Objects{ScenarioObjectsLimit, ScenarioObjectsDelta};
  TSearchCollection Search{ScenarioObjectsLimit, ScenarioObjectsDelta};
  // The playable rectangle: top-left cell and size in cells.
  int32_t MapX = 1;
  int32_t MapY = 1;
  int32_t MapWidth = 126;
  int32_t MapHeight = 126;
  // Theater index into TheaterTypes.
  int32_t Theater = 0;
  // [Base] Player as an index into HouseNames.
  int32_t Player = 0;
  // Counts the changes a radar picture shows (RadarChanged); a picture drawn at another count is
  // out of date.
  uint64_t RadarRevision = 0;
  // The walls' connection bits are to be recomputed (UpdateFences).
  bool FencesDirty = true;

  // The ground, the rectangle or an object changed: radar pictures drawn before are out of date.
  void RadarChanged() { ++RadarRevision; }

  // The object list.
  // The first object after position `index` whose Kind shares a bit with `mask`, index set to its
  // position; null (index unchanged) when there is none. Start with index -1.
  TIniObject* NextObject(int32_t mask, int32_t& index) const;
  // Sorted insert into Search, then Objects; the scenario owns the object from then on. An object the
  // lists cannot take (they are full) is released.
  void InsertObject(TIniObject* object);
  // Takes the object out of both lists without releasing it (it then belongs to the caller). Null, or
  // an object that is not in the lists, is ignored.
  void ExcludeObject(TIniObject* object);
  // ExcludeObject, then releases the object and sets the caller's pointer to null. An object that
  // is not in the lists is left alone (and the pointer too).
  void DestroyObject(TIniObject*& object);
  // Re-sorts both lists after objects changed their keys (cell, type, spans).
  void Reorder();
  // Renumbers the base entries 0, 1, 2, ... in the order of their current numbers (equal numbers in
  // list order) and returns their count. The lists keep their order.
  int32_t UpdateBase();
  // Recomputes the connection bits of every wall (when FencesDirty), then clears FencesDirty.
  void UpdateFences();
  // Number -> name among the triggers / team types: -1 gives the empty name and true; the first in
  // Objects order with that number gives its name cut to `capacity` and true; none: empty and false.
  bool FindTriggerName(int32_t number, std::string& name, size_t capacity = ObjectNameMax) const;
  bool FindTeamName(int32_t number, std::string& name, size_t capacity = ObjectNameMax) const;
  // Name -> number (ASCII case ignored): the empty name gives -1 and true; the first match in Objects
  // order gives its number and true; none: -1 and false.
  bool FindTriggerNum(const std::string& name, int32_t& number) const;
  bool FindTeamNum(const std::string& name, int32_t& number) const;

private:
  void LoadOverlays();
  // Each object gets its record's place in reading order as WriteOrder; the structures, vehicles,
  // soldiers and ships also their record's number in `numbers` (when it is one).
  void LoadObjects(std::unordered_map<const TIniObject*, int32_t>& numbers);
  // The order saving has always given to a file's objects: Objects re-sorted by base number and
  // then by SortKey, each with an unstable sort (the loaded list after it), and WriteOrder the
  // place each object takes in the list after sorting both ways once more, as saving once did.
  void ResortLoaded();
  // Objects by SortKey, equal ones by their record's number (numbered kinds) or place in the text.
  void KeepWrittenOrder(const std::unordered_map<const TIniObject*, int32_t>& numbers);
  // Every object in the order saving writes them.
  std::vector<TIniObject*> WritingOrder() const;
  // Inserts the objects loaded from a file (sections[i] names the section objects[i] came from) as
  // InsertObject on each in turn would; an object past the lists' ceiling is released with a
  // message naming its section. Empties `objects`.
  void InsertLoaded(std::vector<TObject*>& objects, const std::vector<const char*>& sections);
  void ResolveReferencesByNumber();
  void SaveOverlays();
  void NumberHouseObjects();
  void NumberAiObjects(const std::vector<TIniObject*>& order);
  void ResolveReferencesByName(const std::vector<TIniObject*>& order);
  void StoreObjects(const std::vector<TIniObject*>& order);
  void WriteBaseCount(int32_t count);
  void ForgetObjectSections();

  void LoadDocument(const char* text, size_t length);
  void ReadScenarioName();
  void ReadMapRectangle();
  void ReadTheater();
  void ReadPlayer();
  void StoreWaypointDefaults();
  void RemoveDigest();
  void MarkDirty();

  void WriteScenarioName();
  void WriteMapRectangle();
  void WriteTheater();
  void WritePlayer();

  void BuildTitle();
};

// The message for a line that loading cuts to 255 characters, naming its section and record.
std::string LongLineMessage(const TIni::TLongLine& cut);

// The messages loading `text` would give for lines it cuts to 255 characters, in reading order; the
// text mode says them before it applies a text.
std::vector<std::string> LongLineMessages(const std::string& text);
