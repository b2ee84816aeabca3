/*
 * Clones, assigns, swaps and compares scenario objects through their exact class, then uses that
 * class's own copy constructor, copy assignment or std::swap. WithClass turns the dynamic type
 * into a null pointer of the concrete class, so a generic lambda learns the class without
 * dereferencing anything. BlockCopy instead builds a fresh object through the class's constructor
 * and keeps only some of the source's properties. An object of a class outside the twelve listed
 * here gets no copy, no assignment and no swap.
 */
#include "edit/ObjectCopy.h"

#include <string>
#include <typeinfo>
#include <utility>

#include "scenario/HouseObjects.h"
#include "scenario/MapObjects.h"
#include "scenario/TeamType.h"
#include "scenario/Trigger.h"

namespace {

// Calls f with the object cast to its concrete class; false for an unknown class.
template <typename F>
bool WithClass(const TIniObject& object, F&& f) {
  // Compares exact classes, so a class derived from one listed here falls through to false.
  const std::type_info& t = typeid(object);
  // The null pointer only carries the type and is never dereferenced; the comma discards f's
  // result so the branch yields true.
  if (t == typeid(TOverlay)) return f(static_cast<const TOverlay*>(nullptr)), true;
  if (t == typeid(TSmudge)) return f(static_cast<const TSmudge*>(nullptr)), true;
  if (t == typeid(TTerrain)) return f(static_cast<const TTerrain*>(nullptr)), true;
  if (t == typeid(TWayPoint)) return f(static_cast<const TWayPoint*>(nullptr)), true;
  if (t == typeid(TCellTrigger)) return f(static_cast<const TCellTrigger*>(nullptr)), true;
  if (t == typeid(TBuilding)) return f(static_cast<const TBuilding*>(nullptr)), true;
  if (t == typeid(TBase)) return f(static_cast<const TBase*>(nullptr)), true;
  if (t == typeid(TUnit)) return f(static_cast<const TUnit*>(nullptr)), true;
  if (t == typeid(TInfantry)) return f(static_cast<const TInfantry*>(nullptr)), true;
  if (t == typeid(TVessel)) return f(static_cast<const TVessel*>(nullptr)), true;
  if (t == typeid(TTrigger)) return f(static_cast<const TTrigger*>(nullptr)), true;
  if (t == typeid(TTeamType)) return f(static_cast<const TTeamType*>(nullptr)), true;
  return false;
}

}  // namespace

std::unique_ptr<TIniObject> CloneObject(const TIniObject& object) {
  // Stays empty when WithClass does not know the class, so the caller gets a null pointer.
  std::unique_ptr<TIniObject> copy;
  WithClass(object, [&](auto* tag) {
    using T = std::remove_const_t<std::remove_pointer_t<decltype(tag)>>;
    // The downcast holds because WithClass matched the object's exact class.
    copy = std::make_unique<T>(static_cast<const T&>(object));
  });
  return copy;
}

bool AssignObject(TIniObject& target, const TIniObject& source) {
  // WithClass checks only the source's class, so the target's is compared here first.
  if (typeid(target) != typeid(source)) return false;
  return WithClass(source, [&](auto* tag) {
    using T = std::remove_const_t<std::remove_pointer_t<decltype(tag)>>;
    // Assigning through the concrete class copies every field of T, not only the base part.
    static_cast<T&>(target) = static_cast<const T&>(source);
  });
}

bool SameObject(const TIniObject& a, const TIniObject& b) {
  if (typeid(a) != typeid(b)) return false;
  std::string n1, v1, n2, v2;
  // Both are rendered with the same arguments, so equal names and values mean equal saved records.
  a.IniLine(n1, 255, 255, v1);
  b.IniLine(n2, 255, 255, v2);
  return n1 == n2 && v1 == v2 && a.SortKey == b.SortKey && a.SearchKey == b.SearchKey && a.GetName() == b.GetName();
}

bool SwapObjects(TIniObject& a, TIniObject& b) {
  if (typeid(a) != typeid(b)) return false;
  return WithClass(a, [&](auto* tag) {
    using T = std::remove_const_t<std::remove_pointer_t<decltype(tag)>>;
    // The contents change places while both objects stay at their addresses, so pointers held
    // elsewhere still refer to them.
    std::swap(static_cast<T&>(a), static_cast<T&>(b));
  });
}

std::unique_ptr<TMapObject> BlockCopy(const TMapObject& source, int cell) {
  constexpr int32_t CopiedBaseNumber = 9999;
  const std::type_info& t = typeid(source);
  // Overlays and terrains keep only their type.
  if (t == typeid(TOverlay)) return std::make_unique<TOverlay>(cell, source.Type);
  if (t == typeid(TSmudge))
    return std::make_unique<TSmudge>(cell, static_cast<const TSmudge&>(source).State, source.Type);
  if (t == typeid(TTerrain)) return std::make_unique<TTerrain>(cell, source.Type);
  if (t == typeid(TBase)) return std::make_unique<TBase>(cell, CopiedBaseNumber, source.Type);
  if (t == typeid(TBuilding)) {
    const auto& b = static_cast<const TBuilding&>(source);
    // Every building property carries over except the trigger, which resets to "None".
    return std::make_unique<TBuilding>(cell, b.Rebuild, b.Sellable, b.Facing, "None", b.Strength, b.House, b.Type);
  }
  if (t == typeid(TUnit)) {
    const auto& u = static_cast<const TUnit&>(source);
    return std::make_unique<TUnit>(cell, u.Mission, u.Facing, "None", u.Strength, u.House, u.Type);
  }
  if (t == typeid(TVessel)) {
    const auto& u = static_cast<const TVessel&>(source);
    return std::make_unique<TVessel>(cell, u.Mission, u.Facing, "None", u.Strength, u.House, u.Type);
  }
  if (t == typeid(TInfantry)) {
    const auto& u = static_cast<const TInfantry&>(source);
    return std::make_unique<TInfantry>(cell, u.SubPosition, u.Mission, u.Facing, "None", u.Strength, u.House, u.Type);
  }
  // Waypoints, cell triggers and any other class.
  return nullptr;
}
