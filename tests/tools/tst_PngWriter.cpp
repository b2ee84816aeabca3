// The PNG writer: palette PNGs that an independent decoder (Qt's, through libpng) reads back to the
// very palette indices, colours and resolution; the same picture always gives the same bytes; files
// replaced whole or not at all.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <filesystem>

#include "graphics/Palette.h"
#include "testutil/TestUtil.h"
#include "graphics/PngWriter.h"

namespace {

TRawImage Pattern(int w, int h, int seed) {
  TRawImage image(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.At(x, y) = static_cast<uint8_t>((x * 7 + y * 13 + seed) * (x % 3 == 0 ? 1 : 31));
  return image;
}

std::string Decoded(const std::string& png, const TRawImage& expected) {
  QImage image;
  if (!image.loadFromData(QByteArray(png.data(), static_cast<qsizetype>(png.size())), "PNG")) return "not decoded";
  if (image.format() != QImage::Format_Indexed8) return "not an indexed picture";
  if (image.width() != expected.Width() || image.height() != expected.Height()) return "another size";
  for (int y = 0; y < expected.Height(); ++y)
    for (int x = 0; x < expected.Width(); ++x)
      if (image.pixelIndex(x, y) != expected.At(x, y)) return "pixel " + std::to_string(x) + "," + std::to_string(y);
  const TRgbPalette rgb = RgbPalette(GamePalette);
  const QList<QRgb> table = image.colorTable();
  if (table.size() != 256) return "a table of " + std::to_string(table.size()) + " colours";
  for (int i = 0; i < 256; ++i)
    if (table[i] != rgb[static_cast<size_t>(i)]) return "colour " + std::to_string(i);
  if (image.dotsPerMeterX() != 3780 || image.dotsPerMeterY() != 3780) return "not 96 dpi";
  return "";
}

}  // namespace

TEST(PngWriter, PalettePicturesDecodeToTheirIndicesColoursAndResolution) {
  const struct {
    int w, h;
  } sizes[] = {{1, 1}, {3, 2}, {1, 300}, {257, 5}, {640, 480}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    const TRawImage image = Pattern(size.w, size.h, size.w);
    const std::string png = EncodePng(image);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png.compare(0, 8, std::string("\x89PNG\r\n\x1a\n", 8)), 0);
    // Colour type 3 (palette), 8 bits.
    EXPECT_EQ(png[24], 8);
    EXPECT_EQ(png[25], 3);
    EXPECT_EQ(Decoded(png, image), "");
    EXPECT_EQ(EncodePng(image), png);
  }
  // A picture whose block is larger than its size: only Width x Height pixels are written.
  TRawImage part(400, 1);
  part.Fill(9);
  ASSERT_TRUE(part.SetSize(10, 20));
  part.At(9, 19) = 200;
  EXPECT_EQ(Decoded(EncodePng(part), part), "");
  // A whole map of one colour compresses to a small file.
  TRawImage flat(3072, 3072);
  flat.Fill(17);
  EXPECT_LT(EncodePng(flat).size(), 64u * 1024u);
}

TEST(PngWriter, WritesWholeFilesOrSaysWhy) {
  testutil::TempDir dir;
  const TRawImage image = Pattern(30, 20, 1);
  std::string error;
  const std::string path = dir.file("map.png");
  testutil::WriteFile(path, "old");
  ASSERT_TRUE(WritePng(path, image, error)) << error;
  EXPECT_EQ(testutil::ReadFile(path), EncodePng(image));

  TRawImage empty(0, 0);
  EXPECT_FALSE(WritePng(dir.file("empty.png"), empty, error));
  EXPECT_EQ(error, "Cannot write " + dir.file("empty.png") + ": the picture is empty.");
  EXPECT_FALSE(std::filesystem::exists(dir.file("empty.png")));
  EXPECT_EQ(EncodePng(empty), "");

  const std::string missing = dir.file("no/such/dir/map.png");
  EXPECT_FALSE(WritePng(missing, image, error));
  EXPECT_EQ(error.rfind("Cannot write " + missing + ": ", 0), 0u) << error;
}
