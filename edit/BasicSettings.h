#pragma once
// The [Basic] section as the basic dialog edits it: one value per key of BasicVariables (22 keys),
// held in the form the key's parameter kind gives it, and written back as text.
//
//   kind        value held                         read (default)            written as
//   2 house     index in HouseNames (-1 unknown)   the house name ("USSR")   the house name
//   3 number    the number                         number rule (0)           decimal
//   6 movie     0 none, else movie index + 1       movie name ("<none>")     "<none>" or the name
//   10 theme    0 none, else theme index + 1       theme file ("No theme")   "No theme" or the file
//   18 text     (NameText)                         the text ("<none>")       the text
//   19 yes/no   1 yes, 0 no                        "yes" in any case ("no")  "yes" / "no"
//   20 fraction thousandths                        decimal number ("0")      FractionText
//
// Reading stores the default of every missing key in the document, so after LoadBasic the section
// holds all 22 keys.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/ParameterKind.h"

class TIni;
class TScenario;

constexpr int BasicKeyCount = 22;

struct TBasicValues {
  std::array<int32_t, BasicKeyCount> Values{};
  // The text of the key of kind 18 ("Name"), at most 255 characters.
  std::string NameText;

  bool operator==(const TBasicValues&) const = default;
};

// The key's kind and name (table order of BasicVariables).
TParameterKind BasicKind(int key);
std::string BasicKeyName(int key);

// Reads every key of [Basic] in table order, storing the defaults of missing keys.
TBasicValues LoadBasic(TIni& ini);

// Writes every key, defaults included (a house that is not known writes an empty text, which
// removes the key); then the scenario's name is read back from [Basic] Name ("<none>" when missing,
// cut to 80 characters) and its title rebuilt.
void StoreBasic(TScenario& scenario, const TBasicValues& values);

// The text a key is written with.
std::string BasicValueText(const TBasicValues& values, int key);
// The dialog's list entry: the key name cut or padded to 15 characters, then the value as shown
// (a theme by its title rather than its file name).
std::string BasicEntryText(const TBasicValues& values, int key);

// The choices of the combo box editor for kinds 2, 6, 10 and 19 (the value is the index of the
// choice); empty for the other kinds.
std::vector<std::string> BasicChoices(TParameterKind kind);
// The range of the number editor for kinds 3 (0..100) and 20 (0..1000).
struct TBasicRange {
  int32_t low, high;
};
TBasicRange BasicNumberRange(TParameterKind kind);

// Thousandths as a decimal fraction without trailing zeros: 500 gives "0.5", 1000 "1", 0 "0", 125
// "0.125". Independent of the process's locale.
std::string FractionText(int32_t thousandths);
// A decimal number ("0.75", "1", "-.5") times 1000, rounded to the nearest integer and limited to
// 32 bits; 0 when the text is not a number. Independent of the process's locale.
int32_t ParseFraction(const std::string& text);
