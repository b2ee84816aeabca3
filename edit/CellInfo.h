#pragma once
// What lies at a cell of a scenario's map, as one line for the editor's status bar: the cell's
// column, row and number, its template and icon, and every visible map object on or over it (type
// name, house, trigger). Made for every pointer move: it looks only at the objects anchored near the
// cell (the scenario's cell index), never at the whole object list.
//
// For example:
//   "12, 34 (cell 4364) | template SH01, icon 3 | overlay TI1 | vehicle Medium Tank (GoodGuy, trigger T1)"

#include <cstdint>
#include <string>

class TScenario;

// Objects anchored this many cells to the left of or above a cell at most are found covering it: the
// widest picture the image cache hands out (200 pixels) spans 8 cells beyond its first.
constexpr int32_t CellInfoMaxSpan = 8;

// The text for cell (x, y); the map objects of the kinds in `visibleMask` only (TObjectKind bits),
// in the order of their drawing keys (SortKey). A cell off the map gives its column and row alone.
std::string CellInfoText(const TScenario& scenario, int32_t x, int32_t y, int32_t visibleMask);
