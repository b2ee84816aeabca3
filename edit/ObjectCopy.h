#pragma once
// Copies of scenario objects by their concrete class: the undo steps keep an object's other state in
// a copy and swap it in and out; the block commands copy objects into the window's buffer.

#include <memory>

class TIniObject;
class TMapObject;

// An independent copy of the object (same class, every field). None for an object of a class this
// does not know.
std::unique_ptr<TIniObject> CloneObject(const TIniObject& object);

// Gives `target` every field of `source`; false, with nothing changed, when the two are not of the
// same class.
bool AssignObject(TIniObject& target, const TIniObject& source);

// Whether two objects are the same to the scenario: same class, the same record when saved, the
// same keys and name.
bool SameObject(const TIniObject& a, const TIniObject& b);

// Exchanges the fields of two objects of the same class; false when their classes differ.
bool SwapObjects(TIniObject& a, TIniObject& b);

// A new map object of the same class at `cell` with the properties a block copy keeps: the type and,
// by kind, state, house, strength, facing, mission, sellable, rebuild and sub-position; the trigger
// becomes "None" and a base entry's number 9999. None for kinds a block does not copy (waypoints,
// cell triggers).
std::unique_ptr<TMapObject> BlockCopy(const TMapObject& source, int cell);
