/*
 * Tests the reader and writer of template files: a 40-byte header with a 16-bit little-endian
 * width at byte 8, height at byte 10 and a 32-bit map offset at byte 36, then 576-byte (24 × 24)
 * icons and a width × height map of icon numbers in which 255 marks an empty cell. A hand-laid
 * two-by-two file is the known-good input. Damaged and randomly mutated copies of it check that a
 * TTemplateFile view stays within its bytes. Files from WriteTemplateFile are read back and
 * compared with the hand-laid one.
 */
#include <gtest/gtest.h>

#include <random>

#include "PictureText.h"
#include "graphics/TemplateFile.h"

using namespace picturetext;

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Icon(uint8_t first) {
  Bytes icon(576);
  // Values cycle through first to first + 10, so icons made from different first bytes (10 and 50
  // below) never equal each other or the all-zero empty tile.
  for (size_t i = 0; i < icon.size(); ++i) icon[i] = static_cast<uint8_t>(first + i % 11);
  return icon;
}

// A hand-laid 2 × 2 template: two icons at 40 and 616, the map at 1192 (icon 1, empty, icon 0,
// icon 1). The other header bytes hold values the reader must ignore.
Bytes TwoByTwo() {
  Bytes file(40, 0xEE);
  file[8] = 2, file[9] = 0;    // width
  file[10] = 2, file[11] = 0;  // height
  // 0x04A8 is 1192 = 40 + 2 × 576, the first byte after the two icons, written low byte first.
  file[36] = 0xA8, file[37] = 0x04, file[38] = 0, file[39] = 0;  // map at 1192
  const Bytes a = Icon(10), b = Icon(50);
  file.insert(file.end(), a.begin(), a.end());
  file.insert(file.end(), b.begin(), b.end());
  file.insert(file.end(), {1, 255, 0, 1});
  return file;
}

void Set32(Bytes& file, size_t at, uint32_t v) {
  // Writes v low byte first, matching the header's little-endian fields.
  for (int i = 0; i < 4; ++i) file[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

TEST(TemplateFile, ReadsSizeMapAndIcons) {
  const Bytes file = TwoByTwo();
  TTemplateFile t(file);
  ASSERT_TRUE(t.Valid());
  EXPECT_EQ(t.Width(), 2);
  EXPECT_EQ(t.Height(), 2);
  EXPECT_EQ(Bytes(t.Map(), t.Map() + 4), (Bytes{1, 255, 0, 1}));
  EXPECT_EQ(t.IconCount(), 2u);  // the 4 map bytes are no whole icon
}

// Tiles by cell and by map position; an empty cell or a cell outside the template gives a tile of
// colour 0 and false, and the tile picture is 24 × 24 in every case.
TEST(TemplateFile, TilesByCellAndByMapPosition) {
  const Bytes file = TwoByTwo();
  TTemplateFile t(file);
  struct Row {
    int x, y;
    bool found;
    Bytes pixels;
  };
  const Bytes empty(576, 0);
  const std::vector<Row> rows = {
      {0, 0, true, Icon(50)}, {1, 0, false, empty}, {0, 1, true, Icon(10)}, {1, 1, true, Icon(50)},
      {2, 0, false, empty},   {0, 2, false, empty}, {-1, 0, false, empty}, {0, -1, false, empty},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("cell " + std::to_string(row.x) + "," + std::to_string(row.y));
    TRawImagePtr out = Filled(200, 200, 9);  // a larger work area holding old pixels
    // The picture starts larger than a tile, then shrinks to 7 × 3; GetTile must resize it to 24 ×
    // 24 and overwrite every old pixel, so a found tile's pixels equal the icon exactly.
    ASSERT_TRUE(out->SetSize(7, 3));
    EXPECT_EQ(t.GetTile(row.x, row.y, *out), row.found);
    EXPECT_EQ(out->Width(), 24);
    EXPECT_EQ(out->Height(), 24);
    EXPECT_EQ(PixelsOf(*out), row.pixels);

    if (row.x >= 0 && row.x < 2 && row.y >= 0 && row.y < 2) {
      TRawImagePtr byIndex = Filled(24, 24, 9);
      // Map position is row × width + column: cell (0, 1) is position 2, whose map byte 0 gives
      // Icon(10).
      EXPECT_EQ(t.GetTileByIndex(row.y * 2 + row.x, *byIndex), row.found);
      EXPECT_EQ(PixelsOf(*byIndex), row.pixels);
    }
  }
  // Positions below 0, or at 4 and beyond the 2 × 2 map, find nothing and still clear the picture
  // to colour 0.
  for (int n : {-1, 4, 1000}) {
    SCOPED_TRACE("map position " + std::to_string(n));
    TRawImagePtr out = Filled(24, 24, 9);
    EXPECT_FALSE(t.GetTileByIndex(n, *out));
    EXPECT_EQ(PixelsOf(*out), empty);
  }
}

TEST(TemplateFile, TooSmallTilePictureIsLeftAlone) {
  const Bytes file = TwoByTwo();
  TTemplateFile t(file);
  // 23 wide is one short of a tile; the picture keeps its size and all its pixels of colour 9.
  TRawImagePtr out = Filled(23, 25, 9);
  EXPECT_FALSE(t.GetTile(0, 0, *out));
  EXPECT_EQ(out->Width(), 23);
  EXPECT_EQ(PixelsOf(*out), Bytes(23 * 25, 9));
}

// Damaged files: a header or map outside the file makes the whole template unusable; an icon
// outside the file makes just that tile missing.
TEST(TemplateFile, DamagedFilesNeverReadOutsideTheirBytes) {
  struct Row {
    const char* fault;
    void (*damage)(Bytes&);
    bool valid;
    std::vector<bool> tiles;  // GetTileByIndex results for map positions 0..3 when valid
  };
  // The 2^32 - 1 offset is one where adding the map size in 32 bits would wrap; 65535 × 65535
  // cells ask for a map far larger than the file. Both must still be refused.
  const std::vector<Row> rows = {
      {"header cut off", [](Bytes& f) { f.resize(39); }, false, {}},
      {"map offset beyond the file", [](Bytes& f) { Set32(f, 36, 0x7FFFFFFF); }, false, {}},
      {"map offset at 2^32 - 1", [](Bytes& f) { Set32(f, 36, 0xFFFFFFFF); }, false, {}},
      {"map running past the end", [](Bytes& f) { f.pop_back(); }, false, {}},
      {"map larger than the file", [](Bytes& f) { f[8] = 0xFF, f[9] = 0xFF, f[10] = 0xFF, f[11] = 0xFF; }, false, {}},
      {"icon number beyond the file", [](Bytes& f) { f[f.size() - 1] = 200; }, true, {true, false, true, false}},
      {"icon cut by the end of the file",
       [](Bytes& f) {
         // The map moves into icon 1, which then runs past the file's end.
         f.resize(40 + 576 + 300);
         // The map now starts at 716, 100 bytes into icon 1, whose 576 bytes would end at 1192,
         // past the file's 916; positions 0 and 3 name icon 1 and fail, position 2 names icon 0
         // and succeeds, position 1 stays empty.
         Set32(f, 36, 40 + 576 + 100);
         f[716] = 1, f[717] = 255, f[718] = 0, f[719] = 1;
       },
       true, {false, false, true, false}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.fault);
    Bytes file = TwoByTwo();
    row.damage(file);
    // The view reads this copy, not file: after resize or pop_back, file's capacity can still hold
    // the removed bytes, while the copy is built from just the remaining ones.
    const Bytes exact(file.begin(), file.end());
    TTemplateFile t(exact);
    EXPECT_EQ(t.Valid(), row.valid);
    TRawImagePtr out = NewRawImage(24, 24);
    if (!row.valid) {
      EXPECT_EQ(t.Width(), 0);
      EXPECT_EQ(t.Height(), 0);
      EXPECT_EQ(t.Map(), nullptr);
      EXPECT_FALSE(t.GetTile(0, 0, *out));
      continue;
    }
    for (int n = 0; n < 4; ++n) EXPECT_EQ(t.GetTileByIndex(n, *out), row.tiles[static_cast<size_t>(n)]) << n;
  }
}

TEST(TemplateFile, MutatedFilesNeverLeaveTheirBuffers) {
  std::mt19937 random(99);
  const Bytes good = TwoByTwo();
  int validViews = 0;
  for (int round = 0; round < 2000; ++round) {
    Bytes file = good;
    for (int c = 0; c < 3; ++c) {
      // Odd rounds change only header bytes, even rounds any byte; seed 99 makes every run mutate
      // the same way.
      const size_t at = round % 2 ? random() % 40 : random() % file.size();  // half of the time the header
      file[at] = static_cast<uint8_t>(random());
    }
    // When random() % 3 is 0, about one round in three, the file is also cut to a random shorter
    // length.
    file.resize(random() % 3 ? file.size() : random() % file.size());
    const Bytes exact(file.begin(), file.end());
    TTemplateFile t(exact);
    validViews += t.Valid();
    TRawImagePtr out = NewRawImage(24, 24);
    const int cells = t.Width() * t.Height();
    // Cells are capped at 64 because a mutated width and height can each reach 65535; a found tile
    // must name an icon that IconCount says exists.
    for (int n = 0; n < std::min(cells, 64); ++n) {
      if (t.GetTileByIndex(n, *out)) {
        ASSERT_LT(t.Map()[n], t.IconCount());
      }
    }
  }
  // At least one mutated file must still read as valid, so the tile checks above are not all
  // skipped.
  EXPECT_GT(validViews, 0);
}

TEST(TemplateFile, DefaultViewIsAnEmptyTemplate) {
  TTemplateFile t;
  EXPECT_FALSE(t.Valid());
  EXPECT_EQ(t.IconCount(), 0u);
  TRawImagePtr out = Filled(24, 24, 5);
  EXPECT_FALSE(t.GetIcon(0, *out));
  // Even with no template, GetIcon clears the picture to colour 0.
  EXPECT_EQ(PixelsOf(*out), Bytes(576, 0));
}

TEST(TemplateFile, WrittenTemplatesReadBack) {
  struct Row {
    const char* name;
    int width, height;
    Bytes map;
    int icons;
  };
  const std::vector<Row> rows = {
      {"one cell", 1, 1, {0}, 1},
      {"the hand-laid layout", 2, 2, {1, 255, 0, 1}, 2},
      {"wide with empty cells", 4, 2, {0, 1, 2, 255, 255, 3, 4, 5}, 6},
      {"all cells empty", 3, 1, {255, 255, 255}, 0},
      {"no cells", 0, 0, {}, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<Bytes> icons;
    // First bytes 1, 21, 41 and so on keep each icon's pixels distinct, so a tile drawn from the
    // wrong icon fails the pixel check.
    for (int i = 0; i < row.icons; ++i) icons.push_back(Icon(static_cast<uint8_t>(20 * i + 1)));
    const Bytes file = WriteTemplateFile(row.width, row.height, row.map, icons);
    ASSERT_FALSE(file.empty());
    TTemplateFile t(file);
    ASSERT_TRUE(t.Valid());
    EXPECT_EQ(t.Width(), row.width);
    EXPECT_EQ(t.Height(), row.height);
    EXPECT_EQ(Bytes(t.Map(), t.Map() + row.map.size()), row.map);
    EXPECT_EQ(t.IconCount(), static_cast<size_t>(row.icons));
    TRawImagePtr out = NewRawImage(24, 24);
    for (int n = 0; n < static_cast<int>(row.map.size()); ++n) {
      const uint8_t cell = row.map[static_cast<size_t>(n)];
      EXPECT_EQ(t.GetTileByIndex(n, *out), cell != 255) << n;
      EXPECT_EQ(PixelsOf(*out), cell == 255 ? Bytes(576, 0) : icons[cell]) << n;
    }
  }
  // The hand-laid file and the written one agree on every field the reader uses.
  const Bytes written = WriteTemplateFile(2, 2, {1, 255, 0, 1}, {Icon(10), Icon(50)});
  Bytes expected = TwoByTwo();
  for (size_t i = 0; i < 40; ++i) {
    // The writer zeroes the header bytes the reader ignores (0 to 7 and 12 to 35), where the
    // hand-laid file holds 0xEE; width, height, map offset, icons and map must match byte for
    // byte.
    if (i < 8 || (i >= 12 && i < 36)) expected[i] = 0;
  }
  EXPECT_EQ(written, expected);
}

TEST(TemplateFile, WriterRefusesWhatCannotBeStored) {
  struct Row {
    const char* fault;
    int width, height;
    Bytes map;
    std::vector<Bytes> icons;
  };
  // A map byte can name icons 0 to 254 because 255 marks an empty cell, so 256 icons cannot all be
  // named; widths and heights must fit the header's 16-bit fields, and icons must be exactly 576
  // bytes.
  const std::vector<Row> rows = {
      {"negative width", -1, 1, {}, {}},
      {"height beyond 16 bits", 1, 65536, {}, {}},
      {"map of the wrong size", 2, 2, {0, 0, 0}, {Icon(0)}},
      {"map naming a missing icon", 1, 1, {1}, {Icon(0)}},
      {"icon of the wrong size", 1, 1, {0}, {Bytes(575, 1)}},
      {"more icons than a map byte can name", 1, 1, {0}, std::vector<Bytes>(256, Icon(0))},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.fault);
    EXPECT_TRUE(WriteTemplateFile(row.width, row.height, row.map, row.icons).empty());
  }
  EXPECT_FALSE(WriteTemplateFile(1, 1, {254}, std::vector<Bytes>(255, Icon(0))).empty());  // the most icons
}
