// A scenario loaded from arbitrary text and saved, as the editor opens and saves one. The sanitizers
// catch any read or write outside a buffer; beyond that the model keeps its invariants (the map
// rectangle within its bounds, both object lists holding the same objects, the object sections empty
// between saves) and the saved text loads again without a complaint about its packed sections.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/Messages.h"
#include "scenario/Scenario.h"

namespace {

// Counts the messages instead of printing them.
class TCountingSink : public TMessageSink {
public:
  void Show(const std::string& text, const std::string&) override {
    ++count;
    if (text.find("corrupted") != std::string::npos) ++packWarnings;
  }
  TModalResult Ask(const std::string&, const std::string&, TMsgButtons) override { return TModalResult::Ok; }
  int count = 0;
  int packWarnings = 0;
};

const char* const ObjectSections[] = {"SMUDGE",   "TERRAIN",   "Base",         "STRUCTURES", "UNITS",   "SHIPS",
                                      "INFANTRY", "Waypoints", "CellTriggers", "Trigs",      "TeamTypes"};

void CheckModel(const TScenario& s) {
  if (s.MapX < 1 || s.MapX > 120 || s.MapY < 1 || s.MapY > 120) std::abort();
  if (s.MapWidth < 7 || s.MapX + s.MapWidth > 127 || s.MapHeight < 7 || s.MapY + s.MapHeight > 127) std::abort();
  if (s.Objects.Count() != s.Search.Count()) std::abort();
  for (int32_t i = 0; i < s.Objects.Count(); ++i) {
    if (s.Search.IndexOf(s.Objects.Object(i)) < 0) std::abort();
    if (i > 0 && s.Objects.Object(i - 1)->SortKey > s.Objects.Object(i)->SortKey) std::abort();
  }
  for (const char* name : ObjectSections) {
    const TIniSection* section = s.Ini.SectionByName(name);
    if (section != nullptr && section->Records.Count() != 0) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TCountingSink sink;
  TScopedMessageSink scoped(&sink);
  std::string saved;
  {
    TScenario scenario("fuzz.ini");
    scenario.GetIni(reinterpret_cast<const char*>(data), size);
    CheckModel(scenario);
    saved = scenario.PutIni();
    CheckModel(scenario);
  }
  TCountingSink again;
  {
    TScopedMessageSink scopedAgain(&again);
    TScenario scenario("fuzz.ini");
    scenario.GetIni(saved);
    CheckModel(scenario);
  }
  if (again.packWarnings != 0) std::abort();
  return 0;
}
