/*
 * Builds the picture tables that map drawing uses, in the constructor. Structures, overlays,
 * vehicles, ships, infantry and walls are decoded from the main archive. Gaps are then filled from
 * the hires and expansion archives, and placeholders stand in where the expansion's types still
 * have no picture. Turret and superstructure frames are drawn keyed onto hull pictures once the
 * hulls are loaded. Each theater gets its own TTheater, and SetTheater picks the current one (Th).
 * The overlay and building getters prefer that theater's own picture and fall back to the shared
 * tables. Remapped copies go into caller-provided images, and bibs are composed in a scratch image
 * kept between calls.
 */
#include "graphics/GrData.h"

#include <vector>

#include "catalogue/MapObjectTypes.h"
#include "core/Messages.h"
#include "graphics/ArchiveSprite.h"
#include "graphics/GameData.h"
#include "graphics/HouseColours.h"
#include "graphics/ImageUtils.h"
#include "graphics/SpriteFile.h"
#include "graphics/TextDrawing.h"

namespace {

// One map cell in pixels: a bib adds one cell row of this height, and the bib smudge is chosen by
// the picture's width in whole cells.
constexpr int CellPixels = 24;
constexpr uint8_t LabelColour = 15;       // white: FAKE and placeholder labels
constexpr uint8_t PlaceholderFirst = 82;  // colour of a placeholder's top line; line i is 82 + i
// Rows of a placeholder bar; row i takes colour PlaceholderFirst + i, so the seven rows run from
// 82 to 88.
constexpr int PlaceholderHeight = 7;

// Catalogue rows the construction refers to.
namespace Row {
// BuildingTypes
constexpr int WEAP = 2, DOME = 6, FACT = 11, SYRD = 27, SPEN = 28;
// The fake structures' rows, each paired with its real counterpart in Fakes.
constexpr int WEAF = 32, FACF = 33, SYRF = 34, SPEF = 35, DOMF = 36;
// Building rows 84 to 86 can be filled from the expansion archive when the main archive gives no
// picture for them.
constexpr int QUEE = 84, LAR2 = 86;
// UnitTypes
constexpr int TNK4 = 0, TNK3 = 1, TNK2 = 2, TNK1 = 3, MRJ = 9, MGG = 10, TRUK = 13;
// Vehicle rows 14 to 21 lie past TRUK (13), so the main archive loop never reads them; they come
// only from the expansion archive or a placeholder.
constexpr int ANT1 = 14, ANT3 = 16, CTNK = 17, TTNK = 18, STNK = 21;
// VesselTypes
constexpr int DD = 1, CA = 2, LST = 3, PT = 4, MSUB = 5, CARR = 6;
// InfantryTypes
constexpr int C2 = 12, C3 = 13, C10 = 20, SHOK = 24, MECH = 25;
}  // namespace Row

// The War Factory's extra picture, drawn keyed over its frame 0.
constexpr const char* WarFactoryOverlay = "WEAP2.SHP";
// Fake structures and the structures they copy.
constexpr int Fakes[][2] = {{Row::WEAF, Row::WEAP},
                            {Row::FACF, Row::FACT},
                            {Row::SYRF, Row::SYRD},
                            {Row::SPEF, Row::SPEN},
                            {Row::DOMF, Row::DOME}};
// The wall types: overlay rows in wall-group order.
constexpr int WallOverlays[TGrData::FenceCount] = {0, 1, 2, 3, 4, 23};

// Turret and superstructure tables: for direction picture d, the frame of the turret sprite and where
// it is drawn onto the hull.
struct TTurretRow {
  // The offsets are applied to the hull picture, and the dish tables use negative values.
  int Frame, X, Y;
};
using TTurretTable = std::array<TTurretRow, TGrData::Directions>;

// The turret frame is 32 plus the hull frame of VehicleFrame, e.g. d = 1: hull 28, turret 60.
constexpr TTurretTable TankTurret = {{{32, 0, 0}, {60, 0, 0}, {56, 0, 0}, {52, 0, 0},
                                      {48, 0, 0}, {44, 0, 0}, {40, 0, 0}, {36, 0, 0}}};
// The same pattern offset to 38, e.g. d = 1 takes frame 38 + 28 = 66.
constexpr TTurretTable PhaseTurret = {{{38, 0, 0}, {66, 0, 0}, {62, 0, 0}, {58, 0, 0},
                                       {54, 0, 0}, {50, 0, 0}, {46, 0, 0}, {42, 0, 0}}};
constexpr TTurretTable JammerDish = {{{32, 1, -2}, {60, -3, -3}, {56, -4, -4}, {52, -2, -7},
                                      {48, 1, -7}, {44, 3, -7}, {40, 5, -4}, {36, 3, -3}}};
// The frames repeat after four directions while the offsets differ, so d and d + 4 share a dish
// frame (d = 0 and d = 4 both use 36).
constexpr TTurretTable GapDish = {{{36, -1, 0}, {34, -5, -1}, {32, -7, -3}, {39, -6, -6},
                                   {36, -1, -7}, {34, 4, -6}, {32, 4, -2}, {39, 3, -1}}};
// Ship turrets use (32 − 4·d) mod 32 frames while the hull uses 16 frames, e.g. d = 2: turret 24,
// hull 12.
constexpr TTurretTable DestroyerTurret = {{{0, 24, 21}, {28, 23, 19}, {24, 23, 18}, {20, 24, 17},
                                           {16, 24, 18}, {12, 24, 18}, {8, 25, 18}, {4, 25, 18}}};
constexpr TTurretTable CruiserFront = {{{0, 27, 17}, {28, 39, 21}, {24, 45, 28}, {20, 38, 34},
                                        {16, 26, 37}, {12, 14, 34}, {8, 8, 28}, {4, 15, 20}}};
// CruiserBack is drawn after CruiserFront on the same hull, so where the two overlap the back
// turret ends up on top.
constexpr TTurretTable CruiserBack = {{{0, 27, 43}, {28, 9, 38}, {24, 3, 28}, {20, 11, 18},
                                       {16, 26, 14}, {12, 43, 18}, {8, 50, 28}, {4, 45, 37}}};
constexpr TTurretTable GunBoatTurret = {{{0, 16, 10}, {28, 24, 12}, {24, 25, 17}, {20, 24, 21},
                                         {16, 15, 24}, {12, 6, 22}, {8, 3, 17}, {4, 6, 12}}};

// Frame of direction picture d: the pictures step backwards through the sprite's frames.
int VehicleFrame(int row, int d) {
  // The ants' sprites have eight direction frames, e.g. d = 1 gives frame 7.
  if (row >= Row::ANT1 && row <= Row::ANT3) return (8 - d) % 8;
  // Other vehicles have 32 frames, four per direction: d = 0 gives 0, d = 1 gives 28, d = 7 gives
  // 4. The % 32 turns d = 0 from 32 into 0.
  return (32 - 4 * d) % 32;
}
int VesselFrame(int row, int d) {
  // LST and CARR show frame 0 in every direction.
  if (row == Row::LST || row == Row::CARR) return 0;
  // Sixteen frames, two per direction, e.g. d = 3 gives 10.
  return (16 - 2 * d) % 16;
}
// Eight frames, one per direction, in the same backward order as the ants.
int InfantryFrame(int, int d) { return (8 - d) % 8; }

// Only ASCII letters change; the turret sprites are looked up by lower-case names such as "mrj".
std::string LowerCase(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// The eight direction pictures of sprite `id`.SHP from the archive; false when the file is missing
// (the pictures are left as they are then).
bool LoadDirections(TMixFile* mix, const std::string& id, int row, int (*frameOf)(int, int),
                    TGrData::TDirectionPictures& pictures) {
  std::vector<uint8_t> file;
  // A missing file returns before touching the pictures, which lets callers try another archive
  // and test the result with Absent.
  if (!ReadArchiveFile(mix, id + ".SHP", file)) return false;
  // Each direction decodes on its own, so a frame that fails leaves only that direction null, and
  // the call still returns true.
  for (int d = 0; d < TGrData::Directions; ++d) pictures[static_cast<size_t>(d)] = DecodeFrame(file, frameOf(row, d));
  return true;
}

// Draws the turret frames of `sprite`.shp keyed onto the hull pictures that exist.
void DrawTurrets(TMixFile* mix, const std::string& sprite, const TTurretTable& table,
                 TGrData::TDirectionPictures& hull) {
  std::vector<uint8_t> file;
  // Without the turret file, the hulls stay bare.
  if (!ReadArchiveFile(mix, sprite + ".shp", file)) return;
  for (int d = 0; d < TGrData::Directions; ++d) {
    TRawImage* picture = hull[static_cast<size_t>(d)].get();
    // Directions whose hull did not decode get no turret.
    if (!picture) continue;
    const TTurretRow& row = table[static_cast<size_t>(d)];
    TRawImagePtr turret = DecodeFrame(file, row.Frame);
    // A turret frame that does not decode is skipped for that direction only.
    if (turret) CopyKeyed(row.X, row.Y, turret.get(), *picture);
  }
}

// Only direction 0 is tested: a set whose first picture is missing counts as absent even if other
// directions loaded.
bool Absent(const TGrData::TDirectionPictures& pictures) { return pictures[0] == nullptr; }

// Makes `out` width × height within its block; false (size 0 × 0) when it cannot hold them.
bool Resize(TRawImage& out, int32_t width, int32_t height) {
  if (out.SetSize(width, height)) return true;
  // On failure the image is left 0 × 0, so the caller sees an empty image rather than a stale
  // size.
  out.SetSize(0, 0);
  return false;
}

// Copies picture into out through the house colour table colours. A missing picture, or one larger
// than out's block, leaves out 0 × 0 and returns false.
bool RemapInto(const TRawImage* picture, int32_t colours, TRawImage& out) {
  if (!picture || !Resize(out, picture->Width(), picture->Height())) {
    out.SetSize(0, 0);
    return false;
  }
  return RemapImage(picture, out, HouseColourTable(colours));
}

}  // namespace

TRawImagePtr TGrData::MakePlaceholder(const std::string& id) {
  // The picture is one pixel wider than the text, e.g. an id 10 pixels wide gives an 11 × 7
  // picture.
  TRawImagePtr picture = NewRawImage(SmallTextWidth(id) + 1, PlaceholderHeight);
  if (!picture) return nullptr;
  // Each row is a full-width line, and the label is drawn over the lines afterwards.
  for (int i = 0; i < PlaceholderHeight; ++i)
    DrawHLine(*picture, i, 0, picture->Width() - 1, static_cast<uint8_t>(PlaceholderFirst + i));
  DrawSmallTextCentred(*picture, id, LabelColour);
  return picture;
}

TGrData::TGrData(const TGameData& data) {
  // The palette is converted before the archive check, so it is set even when construction stops
  // with StatusNoConquerMix.
  Palette = ConvertPalette(GamePalette);
  if (!UsableArchive(data.ConquerMix.get())) {
    Status = StatusNoConquerMix;
    ShowMessage("There was an error while opening the data file.");
    return;
  }
  Build(data);
}

void TGrData::Build(const TGameData& data) {
  TMixFile* conquer = data.ConquerMix.get();
  // Optional archives that are missing or failed become null here, so each fallback block below is
  // skipped for them.
  TMixFile* expansion = UsableArchive(data.ExpansionMix.get()) ? data.ExpansionMix.get() : nullptr;
  TMixFile* hires = UsableArchive(data.HiresMix.get()) ? data.HiresMix.get() : nullptr;
  TMixFile* expansionHires = UsableArchive(data.ExpansionHiresMix.get()) ? data.ExpansionHiresMix.get() : nullptr;

  // Overlays and structures.
  for (int row = 0; row < OverlayCount; ++row)
    Overlays[static_cast<size_t>(row)] =
        LoadSpriteFrame(conquer, OverlayTypes.ID(row) + ".SHP", TTheater::OverlayFrame(row));
  // Frame 0 of each structure sprite; GetBuildingRaw prefers a theater's own picture over these.
  for (int row = 0; row < BuildingCount; ++row)
    Buildings[static_cast<size_t>(row)] = LoadSpriteFrame(conquer, BuildingTypes.ID(row) + ".SHP", 0);

  // The War Factory's roof.
  if (TRawImage* factory = Buildings[Row::WEAP].get()) {
    // The roof is added only when the War Factory's frame 0 decoded, copied keyed at the picture's
    // top-left.
    TRawImagePtr roof = LoadSpriteFrame(conquer, WarFactoryOverlay, 0);
    if (roof) CopyKeyed(0, 0, roof.get(), *factory);
  }

  // Fakes look like the real thing with a label.
  for (const auto& fake : Fakes) {
    // The fakes are cloned after the roof is drawn, so the fake War Factory carries it too. If the
    // clone yields nothing, the fake's row is set to none.
    TRawImagePtr copy = CloneRawImage(Buildings[static_cast<size_t>(fake[1])].get());
    if (copy) DrawTextCentred(*copy, "FAKE", LabelColour);
    Buildings[static_cast<size_t>(fake[0])] = std::move(copy);
  }

  // Vehicles and their turrets.
  for (int row = 0; row <= Row::TRUK; ++row)
    LoadDirections(conquer, UnitTypes.ID(row), row, VehicleFrame, Units[static_cast<size_t>(row)]);
  // Each tank's turret sprite is its own id in lower case, drawn only on hull directions that
  // decoded.
  for (int row : {Row::TNK4, Row::TNK3, Row::TNK2, Row::TNK1})
    DrawTurrets(conquer, LowerCase(UnitTypes.ID(row)), TankTurret, Units[static_cast<size_t>(row)]);
  DrawTurrets(conquer, "mrj", JammerDish, Units[Row::MRJ]);
  DrawTurrets(conquer, "mgg", GapDish, Units[Row::MGG]);

  // Ships and their turrets.
  for (int row = 0; row < VesselCount; ++row)
    LoadDirections(conquer, VesselTypes.ID(row), row, VesselFrame, Vessels[static_cast<size_t>(row)]);
  DrawTurrets(conquer, "ssam", DestroyerTurret, Vessels[Row::DD]);
  DrawTurrets(conquer, "turr", CruiserFront, Vessels[Row::CA]);
  DrawTurrets(conquer, "turr", CruiserBack, Vessels[Row::CA]);
  DrawTurrets(conquer, "mgun", GunBoatTurret, Vessels[Row::PT]);

  // Infantry and walls.
  for (int row = 0; row < InfantryCount; ++row)
    LoadDirections(conquer, InfantryTypes.ID(row), row, InfantryFrame, Infantry[static_cast<size_t>(row)]);
  for (int wall = 0; wall < FenceCount; ++wall) {
    std::vector<uint8_t> file;
    if (!ReadArchiveFile(conquer, OverlayTypes.ID(WallOverlays[wall]) + ".SHP", file)) continue;
    // Frame c of a wall file goes to connection c. A wall whose file is missing keeps its pictures
    // as they were.
    for (int c = 0; c < Connections; ++c)
      Fences[static_cast<size_t>(wall)][static_cast<size_t>(c)] = DecodeFrame(file, c);
  }
  // The hires archive only fills infantry whose direction 0 is still missing after the main
  // archive.
  if (hires) {
    for (int row = 0; row < InfantryCount; ++row) {
      TDirectionPictures& pictures = Infantry[static_cast<size_t>(row)];
      if (Absent(pictures)) LoadDirections(hires, InfantryTypes.ID(row), row, InfantryFrame, pictures);
    }
  }

  // The civilians C3..C10 all look like C2, whatever the archives hold for them.
  for (int row = Row::C3; row <= Row::C10; ++row) {
    // This runs after the hires fallback, so rows 13 to 20 copy C2 whichever archive supplied it,
    // and a missing C2 picture leaves them empty too.
    for (int d = 0; d < Directions; ++d)
      Infantry[static_cast<size_t>(row)][static_cast<size_t>(d)] =
          CloneRawImage(Infantry[Row::C2][static_cast<size_t>(d)].get());
  }

  if (expansion) {
    // Ant rows 14 to 16 are read only while still absent.
    for (int row = Row::ANT1; row <= Row::ANT3; ++row) {
      if (Absent(Units[static_cast<size_t>(row)]))
        LoadDirections(expansion, UnitTypes.ID(row), row, VehicleFrame, Units[static_cast<size_t>(row)]);
    }
    // The expansion structures are read only when the main archive left them empty.
    for (int row = Row::QUEE; row <= Row::LAR2; ++row) {
      if (!Buildings[static_cast<size_t>(row)])
        Buildings[static_cast<size_t>(row)] = LoadSpriteFrame(expansion, BuildingTypes.ID(row) + ".SHP", 0);
    }
    for (int row = Row::CTNK; row <= Row::STNK; ++row) {
      if (Absent(Units[static_cast<size_t>(row)]))
        LoadDirections(expansion, UnitTypes.ID(row), row, VehicleFrame, Units[static_cast<size_t>(row)]);
    }
    // Only hulls that loaded get a turret; STNK takes PhaseTurret's frames instead of the tank
    // table.
    if (!Absent(Units[Row::TTNK])) DrawTurrets(expansion, LowerCase(UnitTypes.ID(Row::TTNK)), TankTurret, Units[Row::TTNK]);
    if (!Absent(Units[Row::STNK])) DrawTurrets(expansion, "stnk", PhaseTurret, Units[Row::STNK]);
    // The expansion's own ships replace whatever the main archive had under their names.
    for (int row : {Row::MSUB, Row::CARR})
      LoadDirections(expansion, VesselTypes.ID(row), row, VesselFrame, Vessels[static_cast<size_t>(row)]);
  }
  if (expansionHires) {
    // SHOK and MECH, rows 24 and 25, are read only when conquer and hires left them absent.
    for (int row : {Row::SHOK, Row::MECH}) {
      if (Absent(Infantry[static_cast<size_t>(row)]))
        LoadDirections(expansionHires, InfantryTypes.ID(row), row, InfantryFrame, Infantry[static_cast<size_t>(row)]);
    }
  }

  // Placeholders keep the expansion's types placeable when their graphics are missing.
  auto placeholder = [](const std::string& id, TDirectionPictures& pictures) {
    // A placeholder is made only for a set whose direction 0 is missing.
    if (!Absent(pictures)) return;
    TRawImagePtr model = MakePlaceholder(id);
    // All eight directions, including any that did decode, get their own clone of the one label
    // picture.
    for (TRawImagePtr& picture : pictures) picture = CloneRawImage(model.get());
  };
  for (int row = Row::ANT1; row <= Row::STNK; ++row) placeholder(UnitTypes.ID(row), Units[static_cast<size_t>(row)]);
  for (int row : {Row::MSUB, Row::CARR}) placeholder(VesselTypes.ID(row), Vessels[static_cast<size_t>(row)]);
  for (int row : {Row::SHOK, Row::MECH}) placeholder(InfantryTypes.ID(row), Infantry[static_cast<size_t>(row)]);

  for (int t = 0; t < TheaterCount; ++t) {
    // Every theater is built from the same data set. The first one that fails stops construction
    // with StatusTheaterFailed, so later theaters stay unbuilt and SetTheater(0) is not reached.
    Theaters[static_cast<size_t>(t)] = std::make_unique<TTheater>(t, data);
    if (Theaters[static_cast<size_t>(t)]->Status != TTheater::StatusOk) {
      Status = StatusTheaterFailed;
      return;
    }
  }
  // After a full build, theater 0 is current.
  SetTheater(0);
}

bool TGrData::SetTheater(int t) {
  if (t < 0 || t >= TheaterCount) return false;
  TTheater* theater = Theaters[static_cast<size_t>(t)].get();
  // Selecting the current theater again returns true at once, without looking at its status.
  if (Th && Th == theater) return true;
  Th = theater;
  // Th is switched before the status test, so a false result still leaves that theater current.
  return Th && Th->Status == TTheater::StatusOk;
}

// ---- Templates

namespace {
// NoTemplate maps to row 0, so asking for the empty template reads template 0.
int32_t TemplateRow(int32_t t) { return t == TGrData::NoTemplate ? 0 : t; }

void EmptyTile(TRawImage& out) {
  // A missing template still yields a 24 × 24 tile of colour 0, provided out can take that size.
  if (out.SetSize(TemplateLayout::IconSize, TemplateLayout::IconSize)) out.Fill(0);
}
}  // namespace

// False when no theater is selected.
bool TGrData::TemplateExists(int32_t t) const { return Th && Th->HasTemplate(TemplateRow(t)); }

bool TGrData::GetTemplateInfo(int32_t t, int32_t& width, int32_t& height, const uint8_t*& map) const {
  width = height = 0;
  map = nullptr;
  if (!TemplateExists(t)) return false;
  const TTemplateFile& file = Th->Template(TemplateRow(t));
  // A template that exists but whose file is not valid gives false, with both sizes 0 and no map.
  if (!file.Valid()) return false;
  width = file.Width();
  height = file.Height();
  // The map pointer refers to data held by the current theater's template file.
  map = file.Map();
  return true;
}

// Like GetTemplateBin, but by cell position. Both fall back to an empty tile only when the
// template row does not exist; otherwise the template file decides.
bool TGrData::GetTemplatePart(int32_t t, int32_t x, int32_t y, TRawImage& out) const {
  if (!TemplateExists(t)) {
    EmptyTile(out);
    return false;
  }
  return Th->Template(TemplateRow(t)).GetTile(x, y, out);
}

bool TGrData::GetTemplateBin(int32_t t, int32_t n, TRawImage& out) const {
  if (!TemplateExists(t)) {
    EmptyTile(out);
    return false;
  }
  return Th->Template(TemplateRow(t)).GetTileByIndex(n, out);
}

// ---- Theater pictures

const TRawImage* TGrData::GetOverlay(int32_t row) const {
  // The current theater's own overlay wins; otherwise the shared frame from the main archive is
  // used.
  if (!Th || row < 0 || row >= OverlayCount) return nullptr;
  const TRawImage* own = Th->Overlays[static_cast<size_t>(row)].get();
  return own ? own : Overlays[static_cast<size_t>(row)].get();
}

const TRawImage* TGrData::GetTerrain(int32_t row) const {
  // Terrain and smudges exist only per theater, with no shared fallback.
  if (!Th || row < 0 || row >= TTheater::TerrainCount) return nullptr;
  return Th->Terrains[static_cast<size_t>(row)].get();
}

const TRawImage* TGrData::GetSmudge(int32_t row) const {
  if (!Th || row < 0 || row >= TTheater::SmudgeCount) return nullptr;
  return Th->Smudges[static_cast<size_t>(row)].get();
}

const TRawImage* TGrData::GetBuildingRaw(int32_t row) const {
  if (!Th || row < 0 || row >= BuildingCount) return nullptr;
  const TRawImage* own = Th->Buildings[static_cast<size_t>(row)].get();
  // Same precedence as overlays: the theater's own structure picture first, then the shared one.
  return own ? own : Buildings[static_cast<size_t>(row)].get();
}

bool TGrData::GetBuilding(int32_t row, int32_t colours, TRawImage& out) {
  const TRawImage* picture = GetBuildingRaw(row);
  if (!picture) {
    out.SetSize(0, 0);
    return false;
  }
  // Structures without a bib are only remapped.
  if (!BuildingTypes.Bib(row)) return RemapInto(picture, colours, out);

  // The structure stands on its bib: one cell row taller, the bib covering its last cell row and the
  // row below it, the structure's shadow pixels cut out so the bib shows through.
  const int32_t width = picture->Width();
  // One cell row taller, e.g. a 48 × 48 picture becomes a 48 × 72 composition.
  const int32_t height = picture->Height() + CellPixels;
  // The composition must fit out's block; the product is taken in 64 bits so it cannot overflow.
  if (static_cast<int64_t>(width) * height > out.Capacity()) {
    out.SetSize(0, 0);
    return false;
  }
  // The scratch image is kept between calls and reallocated only when a larger composition is
  // needed, which is why this getter is not const.
  if (!scratch_ || static_cast<int64_t>(width) * height > scratch_->Capacity()) {
    scratch_ = NewRawImage(width, height);
    if (!scratch_) {
      out.SetSize(0, 0);
      return false;
    }
  }
  scratch_->SetSize(width, height);
  // Cleared to colour 0, so pixels outside the bib and the structure are empty.
  scratch_->Fill(0);
  // The bib is chosen by the width in whole cells, e.g. 72 pixels gives 3; a negative index means
  // no bib for that width.
  const int bib = BibSmudgeIndex(width / CellPixels);
  // The bib goes down first and opaque, so the structure copied over it decides what shows.
  if (bib >= 0) CopyOpaque(0, picture->Height() - CellPixels, GetSmudge(bib), *scratch_);
  CopyTransparent(0, 0, picture, *scratch_);
  return RemapInto(scratch_.get(), colours, out);
}

// ---- Units, ships, infantry, walls

template <size_t N>
bool TGrData::GetDirection(const std::array<TDirectionPictures, N>& table, int32_t row, int32_t d, TRawImage& out,
                           int32_t colours) {
  // Direction 0 must exist before direction d is read, so a set without it gives nothing for any
  // d.
  const TRawImage* picture = Direction(table, row, 0) ? Direction(table, row, d) : nullptr;
  if (!picture) {
    out.SetSize(0, 0);
    return false;
  }
  return RemapInto(picture, colours, out);
}

bool TGrData::GetUnit(int32_t row, int32_t direction, TRawImage& out, int32_t colours) const {
  return GetDirection(Units, row, direction, out, colours);
}
bool TGrData::GetVessel(int32_t row, int32_t direction, TRawImage& out, int32_t colours) const {
  return GetDirection(Vessels, row, direction, out, colours);
}
bool TGrData::GetInfantry(int32_t row, int32_t direction, TRawImage& out, int32_t colours) const {
  return GetDirection(Infantry, row, direction, out, colours);
}

const TRawImage* TGrData::GetFence(int32_t wall, int32_t connection) const {
  // Out-of-range wall or connection gives none, as does a wall whose file was missing.
  if (wall < 0 || wall >= FenceCount || connection < 0 || connection >= Connections) return nullptr;
  return Fences[static_cast<size_t>(wall)][static_cast<size_t>(connection)].get();
}
