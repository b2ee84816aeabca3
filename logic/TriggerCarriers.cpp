/*
 * Decides whether a trigger field names a trigger, and which kinds of map object carry such a
 * field.
 */
#include "logic/TriggerCarriers.h"

#include "core/TextUtil.h"
#include "scenario/HouseObjects.h"

namespace logic {

bool NamesTrigger(const std::string& name) { return !name.empty() && !SameText(name, NoTriggerName); }

const THouseMapObject* TriggerCarrier(const TIniObject& object) {
  switch (object.Kind) {
    case TObjectKind::Building:
    case TObjectKind::Unit:
    case TObjectKind::Vessel:
    // Only these four kinds are cast. Any other kind, base-plan entries (kind Base) included,
    // falls through to null.
    case TObjectKind::Infantry: return static_cast<const THouseMapObject*>(&object);
    default: return nullptr;
  }
}

}  // namespace logic
