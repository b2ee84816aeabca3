/*
 * Maps editor modes to list numbers, pages, object kinds and menu titles. It fills each mode's
 * list of types from the catalogues and the graphics cache, lists waypoints and cell-trigger
 * triggers, and filters entries by text. It also draws a type's preview picture. Modes Base and
 * Structures share list 5, so every mode above Base has a list number one lower than its mode
 * number. ListEntryID relies on that when it turns a list back into a mode.
 */
#include "edit/ModeLists.h"

#include "catalogue/MapObjectTypes.h"
#include "graphics/GrData.h"
#include "graphics/ImageUtils.h"
#include "graphics/RawImage.h"
#include "core/TextUtil.h"
#include "scenario/MapObjects.h"
#include "scenario/Scenario.h"
#include "scenario/Trigger.h"

namespace {

// How many rows of each type catalogue ObjectListEntries walks.
constexpr int TemplateRows = 401, OverlayRows = 25, SmudgeRows = 15, TerrainRows = 35, BuildingRows = 87;
constexpr int UnitRows = 22, VesselRows = 7, InfantryRows = 26;
// Trigger events that a cell trigger fires: "Entered by..." and "Zone Entry by...".
constexpr int32_t EventEnteredBy = 1, EventZoneEntry = 24;
// Value positions of a trigger's two events, read by CellTriggerListEntries.
constexpr int32_t Event1Pos = 5, Event2Pos = 8;
// The colour index the whole preview is filled with before drawing.
constexpr uint8_t PreviewBackground = 14;

}  // namespace

int ModeList(int mode) {
  if (mode < TEditMode::Templates || mode > TEditMode::CellTriggers) return 0;
  // Templates (1) gives list 1, Base (5) and Structures (6) both give 5, and CellTriggers (11)
  // gives 10; modes outside that range give 0.
  return mode <= TEditMode::Base ? mode : mode - 1;
}

int ModePage(int mode) {
  const int list = ModeList(mode);
  // List 1 is page 0, so CellTriggers lands on page 9, and every mode without a list lands on page
  // 10.
  return list == 0 ? 10 : list - 1;
}

int32_t ModeKind(int mode) {
  // Indexed by mode number. Templates and the last mode have no object kind and give 0.
  static const int32_t kinds[] = {0, 0, TObjectKind::Overlay, TObjectKind::Smudge, TObjectKind::Terrain,
                                  TObjectKind::Base, TObjectKind::Building, TObjectKind::Unit, TObjectKind::Vessel,
                                  TObjectKind::Infantry, TObjectKind::WayPoint, TObjectKind::CellTrigger, 0};
  return mode >= 1 && mode <= TEditMode::None ? kinds[mode] : 0;
}

std::string ModeMenuTitle(int mode) {
  static const char* const titles[] = {"&Mode",
                                       "&Mode (template)",
                                       "&Mode (overlay)",
                                       "&Mode (smudge)",
                                       "&Mode (terrain)",
                                       "&Mode (base)",
                                       "&Mode (structures)",
                                       "&Mode (units)",
                                       "&Mode (ships)",
                                       "&Mode (infantry)",
                                       "&Mode (waypoints)",
                                       "&Mode (celltriggers)",
                                       "&Mode",
                                       "&Mode (select)"};
  // Modes outside 1..Select get the plain "&Mode" title.
  return mode >= 1 && mode <= TEditMode::Select ? titles[mode] : titles[0];
}

// Template, overlay, smudge, terrain and building lists show only the types the cache has. The
// unit, ship and infantry lists take every row. The first four lists show IDs and the rest show
// names.
std::vector<std::string> ObjectListEntries(int list, const TGrData& cache) {
  std::vector<std::string> out;
  switch (list) {
    case 1:
      for (int t = 0; t < TemplateRows; ++t)
        if (cache.TemplateExists(t)) out.push_back(TemplateTypes.ID(t));
      break;
    case 2:
      for (int t = 0; t < OverlayRows; ++t)
        if (cache.OverlayExists(t)) out.push_back(OverlayTypes.ID(t));
      break;
    case 3:
      for (int t = 0; t < SmudgeRows; ++t)
        if (cache.SmudgeExists(t)) out.push_back(SmudgeTypes.ID(t));
      break;
    case 4:
      for (int t = 0; t < TerrainRows; ++t)
        if (cache.TerrainExists(t)) out.push_back(TerrainTypes.ID(t));
      break;
    case 5:
      for (int t = 0; t < BuildingRows; ++t)
        if (cache.BuildingExists(t)) out.push_back(BuildingTypes.Name(t));
      break;
    case 6:
      for (int t = 0; t < UnitRows; ++t) out.push_back(UnitTypes.Name(t));
      break;
    case 7:
      for (int t = 0; t < VesselRows; ++t) out.push_back(VesselTypes.Name(t));
      break;
    case 8:
      for (int t = 0; t < InfantryRows; ++t) out.push_back(InfantryTypes.Name(t));
      break;
    default:
      break;
  }
  return out;
}

std::vector<std::string> WaypointListEntries(const TScenario& scenario) {
  std::vector<std::string> out;
  // NextObject starts from index -1, moves i along, and ends the loop by returning null.
  int32_t i = -1;
  while (const TIniObject* o = scenario.NextObject(TObjectKind::WayPoint, i)) out.push_back(o->GetName());
  return out;
}

std::vector<TWaypointListItem> WaypointListItems(const TScenario& scenario) {
  std::vector<TWaypointListItem> out;
  int32_t i = -1;
  while (const TIniObject* o = scenario.NextObject(TObjectKind::WayPoint, i)) {
    const auto* w = static_cast<const TWayPoint*>(o);
    // A waypoint whose Cell is -1 is shown as its number padded on the left to two characters,
    // instead of its name.
    out.push_back({w->Type, w->Cell == -1 ? PadLeft(IntText(w->Type), 2) : w->GetName()});
  }
  return out;
}

std::vector<std::string> CellTriggerListEntries(const TScenario& scenario) {
  std::vector<std::string> out;
  int32_t i = -1;
  while (const TIniObject* o = scenario.NextObject(TObjectKind::Trigger, i)) {
    const auto* t = static_cast<const TTrigger*>(o);
    auto fires = [](int32_t e) { return e == EventEnteredBy || e == EventZoneEntry; };
    // A trigger is listed when either of its two events is "Entered by..." or "Zone Entry by...".
    if (fires(t->Value(Event1Pos)) || fires(t->Value(Event2Pos))) out.push_back(t->Name);
  }
  return out;
}

int32_t TypeOfEntry(int mode, const std::string& text) {
  switch (mode) {
    case TEditMode::Templates: return TemplateTypes.IndexByID(text);
    case TEditMode::Overlay: return OverlayTypes.IndexByID(text);
    case TEditMode::Smudge: return SmudgeTypes.IndexByID(text);
    case TEditMode::Terrain: return TerrainTypes.IndexByID(text);
    case TEditMode::Base:
    case TEditMode::Structures: return BuildingTypes.IndexByName(text);
    case TEditMode::Units: return UnitTypes.IndexByName(text);
    case TEditMode::Ships: return VesselTypes.IndexByName(text);
    case TEditMode::Infantry: return InfantryTypes.IndexByName(text);
    default: return -1;
  }
}

std::string ListEntryID(int list, const std::string& entry) {
  // Lists 5..8 are those of modes 6..9 (structures, units, ships, infantry).
  if (list < 5 || list > 8) return {};
  // list + 1 gives back the mode, so list 5 looks the entry up as Structures.
  const int32_t t = TypeOfEntry(list + 1, entry);
  if (t < 0) return {};
  switch (list) {
    case 5: return BuildingTypes.ID(t);
    case 6: return UnitTypes.ID(t);
    case 7: return VesselTypes.ID(t);
    default: return InfantryTypes.ID(t);
  }
}

std::string ListEntryHint(int list, const std::string& entry) {
  const std::string id = ListEntryID(list, entry);
  // An entry with an ID becomes "name (ID)"; entries without one are shown as they are.
  return id.empty() ? entry : entry + " (" + id + ")";
}

bool ListEntryMatches(int list, const std::string& entry, const std::string& filter) {
  const size_t first = filter.find_first_not_of(' ');
  if (first == std::string::npos) return true;
  // The filter is trimmed of spaces and upper-cased, so " tank " looks for "TANK" in the
  // upper-cased entry and its ID. A filter of only spaces matches every entry.
  const std::string wanted = UpperCase(filter.substr(first, filter.find_last_not_of(' ') - first + 1));
  return UpperCase(entry).find(wanted) != std::string::npos ||
         UpperCase(ListEntryID(list, entry)).find(wanted) != std::string::npos;
}

bool ComposePreview(const TGrData& cache, int mode, int32_t type, TRawImage& picture) {
  // False only for a bad type or mode, or a picture too small to hold the preview. Once the
  // background is filled, the result is true even if nothing could be drawn on it.
  if (type < 0 || mode < TEditMode::Templates || mode > TEditMode::Infantry) return false;
  if (picture.Capacity() < PreviewWidth * PreviewHeight) return false;
  picture.SetSize(PreviewWidth, PreviewHeight);
  picture.Fill(PreviewBackground);

  if (mode == TEditMode::Templates) {
    int32_t w = 0, h = 0;
    const uint8_t* map = nullptr;
    if (!cache.GetTemplateInfo(type, w, h, map)) return true;
    // The template's cells are centred: the room left after w cells across and h cells down is
    // split evenly on both sides.
    const int32_t ox = (PreviewWidth - CellPixels * w) / 2, oy = (PreviewHeight - CellPixels * h) / 2;
    TRawImage tile(CellPixels, CellPixels);
    for (int32_t r = 0; r < h; ++r)
      for (int32_t c = 0; c < w; ++c)
        if (cache.GetTemplatePart(type, c, r, tile)) CopyOpaque(CellPixels * c + ox, CellPixels * r + oy, &tile, picture);
    return true;
  }

  const TRawImage* source = nullptr;
  // Units, ships and infantry are drawn into this buffer. The other kinds return an image the
  // cache already holds.
  TRawImage work(200, 200);
  switch (mode) {
    case TEditMode::Overlay: source = cache.GetOverlay(type); break;
    case TEditMode::Smudge: source = cache.GetSmudge(type); break;
    case TEditMode::Terrain: source = cache.GetTerrain(type); break;
    case TEditMode::Base:
    case TEditMode::Structures: source = cache.GetBuildingRaw(type); break;
    case TEditMode::Units:
      if (cache.GetUnit(type, 0, work, 0)) source = &work;
      break;
    case TEditMode::Ships:
      if (cache.GetVessel(type, 0, work, 0)) source = &work;
      break;
    case TEditMode::Infantry:
      if (cache.GetInfantry(type, 0, work, 0)) source = &work;
      break;
    default: break;
  }
  if (!source) return true;
  // Small images (no wider than half the preview plus 4) are drawn into a half-size picture and
  // then doubled by Magnify2x. Terrain is never magnified.
  const bool magnify = mode != TEditMode::Terrain && source->Width() <= PreviewWidth / 2 + 4;
  if (magnify) picture.SetSize(PreviewWidth / 2, PreviewHeight / 2);
  // The source is centred in the picture at its current size.
  CopyTransparent((picture.Width() - source->Width()) / 2, (picture.Height() - source->Height()) / 2, source, picture);
  if (magnify) Magnify2x(picture);
  return true;
}
