/*
 * Supplies the default TObjectPictures, whose every picture query returns null and whose house
 * colour is the identity, and the installed pointer that ObjectPictures reads. SetObjectPictures
 * swaps that pointer and returns the previous one, so a caller can restore it; null sends queries
 * back to the default. StippleBasePicture clears pixels of a picture in place.
 */
#include "scenario/ObjectPictures.h"

#include "graphics/RawImage.h"

bool ShowTriggerNames = true;

namespace {
// The fallback used while nothing is installed, living as long as the program, so the reference
// ObjectPictures returns stays valid.
TObjectPictures defaultPictures;
TObjectPictures* installed = nullptr;
}  // namespace

TRawImage* TObjectPictures::WallPicture(int32_t, int32_t) { return nullptr; }
TRawImage* TObjectPictures::OverlayPicture(int32_t) { return nullptr; }
TRawImage* TObjectPictures::SmudgePicture(int32_t) { return nullptr; }
TRawImage* TObjectPictures::TerrainPicture(int32_t) { return nullptr; }
TRawImage* TObjectPictures::StructurePicture(int32_t, int32_t, const std::string&, uint8_t) { return nullptr; }
TRawImage* TObjectPictures::UnitPicture(int32_t, int32_t, int32_t, const std::string&, uint8_t) { return nullptr; }
TRawImage* TObjectPictures::InfantryPicture(int32_t, int32_t, int32_t, const std::string&, uint8_t) {
  return nullptr;
}
TRawImage* TObjectPictures::VesselPicture(int32_t, int32_t, int32_t, const std::string&, uint8_t) { return nullptr; }
TRawImage* TObjectPictures::BasePicture(TRawImage*, const std::string&, uint8_t) { return nullptr; }
TRawImage* TObjectPictures::WaypointPicture(int32_t, uint8_t) { return nullptr; }
TRawImage* TObjectPictures::CellTriggerPicture(const std::string&, uint8_t) { return nullptr; }
uint8_t TObjectPictures::HouseColour(int32_t, uint8_t colour) { return colour; }
void TObjectPictures::SwitchTheater(int32_t) {}

TObjectPictures& ObjectPictures() { return installed ? *installed : defaultPictures; }

TObjectPictures* SetObjectPictures(TObjectPictures* pictures) {
  TObjectPictures* previous = installed;
  installed = pictures;
  return previous;
}

void StippleBasePicture(TRawImage& picture) {
  // Only even rows are touched; the start column alternates, with 0 for row 0, 1 for row 2 and 0
  // for row 4, so the cleared pixels stagger.
  for (int32_t row = 0; row < picture.Height(); row += 2) {
    for (int32_t column = (row / 2) % 2; column < picture.Width(); column += 2) picture.At(column, row) = 0;
  }
}
