#include "scenario/MapObject.h"

#include "graphics/RawImage.h"

TMapObject::TMapObject(int32_t cell, int32_t type) : TIniObject(0) {
  SetPlace(cell, type);
  UpdateVars();
  UpdateKey();
}

TRawImage* TMapObject::GetImage() const { return nullptr; }

TRawImage* TMapObject::MarkedImage(const TMapMarks&) const { return GetImage(); }

bool TMapObject::GetRadarColor(uint8_t&, const TMapMarks&) const { return false; }

void TMapObject::UpdateCellXY() {
  X = Cell % MapCells;
  Y = Cell / MapCells;
}

void TMapObject::UpdateVars() {
  UpdateCellXY();
  SpanX = SpanY = OffsetX = OffsetY = 0;
  if (const TRawImage* image = GetImage()) {
    SpanX = (image->Width() - 1) / CellPixels;
    SpanY = (image->Height() - 1) / CellPixels;
  }
}

void TMapObject::UpdateKey() {
  // Spans come from picture sizes; the product is formed wide and wrapped to 32 bits, as the key's
  // only use is ordering and no real picture comes near the limit.
  const int64_t key = ((static_cast<int64_t>(Y) + SpanY) * MapCells + X) * 65536 + Kind;
  SortKey = static_cast<int32_t>(key);
  SearchKey = Cell;
}
