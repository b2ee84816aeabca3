#pragma once
// TIniObject: the root of every scenario object that is read from and written to one INI record
// (placed map objects, base entries, waypoints, cell triggers, triggers and team types).
//
// Every object carries one kind bit (TObjectKind), the two keys the scenario's object list and cell
// index sort by (SortKey, SearchKey) and the outcome of its line constructor (ErrorCode):
//   0              the record was read; the object is complete
//   1..99          the record was refused; the code indexes ParseErrorNames
//   100 and above  the record was refused at parameter (code - 100)
//   999            the record is silently not an object (for example [Base] Count)
// An object whose ErrorCode is not 0 has its other fields unset and is to be released by the caller.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Object.h"

// The kind bits; the editor's visible-layer mask uses the same bits.
namespace TObjectKind {
constexpr int32_t Overlay = 1;
constexpr int32_t Smudge = 2;
constexpr int32_t Terrain = 4;
constexpr int32_t Base = 8;
constexpr int32_t Building = 16;
constexpr int32_t Unit = 32;
constexpr int32_t Vessel = 64;
constexpr int32_t Infantry = 128;
constexpr int32_t WayPoint = 256;
constexpr int32_t CellTrigger = 512;
constexpr int32_t TeamType = 1024;
constexpr int32_t Trigger = 2048;
// Layer-mask only: object pictures carry trigger names.
constexpr int32_t TriggerNames = 4096;
// A mask that matches every kind.
constexpr int32_t All = 2147483647;
}  // namespace TObjectKind

// ErrorCode values of the line constructors.
namespace TParseError {
constexpr int32_t None = 0;
constexpr int32_t Position = 1;
constexpr int32_t Name = 2;
constexpr int32_t Number = 3;
constexpr int32_t Owner = 4;
constexpr int32_t Health = 5;
constexpr int32_t Trigger = 6;
constexpr int32_t Orientation = 7;
constexpr int32_t Mission = 8;
constexpr int32_t Corner = 9;
constexpr int32_t TriggerType = 10;
constexpr int32_t Sellable = 11;
constexpr int32_t Rebuild = 12;
// Codes from here on name a parameter: code - ParameterBase.
constexpr int32_t ParameterBase = 100;
constexpr int32_t NotAnObject = 999;
}  // namespace TParseError

// The words of the codes 1..12 (index 0 is unused and empty).
extern const char* const ParseErrorNames[13];

// The reason a load message gives for an error code: "Invalid " + the word of a code below 100, or
// "Invalid " + (code - 100) + " parameter". Codes below 100 without a word give "Invalid ".
std::string ParseErrorReason(int32_t code);

// The section a kind of object is written to (overlays: "OverlayPack", which carries them packed);
// empty for any value that is not one of the twelve kind bits.
std::string KindSection(int32_t kind);

// Longest record name and value the scenario writes.
constexpr size_t RecordTextMax = 255;
// Capacity of the names objects hold (trigger names, team type names, references).
constexpr size_t ObjectNameMax = 20;

// One record text "name=value" taken apart: the name is the text before the first "=" (the whole text
// when there is none), the value the text after it; Field(k) is the k-th piece of the value between
// commas, counting from 1, untrimmed, and empty when the value has fewer pieces.
class TRecordFields {
public:
  explicit TRecordFields(const std::string& line);
  const std::string& Name() const { return name_; }
  const std::string& Value() const { return value_; }
  const std::string& Field(int32_t k) const;
  // Number of comma-separated pieces of the value (1 for an empty value).
  int32_t Count() const { return static_cast<int32_t>(fields_.size()); }

private:
  std::string name_;
  std::string value_;
  std::vector<std::string> fields_;
};

// Value checks shared by the line constructors (the number rule of scenario text).
// True and the number when the text is a valid number within lo..hi.
bool NumberIn(const std::string& text, int64_t lo, int64_t hi, int32_t& value);
// A cell number: a valid number within 0..16383.
bool IsCellText(const std::string& text, int32_t& cell);

// The text cut to at most `capacity` characters.
std::string CutTo(const std::string& text, size_t capacity);

// Sets the outputs of IniLine: each text cut to its capacity.
void SetRecordLine(std::string& name, size_t nameCapacity, size_t valueCapacity, std::string& value,
                   const std::string& recordName, const std::string& recordValue);

class TIniObject : public TObject {
public:
  // All fields zero; the kind given.
  explicit TIniObject(int32_t kind = 0) : Kind(kind) {}

  int32_t Kind = 0;
  int32_t SortKey = 0;
  int32_t SearchKey = 0;
  int32_t ErrorCode = 0;
  // Among objects of equal SortKey, saving writes those of lower WriteOrder first (then in list
  // order). Loading sets it; an object made by an edit has -1 and goes first among its equals.
  int32_t WriteOrder = -1;

  // The record this object writes on saving: an empty name means nothing is written. The name and
  // the value are cut to their capacities (the scenario passes RecordTextMax for both).
  virtual void IniLine(std::string& name, size_t nameCapacity, size_t valueCapacity, std::string& value) const;
  // The display name; empty for the plain object.
  virtual std::string GetName() const;
};
