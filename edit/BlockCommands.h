#pragma once
// The block: a rectangle of whole cells of a scenario, selected with Alt and the pointer, and the
// commands on it: clear to a template, fill with an overlay, set the playable bounds, copy into the
// window's buffer and paste the buffer (whole or clipped to the block). Each command that changes
// the scenario is one undo step.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/TextUtil.h"

class TMapObject;
class TScenarioDocument;
struct TScenarioView;
class TTemplateShapes;

// The templates "Clear (Land)" and "Clear (Water)" use.
constexpr int32_t ClearLandTemplate = 0;
constexpr int32_t ClearWaterTemplate = 2;

// The window's copy buffer: the ground and the objects of a copied block, the objects' columns and
// rows relative to the block's top-left cell.
struct TCopyBuffer {
  TCopyBuffer();
  ~TCopyBuffer();
  bool Valid = false;
  int32_t Theater = 0;
  TPoint Extent{0, 0};  // width - 1, height - 1
  std::vector<uint16_t> Templates;
  std::vector<uint8_t> Icons;
  std::vector<std::unique_ptr<TMapObject>> Objects;
};

namespace block {

// An Alt click at cell (cx, cy): the first one selects a 1 x 1 block; later ones move the nearer
// corner there. Not an edit: the block is view state kept beside the scenario (the document's View).
void SelectCorner(TScenarioView& view, int32_t cx, int32_t cy);
// Alt with the right button.
bool Deselect(TScenarioView& view);

// The commands' conditions (the document's view has a block selected and ...).
bool CanClearWater(const TScenarioDocument& document);
bool CanPaste(const TScenarioDocument& document, const TCopyBuffer& buffer);

// Removes the visible objects overlapping the block (not waypoints nor cell triggers) and repeats
// the template over it from its top-left corner (cells under holes of the template keep theirs).
void Clear(TScenarioDocument& document, const TTemplateShapes& shapes, int32_t templ, int32_t visibleMask);
// Removes the visible objects overlapping the block (not waypoints nor cell triggers), the ground
// kept; one undo step when there were any. Returns how many went.
int32_t DeleteObjects(TScenarioDocument& document, int32_t visibleMask);
// Replaces every overlay anchored in the block (visible or not) by one of type `type` on each cell.
void FillOverlay(TScenarioDocument& document, int32_t type);
// The block becomes the playable rectangle (within columns and rows 1..126).
void SetBounds(TScenarioDocument& document);
// Copies the block's ground and its visible objects (not waypoints nor cell triggers).
void Copy(const TScenarioDocument& document, int32_t visibleMask, TCopyBuffer& buffer);
// Pastes the buffer at the block's top-left cell, whole or clipped to the block; the block is
// deselected.
void Paste(TScenarioDocument& document, const TCopyBuffer& buffer, bool clip);

}  // namespace block
