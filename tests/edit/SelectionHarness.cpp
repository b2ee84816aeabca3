/*
 * Loads the small scenario into a document for selection tests and adds lookup, selection and
 * section helpers over it.
 */
#include "SelectionHarness.h"

#include <gtest/gtest.h>

#include <vector>

namespace edittest {

TSmallDoc::TSmallDoc(const std::string& theater) {
  auto scenario = std::make_unique<TScenario>("small.ini");
  std::string text = SmallScenarioText();
  // Nine is the length of TEMPERATE, the only theater name in the text.
  text.replace(text.find("TEMPERATE"), 9, theater);
  // The first tank carries the trigger, so that pasting shows what keeps it.
  text.replace(text.find("64,Guard,None"), 13, "64,Guard,alarm");
  scenario->GetIni(text);
  doc = std::make_unique<TScenarioDocument>(std::move(scenario));
}

TMapObject* TSmallDoc::At(int32_t kind, int32_t x, int32_t y) {
  int32_t i = -1;
  // NextObject walks the objects of one kind from cursor -1; objects whose Cell is negative are
  // passed over.
  while (TIniObject* o = s().NextObject(kind, i))
    if (auto* m = static_cast<TMapObject*>(o); m->X == x && m->Y == y && m->Cell >= 0) return m;
  // The failure is recorded without stopping the test, and the null result goes on into Select's
  // list.
  ADD_FAILURE() << "no object of kind " << kind << " at " << x << "," << y;
  return nullptr;
}

void TSmallDoc::Select(std::initializer_list<std::tuple<int32_t, int32_t, int32_t>> objects) {
  std::vector<TMapObject*> list;
  for (auto [kind, x, y] : objects) list.push_back(At(kind, x, y));
  sel().Set(list);
}

std::string TSmallDoc::Names() {
  std::string text;
  for (const TMapObject* o : sel().Objects())
    text += (text.empty() ? "" : " ") + KindName(o->Kind) + "@" + std::to_string(o->X) + "," + std::to_string(o->Y);
  return text;
}

std::string Section(const std::string& text, const std::string& name) {
  const std::string head = "[" + name + "]\r\n";
  const size_t at = text.find(head);
  if (at == std::string::npos) return "";
  const size_t start = at + head.size();
  // With no later section, find gives npos, npos + 2 wraps to 1 and the length wraps too, so the
  // rest of the text is kept.
  std::string body = text.substr(start, text.find("\r\n[", start) + 2 - start);
  // Sections are apart by an empty line.
  while (body.size() >= 4 && body.compare(body.size() - 4, 4, "\r\n\r\n") == 0) body.resize(body.size() - 2);
  return body;
}

}  // namespace edittest
