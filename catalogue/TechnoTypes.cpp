/*
 * Maps the combined team-member index onto the four member tables and back. Family finds the range
 * an index falls in, Row subtracts that range's start, and ID and Name use both to ask the right
 * member table. IndexOf goes the other way, and IndexByID scans all 62 combined indices.
 */
#include "catalogue/TechnoTypes.h"

#include <type_traits>

#include "catalogue/MapObjectTypes.h"

// The combined ranges follow the member tables' sizes exactly.
static_assert(TTechnoTypes::FirstUnit - TTechnoTypes::FirstInfantry == std::remove_cvref_t<decltype(InfantryTypes)>::Count);
static_assert(TTechnoTypes::FirstAircraft - TTechnoTypes::FirstUnit == std::remove_cvref_t<decltype(UnitTypes)>::Count);
static_assert(TTechnoTypes::FirstVessel - TTechnoTypes::FirstAircraft == std::remove_cvref_t<decltype(AircraftTypes)>::Count);
static_assert(TTechnoTypes::Count - TTechnoTypes::FirstVessel == std::remove_cvref_t<decltype(VesselTypes)>::Count);

// The boundaries are tested from the highest down, so each test needs only a lower bound. For 50,
// the test against 55 fails and the test against 48 passes, giving Aircraft.
TTechnoFamily TTechnoTypes::Family(int index) {
  if (!InRange(index)) return TTechnoFamily::None;
  if (index >= FirstVessel) return TTechnoFamily::Vessel;
  if (index >= FirstAircraft) return TTechnoFamily::Aircraft;
  if (index >= FirstUnit) return TTechnoFamily::Unit;
  return TTechnoFamily::Infantry;
}

int TTechnoTypes::Row(int index) {
  switch (Family(index)) {
    case TTechnoFamily::Infantry: return index - FirstInfantry;
    case TTechnoFamily::Unit: return index - FirstUnit;
    case TTechnoFamily::Aircraft: return index - FirstAircraft;
    case TTechnoFamily::Vessel: return index - FirstVessel;
    case TTechnoFamily::None: break;
  }
  return -1;
}

// IndexOf(Vessel, 3) checks row 3 against VesselTypes and returns 55 + 3 = 58 ("LST"). Row(58)
// then gives 3 back.
int TTechnoTypes::IndexOf(TTechnoFamily family, int row) {
  switch (family) {
    case TTechnoFamily::Infantry: return InfantryTypes.InRange(row) ? FirstInfantry + row : -1;
    case TTechnoFamily::Unit: return UnitTypes.InRange(row) ? FirstUnit + row : -1;
    case TTechnoFamily::Aircraft: return AircraftTypes.InRange(row) ? FirstAircraft + row : -1;
    case TTechnoFamily::Vessel: return VesselTypes.InRange(row) ? FirstVessel + row : -1;
    case TTechnoFamily::None: break;
  }
  return -1;
}

// Row is -1 exactly when Family is None, and then the switch falls through to the empty string.
// For example, ID(50) becomes AircraftTypes.ID(2), which is "U2".
std::string TTechnoTypes::ID(int index) const {
  const int row = Row(index);
  switch (Family(index)) {
    case TTechnoFamily::Infantry: return InfantryTypes.ID(row);
    case TTechnoFamily::Unit: return UnitTypes.ID(row);
    case TTechnoFamily::Aircraft: return AircraftTypes.ID(row);
    case TTechnoFamily::Vessel: return VesselTypes.ID(row);
    case TTechnoFamily::None: break;
  }
  return std::string();
}

std::string TTechnoTypes::Name(int index) const {
  const int row = Row(index);
  switch (Family(index)) {
    case TTechnoFamily::Infantry: return InfantryTypes.Name(row);
    case TTechnoFamily::Unit: return UnitTypes.Name(row);
    case TTechnoFamily::Aircraft: return AircraftTypes.Name(row);
    case TTechnoFamily::Vessel: return VesselTypes.Name(row);
    case TTechnoFamily::None: break;
  }
  return std::string();
}

int TTechnoTypes::IndexByID(std::string_view id) const {
  // Walk the combined index in order so that, should two member tables ever share an ID, the
  // lower combined index wins as with every other lookup.
  const std::string key = CatalogueUpper(id);
  // Each step builds the member table's ID string again. An argument of "u2" is upper-cased to
  // "U2" and found at 50.
  for (int i = 0; i < Count; ++i) {
    if (ID(i) == key) return i;
  }
  return -1;
}
