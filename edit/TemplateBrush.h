#pragma once
// Painting terrain templates over many cells at once: a brush that stamps the selected template along
// a stroke of cells, and a fill that replaces the connected area of one template with another.
//
// The brush tiles: the template is stamped at the stroke's first cell and then at every place of the
// lattice the first stamp starts (steps of the template's own width and height) that the stroke
// passes over, so stamps sit side by side and never overlap. A whole stroke is one undoable entry.
//
// With random icons each cell the brush or fill reaches gets one icon of the template, picked by a
// seeded generator from the template's icons (its cells that have one), so open ground made of a
// template with several one-cell icons does not look tiled. The same seed gives the same icons.

#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

class TScenarioDocument;
class TTemplateShapes;

// The template's icons (positions row * width + column that have one) and its size; false when the
// template does not exist or has no icon.
bool TemplateIcons(const TTemplateShapes& shapes, int32_t type, std::vector<uint8_t>& icons, int32_t& width,
                   int32_t& height);

// Whether random icons make sense for the template: it has at least two icons.
bool OffersRandomIcons(const TTemplateShapes& shapes, int32_t type);

class TTemplateBrush {
public:
  TTemplateBrush(TScenarioDocument& document, const TTemplateShapes& shapes);
  ~TTemplateBrush();
  TTemplateBrush(const TTemplateBrush&) = delete;
  TTemplateBrush& operator=(const TTemplateBrush&) = delete;

  // One icon per cell, picked at random, instead of the template's own layout.
  bool RandomIcons = false;
  // Restarts the icon generator (the same seed gives the same icons).
  void Seed(uint32_t seed) { random_.seed(seed); }

  // Starts a stroke of template `type` at cell (x, y), stamping it there. False, with nothing started,
  // when a stroke is under way already, the template does not exist or the document has a transaction
  // open. Returns whether the stroke started.
  bool BeginStroke(int32_t type, int32_t x, int32_t y);
  // The stroke moves on to cell (x, y): every lattice place on the line of cells from the last one to
  // this one not stamped in this stroke yet is stamped. Returns whether the ground changed (the view
  // then redraws; the change is announced when the stroke ends).
  bool StrokeTo(int32_t x, int32_t y);
  // Ends the stroke: what it changed becomes one undoable entry, announced. Nothing changed leaves no
  // entry.
  void EndStroke();
  // Takes back what the stroke changed and ends it without an entry.
  void CancelStroke();
  bool InStroke() const { return stroking_; }

  // Replaces the template under cell (x, y), with every cell of it connected to that one through
  // the four neighbours, by template `type`, tiled from (x, y) (cells of the tiling without an icon
  // keep their ground) or with random icons. The area ends at the map's edge and at other templates;
  // template 0 and no template count as the same plain ground. One undoable entry; returns the number
  // of cells whose ground changed.
  int32_t Fill(int32_t type, int32_t x, int32_t y);

private:
  // Stamps the lattice place holding cell (x, y) unless the stroke has done so already.
  bool StampAt(int32_t x, int32_t y);
  // The ground cell (x, y) gets for a tiling anchored at (ax, ay): false for a cell of the tiling
  // without an icon.
  bool GroundFor(int32_t x, int32_t y, int32_t ax, int32_t ay, uint8_t& icon);
  std::string Name(const char* verb, int32_t type) const;

  TScenarioDocument& document_;
  const TTemplateShapes& shapes_;
  std::mt19937 random_{0};

  bool stroking_ = false;
  int32_t type_ = 0, width_ = 1, height_ = 1;
  const uint8_t* map_ = nullptr;
  std::vector<uint8_t> icons_;
  int32_t anchorX_ = 0, anchorY_ = 0, lastX_ = 0, lastY_ = 0;
  std::set<std::pair<int32_t, int32_t>> stamped_;
};
