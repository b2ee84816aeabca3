#pragma once
// What carries a trigger on the map, as the graph and the diff see it.

#include <string>

class THouseMapObject;
class TIniObject;

namespace logic {

// Whether a trigger field names a trigger: not empty and not "None" (any letter case).
bool NamesTrigger(const std::string& name);

// The object as a structure, vehicle, ship or infantry soldier (the map objects with a trigger
// field; a base-plan entry has none), or null.
const THouseMapObject* TriggerCarrier(const TIniObject& object);

}  // namespace logic
