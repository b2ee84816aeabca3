/*
 * Builds the fake pointer host and the test helpers: a text dump of a scenario for comparing
 * states, pointer events at pixels or cell centres, and a small scenario text. The host owns the
 * document it is given and keeps mode changes to what the theater allows.
 */
#include "PointerHarness.h"

#include <sstream>
#include <typeinfo>

#include "scenario/HouseObjects.h"
#include "scenario/MapObjects.h"

namespace edittest {

std::string Dump(const TScenario& s) {
  std::ostringstream out;
  out << "map " << s.MapX << ' ' << s.MapY << ' ' << s.MapWidth << ' ' << s.MapHeight << '\n';
  for (int32_t i = 0; i < s.Objects.Count(); ++i) {
    const TIniObject* o = s.Objects.Object(i);
    std::string name, value;
    o->IniLine(name, 255, 255, value);
    // The class name comes from typeid and is compiler-specific, so dumps compare only within one
    // build.
    out << typeid(*o).name() << ' ' << o->SortKey << ' ' << o->SearchKey << ' ' << name << '=' << value;
    if (auto* m = dynamic_cast<const TMapObject*>(o)) out << " @" << m->Cell << ',' << m->X << ',' << m->Y;
    if (auto* h = dynamic_cast<const THouseMapObject*>(o)) out << " #" << h->Number;
    out << '\n';
  }
  // The search list is printed as object addresses, so it matches only when the same objects sit
  // in it in the same order.
  for (int32_t i = 0; i < s.Search.Count(); ++i) out << static_cast<const void*>(s.Search.Object(i)) << ' ';
  out << '\n';
  // Each cell's template and icon are folded into one 64-bit value by xor then multiply, so the
  // whole ground shows as one number.
  uint64_t hash = 1469598103934665603ull;
  for (int32_t c = 0; c < ScenarioCellCount; ++c) {
    hash = (hash ^ s.Templates[static_cast<size_t>(c)]) * 1099511628211ull;
    hash = (hash ^ s.Icons[static_cast<size_t>(c)]) * 1099511628211ull;
  }
  out << "ground " << hash << '\n';
  return out.str();
}

TFakeHost::TFakeHost(std::unique_ptr<TScenario> scenario) : document(std::move(scenario)) {}

void TFakeHost::SetMode(int m) {
  // A theater without smudges falls back to the templates mode.
  if (m == TEditMode::Smudge && document.Scenario().Theater == TheaterWithoutSmudges) m = TEditMode::Templates;
  mode = m;
}

void TFakeHost::RefreshWaypointEntry(const TWayPoint& w) { refreshedWaypoints.push_back(w.Type); }

TPointerEvent AtPixel(int32_t x, int32_t y, TButtons b) {
  TPointerEvent e;
  e.x = x;
  e.y = y;
  e.left = b.left;
  e.right = b.right;
  e.ctrl = b.ctrl;
  return e;
}

TPointerEvent AtCell(int32_t column, int32_t row, TButtons b) {
  // Cells are 24 pixels square here; column 3, row 2 gives the pixel (84, 60), its centre.
  return AtPixel(column * 24 + 12, row * 24 + 12, b);
}

std::string SmallScenarioText() {
  return "[Basic]\r\nName=Small\r\nPlayer=Greece\r\n"
         "[Map]\r\nTheater=TEMPERATE\r\nX=1\r\nY=1\r\nWidth=60\r\nHeight=60\r\n"
         "[Waypoints]\r\n0=2000\r\n1=2010\r\n"
         "[Greece]\r\nAllies=Greece\r\n"
         "[TERRAIN]\r\n1300=T01\r\n"
         "[Base]\r\nPlayer=Greece\r\nCount=2\r\n000=FACT,1400\r\n001=POWR,1410\r\n"
         "[STRUCTURES]\r\n0=Greece,FACT,256,1400,0,None,1,0\r\n"
         "[UNITS]\r\n0=Greece,2TNK,256,650,64,Guard,None\r\n1=USSR,3TNK,128,655,128,Hunt,None\r\n"
         "[INFANTRY]\r\n0=Greece,E1,256,900,1,Guard,0,None\r\n"
         "[CellTriggers]\r\n1000=alarm\r\n"
         "[Trigs]\r\nalarm=0,2,0,0,1,-1,0,0,-1,0,4,-1,-1,-1,0,-1,-1,-1\r\n";
}

}  // namespace edittest
