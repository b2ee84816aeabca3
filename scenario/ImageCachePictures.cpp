/*
 * Answers the scenario model's picture and template-shape requests from one TGrData. Wall,
 * overlay, smudge and terrain pictures come straight from the cache. House pictures pass through
 * Coloured, which keys them by kind, type, facing and colour scheme, keeps a clone per key for the
 * current theater, and labels a copy in the shared object picture when a label is asked for. Base
 * entries, waypoints and cell triggers are drawn into the shared object or cell picture, so each
 * result lasts only until the next request that reuses that picture.
 */
#include "scenario/ImageCachePictures.h"

#include "graphics/GrData.h"
#include "graphics/HouseColours.h"
#include "graphics/ImageUtils.h"
#include "graphics/TextDrawing.h"

namespace {
constexpr int LabelX = 1, LabelY = 1;
// The cell trigger's frame lies on rows and columns 1 and 22; the waypoint's on 0 and 23.
constexpr int TriggerFrameFirst = 1, TriggerFrameLast = 22;

// The cache hands out its own pictures as read-only; the model's interface passes them on as plain
// pointers which callers only read (TObjectPictures' contract).
TRawImage* Shared(const TRawImage* picture) { return const_cast<TRawImage*>(picture); }
}  // namespace

TImageCachePictures::TImageCachePictures(TGrData& cache)
    : cache_(cache), object_(ObjectPictureSize, ObjectPictureSize), cell_(CellPictureSize, CellPictureSize) {}

TRawImage* TImageCachePictures::WallPicture(int32_t group, int32_t connection) {
  return Shared(cache_.GetFence(group, connection));
}
TRawImage* TImageCachePictures::OverlayPicture(int32_t type) { return Shared(cache_.GetOverlay(type)); }
TRawImage* TImageCachePictures::SmudgePicture(int32_t type) { return Shared(cache_.GetSmudge(type)); }
TRawImage* TImageCachePictures::TerrainPicture(int32_t type) { return Shared(cache_.GetTerrain(type)); }

// Passes a failure through as null, so callers can hand in the outcome of a make or copy directly;
// an empty label leaves the shared picture unmarked.
TRawImage* TImageCachePictures::Labelled(bool ok, const std::string& label, uint8_t labelColour) {
  if (!ok) return nullptr;
  if (!label.empty()) DrawSmallText(object_, LabelX, LabelY, label, labelColour);
  return &object_;
}

namespace {
// The kept pictures of one theater; past this many (far more than any map shows) they are made anew.
constexpr size_t MaxColoured = 4096;

// Kinds start at 1, so every key ColouredKey builds from valid values is non-zero, which leaves 0
// free to mean no key.
enum TColouredKind : uint64_t { StructureKind = 1, UnitKind, InfantryKind, VesselKind };

// One key per kind, type, facing and colour scheme; none (0) for values a key cannot hold, whose
// pictures are then made each time.
uint64_t ColouredKey(TColouredKind kind, int32_t type, int32_t direction, int32_t scheme) {
  // Facing must fit 8 bits and scheme 16 bits; larger values would spill into the neighbouring
  // fields and make keys collide.
  if (direction < 0 || direction > 0xFF || scheme < 0 || scheme > 0xFFFF) return 0;
  // Layout: type in bits 32..63, kind 24..31, facing 16..23, scheme 0..15. For example, UnitKind
  // 2, type 5, facing 3 and scheme 1 give 0x0000000502030001.
  return (uint64_t{static_cast<uint32_t>(type)} << 32) | (uint64_t{kind} << 24) |
         (uint64_t{static_cast<uint32_t>(direction)} << 16) | static_cast<uint32_t>(scheme);
}
}  // namespace

bool TImageCachePictures::CopyToObject(const TRawImage& picture) {
  // Resizing first lets a picture of any size be copied; CopyOpaque then writes it from the
  // top-left.
  if (!object_.SetSize(picture.Width(), picture.Height())) return false;
  CopyOpaque(0, 0, &picture, object_);
  return true;
}

template <class Make>
TRawImage* TImageCachePictures::Coloured(uint64_t key, const std::string& label, uint8_t labelColour, Make make) {
  // The cache's current theater is compared on every request, so a theater switch empties the kept
  // pictures without an explicit call.
  if (colouredTheater_ != cache_.Th) {
    coloured_.clear();
    colouredTheater_ = cache_.Th;
  }
  // A key of 0 skips the lookup, and the picture is made anew.
  const auto found = key ? coloured_.find(key) : coloured_.end();
  if (found != coloured_.end()) {
    if (label.empty()) return found->second.get();
    // A kept picture is never drawn on; a labelled request gets a copy in the shared picture
    // instead.
    return Labelled(CopyToObject(*found->second), label, labelColour);
  }
  // Resets the shared picture to full size, because CopyToObject or a direct caller may have left
  // it at another size.
  object_.SetSize(ObjectPictureSize, ObjectPictureSize);
  if (!make(object_)) return nullptr;
  // The made picture stays in the shared picture after cloning, so a labelled first request is
  // labelled there below.
  if (TRawImagePtr kept = key ? CloneRawImage(&object_) : nullptr) {
    // Past the limit the whole map is emptied rather than trimmed, and pictures handed out from it
    // before are released with it.
    if (coloured_.size() >= MaxColoured) coloured_.clear();
    TRawImage* picture = coloured_.emplace(key, std::move(kept)).first->second.get();
    if (label.empty()) return picture;
  }
  // Reached for labelled requests and for keyless ones; with an empty label it returns the
  // unlabelled shared picture.
  return Labelled(true, label, labelColour);
}

TRawImage* TImageCachePictures::StructurePicture(int32_t type, int32_t house, const std::string& label,
                                                 uint8_t labelColour) {
  // The scheme, not the house, goes into the key, so houses sharing a scheme share kept pictures.
  const int32_t scheme = HouseColourScheme(house);
  // Structures have no facing, so facing 0 is keyed.
  return Coloured(ColouredKey(StructureKind, type, 0, scheme), label, labelColour,
                  [&](TRawImage& out) { return cache_.GetBuilding(type, scheme, out); });
}

TRawImage* TImageCachePictures::UnitPicture(int32_t type, int32_t direction, int32_t house, const std::string& label,
                                            uint8_t labelColour) {
  const int32_t scheme = HouseColourScheme(house);
  return Coloured(ColouredKey(UnitKind, type, direction, scheme), label, labelColour,
                  [&](TRawImage& out) { return cache_.GetUnit(type, direction, out, scheme); });
}

TRawImage* TImageCachePictures::InfantryPicture(int32_t type, int32_t direction, int32_t house,
                                                const std::string& label, uint8_t labelColour) {
  const int32_t scheme = HouseColourScheme(house);
  return Coloured(ColouredKey(InfantryKind, type, direction, scheme), label, labelColour,
                  [&](TRawImage& out) { return cache_.GetInfantry(type, direction, out, scheme); });
}

TRawImage* TImageCachePictures::VesselPicture(int32_t type, int32_t direction, int32_t house,
                                              const std::string& label, uint8_t labelColour) {
  const int32_t scheme = HouseColourScheme(house);
  return Coloured(ColouredKey(VesselKind, type, direction, scheme), label, labelColour,
                  [&](TRawImage& out) { return cache_.GetVessel(type, direction, out, scheme); });
}

TRawImage* TImageCachePictures::BasePicture(TRawImage* structure, const std::string& label, uint8_t labelColour) {
  if (!structure) return nullptr;
  // A kept picture is copied into the shared one first, so stippling never alters it; a structure
  // already in the shared picture (a labelled one) is stippled in place.
  if (structure != &object_ && !CopyToObject(*structure)) return nullptr;
  StippleBasePicture(object_);
  return Labelled(true, label, labelColour);
}

TRawImage& TImageCachePictures::ClearedCell() {
  // The size is reset each time because CellPicture lets callers resize the shared cell picture.
  cell_.SetSize(CellPictureSize, CellPictureSize);
  cell_.Fill(0);
  return cell_;
}

TRawImage* TImageCachePictures::WaypointPicture(int32_t number, uint8_t colour) {
  TRawImage& cell = ClearedCell();
  const int last = CellPictureSize - 1;
  DrawHLine(cell, 0, 0, last, colour);
  DrawHLine(cell, last, 0, last, colour);
  DrawVLine(cell, 0, 0, last, colour);
  DrawVLine(cell, last, 0, last, colour);
  // Every waypoint shows its number (7 is drawn as "7"); unlike a cell trigger there is no
  // unlabelled case.
  DrawSmallTextCentred(cell, std::to_string(number), colour);
  return &cell;
}

TRawImage* TImageCachePictures::CellTriggerPicture(const std::string& label, uint8_t colour) {
  TRawImage& cell = ClearedCell();
  DrawHLine(cell, TriggerFrameFirst, TriggerFrameFirst, TriggerFrameLast, colour);
  DrawHLine(cell, TriggerFrameLast, TriggerFrameFirst, TriggerFrameLast, colour);
  DrawVLine(cell, TriggerFrameFirst, TriggerFrameFirst, TriggerFrameLast, colour);
  DrawVLine(cell, TriggerFrameLast, TriggerFrameFirst, TriggerFrameLast, colour);
  if (!label.empty()) DrawSmallTextCentred(cell, label, colour);
  return &cell;
}

uint8_t TImageCachePictures::HouseColour(int32_t house, uint8_t colour) {
  // Maps one palette index through the house's remap table.
  return RemapColour(colour, HouseRemap(house));
}

void TImageCachePictures::SwitchTheater(int32_t theater) { cache_.SetTheater(theater); }

bool TImageCachePictures::GetTemplateInfo(int32_t type, int32_t& width, int32_t& height, const uint8_t*& map) const {
  return cache_.GetTemplateInfo(type, width, height, map);
}
