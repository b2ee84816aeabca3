// velkor-tool mix sheet and the contact sheet composition: pictures drawn whole and opaque, templates
// in their shape, every frame on request, nested archives, the width limit and the exit codes.

#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>
#include <QString>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <sstream>

#include "archive/MixWriter.h"
#include "graphics/Palette.h"
#include "graphics/SpriteFile.h"
#include "graphics/SpriteWriter.h"
#include "graphics/TemplateFile.h"
#include "testutil/TestUtil.h"
#include "testutil/ToolRunner.h"
#include "tools/ToolCommand.h"
#include "demodata/ContactSheet.h"

using testutil::RunToolHere;
using testutil::TToolRun;

namespace {

// A w x h picture whose pixels are a pattern of palette indices that occurs nowhere else: no two
// neighbouring pixels alike, and colour 0 (transparent) inside, which the sheet must still show.
std::vector<uint8_t> Pattern(int w, int h, int seed) {
  std::vector<uint8_t> p(static_cast<size_t>(w * h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p[static_cast<size_t>(y * w + x)] = static_cast<uint8_t>((x * 7 + y * 13 + seed * 31) % 200 + 16);
  p[static_cast<size_t>(w + 1)] = 0;
  return p;
}

std::vector<uint8_t> Sprite(int w, int h, int frames, int seed) {
  std::vector<TSpriteFrameSource> f;
  for (int k = 0; k < frames; ++k) f.push_back({Pattern(w, h, seed + k), SpriteKeyFrame, -1});
  return WriteSpriteFile(w, h, f).value();
}

// 2 x 2 cells, the top-right one empty.
std::vector<uint8_t> Template(int seed) {
  return WriteTemplateFile(2, 2, {0, 255, 1, 2}, {Pattern(24, 24, seed), Pattern(24, 24, seed + 1), Pattern(24, 24, seed + 2)});
}

std::vector<uint8_t> Archive(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& entries) {
  TMixWriter w;
  for (const auto& [name, data] : entries) EXPECT_TRUE(w.Add(name, data));
  std::vector<uint8_t> out;
  EXPECT_TRUE(w.Encrypted(DefaultBlowfishKey(), out));
  return out;
}

// Where the w x h block of palette indices lies in the sheet, if it does.
std::optional<std::pair<int, int>> Find(const QImage& sheet, const std::vector<uint8_t>& block, int w, int h) {
  for (int y = 0; y + h <= sheet.height(); ++y)
    for (int x = 0; x + w <= sheet.width(); ++x) {
      bool same = true;
      for (int by = 0; by < h && same; ++by)
        for (int bx = 0; bx < w && same; ++bx)
          same = sheet.pixelIndex(x + bx, y + by) == block[static_cast<size_t>(by * w + bx)];
      if (same) return std::make_pair(x, y);
    }
  return std::nullopt;
}

QImage Load(const std::string& path) {
  QImage image(QString::fromStdString(path));
  EXPECT_FALSE(image.isNull()) << path;
  EXPECT_EQ(image.format(), QImage::Format_Indexed8);
  return image;
}

class SheetCommand : public ::testing::Test {
protected:
  testutil::TempDir dir;
  std::string archive = dir.file("pictures.mix");
  std::string png = dir.file("sheet.png");
  void SetUp() override {
    testutil::WriteBytes(archive, Archive({{"E1.SHP", Sprite(20, 16, 3, 1)},
                                           {"CLEAR1.DES", Template(40)},
                                           {"readme.txt", {'h', 'i'}}}));
  }
};

TEST_F(SheetCommand, DrawsEachPictureOpaqueAndTemplatesInTheirShape) {
  const TToolRun r = RunToolHere({"mix", "sheet", archive, "-o", png});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("2 pictures"), std::string::npos) << r.out;
  const QImage sheet = Load(png);
  ASSERT_EQ(sheet.colorCount(), PaletteColours);
  EXPECT_EQ(sheet.color(0), qRgb(0, 0, 0));
  EXPECT_EQ(sheet.color(15), qRgb(255, 255, 255));
  // Frame 0 only, transparent pixel and all; frames 1 and 2 are not on the sheet.
  EXPECT_TRUE(Find(sheet, Pattern(20, 16, 1), 20, 16));
  EXPECT_FALSE(Find(sheet, Pattern(20, 16, 2), 20, 16));
  // The template's three tiles in their cells, the empty cell left as background.
  const auto topLeft = Find(sheet, Pattern(24, 24, 40), 24, 24);
  ASSERT_TRUE(topLeft);
  EXPECT_EQ(Find(sheet, Pattern(24, 24, 41), 24, 24), std::make_pair(topLeft->first, topLeft->second + 24));
  EXPECT_EQ(Find(sheet, Pattern(24, 24, 42), 24, 24), std::make_pair(topLeft->first + 24, topLeft->second + 24));
  for (int y = 0; y < 24; ++y)
    for (int x = 24; x < 48; ++x)
      ASSERT_EQ(sheet.pixelIndex(topLeft->first + x, topLeft->second + y), SheetBackground) << x << "," << y;
  EXPECT_NE(SheetBackground, 0);
}

TEST_F(SheetCommand, FramesOptionShowsEveryFrame) {
  const TToolRun r = RunToolHere({"mix", "sheet", "--frames", archive, "-o", png});
  ASSERT_EQ(r.code, 0) << r.err;
  const QImage sheet = Load(png);
  for (int k = 0; k < 3; ++k) EXPECT_TRUE(Find(sheet, Pattern(20, 16, 1 + k), 20, 16)) << "frame " << k;
  EXPECT_TRUE(Find(sheet, Pattern(24, 24, 42), 24, 24));
}

TEST_F(SheetCommand, LooksInsideNestedArchivesAndKeepsToTheWidth) {
  // Twelve sprites inside an archive inside another; a narrow sheet wraps them into rows.
  std::vector<std::pair<std::string, std::vector<uint8_t>>> inner;
  const char* ids[] = {"1TNK", "2TNK", "3TNK", "4TNK", "APC", "JEEP", "HARV", "ARTY", "MCV", "V2RL", "TRUK", "MNLY"};
  for (int i = 0; i < 12; ++i) inner.push_back({std::string(ids[i]) + ".SHP", Sprite(30, 30, 1, 100 + i)});
  testutil::WriteBytes(archive, Archive({{"inner.mix", Archive(inner)}}));
  const TToolRun r = RunToolHere({"mix", "sheet", archive, "--in", "inner.mix", "-o", png, "--width", "200"});
  ASSERT_EQ(r.code, 0) << r.err;
  const QImage sheet = Load(png);
  EXPECT_LE(sheet.width(), 200);
  for (int i = 0; i < 12; ++i) EXPECT_TRUE(Find(sheet, Pattern(30, 30, 100 + i), 30, 30)) << ids[i];
}

TEST_F(SheetCommand, ExitCodesAndNoFileOnFailure) {
  testutil::WriteBytes(dir.file("words.mix"), Archive({{"readme.txt", {'h', 'i'}}}));
  struct TRow {
    TToolArgs Args;
    int Status;
  };
  const std::vector<TRow> rows = {
      {{"mix", "sheet"}, 2},
      {{"mix", "sheet", archive}, 2},                                      // no -o
      {{"mix", "sheet", "-o", png}, 2},                                    // no archive
      {{"mix", "sheet", archive, "-o", png, "--width", "abc"}, 2},
      {{"mix", "sheet", archive, "-o", png, "--width", "10"}, 2},
      {{"mix", "sheet", archive, "-o", png, "--bogus"}, 2},
      {{"mix", "sheet", archive, archive, "-o", png}, 2},
      {{"mix", "sheet", dir.file("missing.mix"), "-o", png}, 2},          // cannot be opened
      {{"mix", "sheet", archive, "--in", "nothere.mix", "-o", png}, 2},  // no such entry
      {{"mix", "sheet", dir.file("words.mix"), "-o", png}, 1},            // no picture in it
      {{"mix", "sheet", archive, "-o", dir.str()}, 2},                    // the output is a directory
  };
  for (const TRow& row : rows) {
    std::string line;
    for (const std::string& a : row.Args) line += a + " ";
    SCOPED_TRACE(line);
    const TToolRun r = RunToolHere(row.Args);
    EXPECT_EQ(r.code, row.Status) << r.err;
    EXPECT_FALSE(r.err.empty());
    EXPECT_FALSE(std::filesystem::exists(png));
  }
}

// A 525 KB archive: one sprite of 65535 frames of 4096 x 4096 pixels whose entries all point at one
// tiny key frame. Kept whole, the frames ask for about 1 TB: the command aborted with bad_alloc.
TEST_F(SheetCommand, FramesOfAHugeSpriteAreBoundedWithAMessage) {
  constexpr int Frames = 65535, Side = 4096;
  std::vector<uint8_t> sprite(SpriteLayout::HeaderSize + SpriteLayout::EntrySize * Frames, 0);
  auto put = [&sprite](size_t at, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) sprite[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
  };
  put(SpriteLayout::FrameCountOffset, Frames, 2);
  put(SpriteLayout::WidthOffset, Side, 2);
  put(SpriteLayout::HeightOffset, Side, 2);
  const uint32_t stream = static_cast<uint32_t>(sprite.size());
  for (size_t k = 0; k < Frames; ++k) {
    const size_t at = SpriteLayout::HeaderSize + SpriteLayout::EntrySize * k;
    put(at + SpriteLayout::EntryDataOffset, stream, 3);
    sprite[at + SpriteLayout::EntryFormat] = SpriteKeyFrame;
  }
  // LCW: fill 300 bytes with colour 5, then the end mark.
  for (const uint8_t b : {0xFE, 0x2C, 0x01, 0x05, 0x80}) sprite.push_back(b);
  testutil::WriteBytes(archive, Archive({{"E1.SHP", sprite}}));
  ASSERT_LT(std::filesystem::file_size(archive), 530000u);

  const TToolRun r = RunToolHere({"mix", "sheet", archive, "--frames", "-o", png});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("hold more than 67108864 pixels, the most one sheet shows; the sheet has the first 4 of them"),
            std::string::npos)
      << r.err;
  const QSize size = QImageReader(QString::fromStdString(png)).size();
  EXPECT_GT(size.width(), Side);
  EXPECT_LE(static_cast<int64_t>(size.width()) * size.height(), SheetMaxPixels);
}

TEST(ContactSheet, CandidateNamesAreUniqueAndCoverEveryKindOfPicture) {
  const std::vector<TSheetCandidate> names = SheetCandidateNames();
  std::set<std::string> seen;
  for (const TSheetCandidate& c : names) EXPECT_TRUE(seen.insert(c.Name).second) << c.Name;
  struct TRow {
    std::string Name;
    bool Template;
  };
  const std::vector<TRow> rows = {{"CLEAR1.DES", true}, {"HILL01.WIN", true}, {"BRIDGE1.SNO", true},
                                  {"4TNK.SHP", false},  {"E1.SHP", false},    {"CARR.SHP", false},
                                  {"GOLD01.SHP", false}, {"T01.DES", false},  {"V01.SNO", false},
                                  {"BIB1.WIN", false},  {"WEAP2.SHP", false}, {"TURR.SHP", false}};
  for (const TRow& row : rows) {
    const auto found = std::find_if(names.begin(), names.end(), [&](const TSheetCandidate& c) { return c.Name == row.Name; });
    ASSERT_NE(found, names.end()) << row.Name;
    EXPECT_EQ(found->Template, row.Template) << row.Name;
  }
}

TEST(ContactSheet, ComposeWrapsWithinTheWidthAndDrawsNothingForNoItems) {
  EXPECT_EQ(ComposeContactSheet({}), nullptr);
  std::vector<TSheetGroup> empty(1);
  empty[0].Title = "empty";
  EXPECT_EQ(ComposeContactSheet(empty), nullptr);
  std::vector<TSheetGroup> groups(1);
  for (int i = 0; i < 20; ++i) {
    TRawImagePtr p = NewRawImage(40, 10);
    p->Fill(static_cast<uint8_t>(100 + i));
    groups[0].Items.push_back({"P" + std::to_string(i), std::move(p)});
  }
  groups[0].Items.push_back({"bad ?", nullptr});  // an entry that could not be decoded keeps its label
  TRawImagePtr sheet = ComposeContactSheet(groups, 300);
  ASSERT_NE(sheet, nullptr);
  EXPECT_LE(sheet->Width(), 300);
  EXPECT_GT(sheet->Height(), 10 * 3);  // wrapped into several rows
  for (int i = 0; i < 20; ++i) {
    bool found = false;
    for (int y = 0; y < sheet->Height() && !found; ++y)
      for (int x = 0; x < sheet->Width() && !found; ++x) found = sheet->At(x, y) == 100 + i;
    EXPECT_TRUE(found) << i;
  }
  // A picture wider than the limit still gets a sheet wide enough for it.
  std::vector<TSheetGroup> wide(1);
  wide[0].Items.push_back({"W", NewRawImage(500, 4)});
  sheet = ComposeContactSheet(wide, 100);
  ASSERT_NE(sheet, nullptr);
  EXPECT_GE(sheet->Width(), 500);
}

}  // namespace
