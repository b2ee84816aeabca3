#pragma once
// Paints the terrain grid of a demo scenario with a theater's real templates, stamped by their real
// shapes: the painter is told where a material (water, road, cliff, wall) should lie as a mask over
// map pixels and picks, for every cell the material runs through, the template and position whose
// tiles agree best with the mask. The tiles are compared, not the template names, so the result
// follows whatever the theater's pictures show.
//
// A tile is judged on a 4 × 4 grid of 6 × 6 pixel blocks: a block shows the material when most of
// its pixels are of the material's colours. The mask is sampled at the blocks' centres.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "scenario/MapPack.h"
#include "demodata/DemoTemplateSet.h"

// Whether the material lies at map pixel (x, y), 0 <= x, y < 3072.
using TMapMask = std::function<bool(int x, int y)>;
// Which palette colours show a material.
using TColourSet = std::array<bool, 256>;

class TDemoMapPainter {
public:
  explicit TDemoMapPainter(const TDemoTemplateSet& set);

  // Every cell starts without template (NoTemplate, icon 0) and free.
  TTemplateGrid Templates;
  TIconGrid Icons;

  const TDemoTemplateSet& Set() const { return set_; }

  // The water colours of the palette.
  static TColourSet WaterColours();
  // The colours the family's tiles use markedly more often than plain ground (CLEAR1) does: what
  // makes a road a road or a cliff a cliff in this theater's pictures.
  TColourSet FeatureColours(const std::vector<int32_t>& family) const;

  // Lays templates of the family along the material of the mask: every free cell of the rectangle
  // (x0, y0)-(x1, y1) inclusive that the material runs through gets the piece and position that
  // match the mask best (a piece may reach beyond the rectangle, never over a taken cell). A
  // placement is taken only when it matches better than leaving its cells plain would; with
  // waterBase, "plain" for a cell is ground or water fill, whichever its majority is (shores),
  // otherwise plain ground (roads, cliffs). Returns the number of templates placed.
  int PaintFeature(const TMapMask& mask, const std::vector<int32_t>& family, const TColourSet& colours,
                   bool waterBase, int x0, int y0, int x1, int y1);
  // Gives every free cell of the rectangle whose samples lie mostly in the mask the template `type`
  // (its icon chosen by the cell's position modulo the template's size, so that large fills tile).
  // Returns the number of cells filled.
  int Fill(const TMapMask& mask, int32_t type, int x0, int y0, int x1, int y1);
  // Stamps the template with its top-left cell at (x, y) when every cell it covers is on the map and
  // free; those cells are then taken. False (nothing changed) otherwise.
  bool Stamp(int x, int y, int32_t type);
  // Of the given templates and of the positions whose top-left cell lies within `radius` cells of
  // (x, y), stamps the one whose tiles match the mask best (ties: the first), provided its cells are
  // free. False when none fits.
  bool StampBest(const TMapMask& mask, const std::vector<int32_t>& types, const TColourSet& colours, int x, int y,
                 int radius);
  bool Free(int x, int y) const;
  // Marks a cell as taken without painting it (keeps later features off it).
  void Take(int x, int y);
  // The cell's mask samples as 16 bits, bit 4 × row + column of the 4 × 4 blocks.
  static uint16_t MaskBits(const TMapMask& mask, int x, int y);

private:
  // The 16-bit block pattern of every map position of a template (0 for empty positions).
  struct TShape {
    int32_t Type = 0;
    int Width = 0, Height = 0;
    const uint8_t* Map = nullptr;
    std::vector<uint16_t> Bits;
  };
  TShape Shape(int32_t type, const TColourSet& colours) const;
  bool Fits(const TShape& s, int x, int y) const;
  void Place(const TShape& s, int x, int y);

  const TDemoTemplateSet& set_;
  std::array<bool, MapCellCount> taken_{};
};
