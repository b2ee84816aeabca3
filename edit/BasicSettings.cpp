/*
 * Converts each [Basic] key between its text in the document and the int32 the dialog edits,
 * choosing the encoding by the key's parameter kind. LoadBasic walks the keys in table order and
 * fills a TBasicValues. BasicValueText turns a value back into the text StoreBasic writes, and
 * BasicEntryText and BasicChoices build what the dialog lists. For movies and themes, the value is
 * the table index plus one, so that 0 can mean none. The kind-18 key keeps its value at 0 and
 * carries its text in NameText instead.
 */
#include "edit/BasicSettings.h"

#include <charconv>
#include <climits>
#include <cmath>

#include "catalogue/AiVocabulary.h"
#include "catalogue/MapObjectTypes.h"
#include "core/TextUtil.h"
#include "ini/Ini.h"
#include "scenario/Scenario.h"

namespace {

const char* const BasicSection = "Basic";
const char* const NoName = "<none>";
const char* const NoMovie = "<none>";
const char* const NoTheme = "No theme";
const char* const DefaultHouse = "USSR";
// Width of the key column in BasicEntryText; names are cut or padded to it.
constexpr int EntryKeyWidth = 15;

}  // namespace

TParameterKind BasicKind(int key) { return BasicVariables.Kind(key); }
std::string BasicKeyName(int key) { return BasicVariables.Name(key); }

TBasicValues LoadBasic(TIni& ini) {
  TBasicValues v;
  for (int i = 0; i < BasicKeyCount; ++i) {
    const std::string key = BasicKeyName(i);
    int32_t& value = v.Values[static_cast<size_t>(i)];
    switch (BasicKind(i)) {
      case TParameterKind::House: value = HouseNames.IndexByName(ini.GetIniVariable(BasicSection, key, DefaultHouse)); break;
      case TParameterKind::Number: value = ini.GetIniValue(BasicSection, key, 0); break;
      case TParameterKind::Movie: value = MovieNames.IndexByName(ini.GetIniVariable(BasicSection, key, NoMovie)) + 1; break;
      case TParameterKind::Theme:
        value = ThemeTypes.IndexByFileName(ini.GetIniVariable(BasicSection, key, NoTheme)) + 1;
        break;
      case TParameterKind::Text:
        // A text key has no number; only NameText carries it, so every kind-18 key shares that one
        // field.
        value = 0;
        v.NameText = ini.GetIniVariable(BasicSection, key, NoName);
        break;
      case TParameterKind::YesNo: value = IsYes(ini.GetIniVariable(BasicSection, key, "no")) ? 1 : 0; break;
      case TParameterKind::Fraction: value = ParseFraction(ini.GetIniVariable(BasicSection, key, "0")); break;
      default: value = 0; break;
    }
  }
  return v;
}

std::string BasicValueText(const TBasicValues& values, int key) {
  // A key outside 0..BasicKeyCount-1 reads as value 0 instead of indexing past the array.
  const int32_t value = key >= 0 && key < BasicKeyCount ? values.Values[static_cast<size_t>(key)] : 0;
  switch (BasicKind(key)) {
    case TParameterKind::House: return HouseNames.Name(value);
    case TParameterKind::Number: return IntText(value);
    case TParameterKind::Movie: return value == 0 ? NoMovie : MovieNames.Name(value - 1);
    case TParameterKind::Theme: return value == 0 ? NoTheme : ThemeTypes.FileName(value - 1);
    case TParameterKind::Text: return values.NameText;
    case TParameterKind::YesNo: return YesNo(value != 0);
    case TParameterKind::Fraction: return FractionText(value);
    default: return std::string();
  }
}

std::string BasicEntryText(const TBasicValues& values, int key) {
  std::string shown;
  const int32_t value = key >= 0 && key < BasicKeyCount ? values.Values[static_cast<size_t>(key)] : 0;
  // Themes are the one kind whose list text differs from the written text: the title is shown, the
  // file name is written.
  if (BasicKind(key) == TParameterKind::Theme)
    shown = value == 0 ? NoTheme : ThemeTypes.Title(value - 1);
  else
    shown = BasicValueText(values, key);
  return PadRight(BasicKeyName(key), EntryKeyWidth) + shown;
}

void StoreBasic(TScenario& scenario, const TBasicValues& values) {
  for (int i = 0; i < BasicKeyCount; ++i) scenario.Ini.SetIniVariable(BasicSection, BasicKeyName(i), BasicValueText(values, i));
  // Read back from the document rather than from NameText, so the name matches what was just
  // written, and cut to ScenarioNameMax.
  scenario.ScenarioName = scenario.Ini.GetIniVariable(BasicSection, "Name", NoName).substr(0, ScenarioNameMax);
  // Rename to the same file name rebuilds the title from the new scenario name.
  scenario.Rename(scenario.FileName);
}

std::vector<std::string> BasicChoices(TParameterKind kind) {
  std::vector<std::string> out;
  switch (kind) {
    // Positions match the value encodings: yes/no 0 and 1, movie and theme 0 for none then index +
    // 1, house the plain index.
    case TParameterKind::YesNo: out = {"no", "yes"}; break;
    case TParameterKind::House:
      for (int h = 0; h < HouseNames.Count; ++h) out.push_back(HouseNames.Name(h));
      break;
    case TParameterKind::Movie:
      out.push_back(NoMovie);
      for (int m = 0; m < MovieNames.Count; ++m) out.push_back(MovieNames.Name(m));
      break;
    case TParameterKind::Theme:
      out.push_back(NoTheme);
      for (int t = 0; t < ThemeTypes.Count; ++t) out.push_back(ThemeTypes.Title(t));
      break;
    default: break;
  }
  return out;
}

TBasicRange BasicNumberRange(TParameterKind kind) {
  return kind == TParameterKind::Fraction ? TBasicRange{0, 1000} : TBasicRange{0, 100};
}

std::string FractionText(int32_t thousandths) {
  // Widened to 64 bits so that negating INT32_MIN cannot overflow.
  const int64_t v = thousandths;
  const int64_t magnitude = v < 0 ? -v : v;
  std::string text = (v < 0 ? "-" : "") + std::to_string(magnitude / 1000);
  int64_t fraction = magnitude % 1000;
  if (fraction != 0) {
    std::string digits = std::to_string(fraction);
    // Pads to three digits before trimming: 50 gives "50", padded "050", trimmed "05", so the text
    // is "0.05"; -1500 gives "-1.5".
    digits.insert(0, 3 - digits.size(), '0');
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    text += "." + digits;
  }
  return text;
}

int32_t ParseFraction(const std::string& text) {
  std::string t = Trim(text);
  // from_chars takes no leading '+', so one is dropped here; a second one, as in "++1", makes the
  // text read as 0.
  if (!t.empty() && t[0] == '+') t.erase(0, 1);
  if (t.empty() || t[0] == '+') return 0;
  double number = 0;
  const char* end = t.data() + t.size();
  const auto [stop, error] = std::from_chars(t.data(), end, number, std::chars_format::fixed);
  // The whole trimmed text must be consumed, so "0.5x" or "1e3" (not fixed format) gives 0.
  if (error != std::errc() || stop != end || !std::isfinite(number)) return 0;
  const double scaled = std::round(number * 1000.0);
  // Results beyond int32 saturate rather than wrap; "0.75" scales to 750.
  if (scaled >= static_cast<double>(INT32_MAX)) return INT32_MAX;
  if (scaled <= static_cast<double>(INT32_MIN)) return INT32_MIN;
  return static_cast<int32_t>(scaled);
}
