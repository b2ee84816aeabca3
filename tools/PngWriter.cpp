#include "tools/PngWriter.h"

#include <QImage>
#include <QString>
#include <QVector>
#include <cstring>

#include "graphics/Palette.h"

bool WritePng(const std::string& path, const TRawImage& image, std::string& error) {
  if (image.Width() <= 0 || image.Height() <= 0) {
    error = "Cannot write " + path + ": the picture is empty.";
    return false;
  }
  QImage png(image.Width(), image.Height(), QImage::Format_Indexed8);
  if (png.isNull()) {
    error = "Cannot write " + path + ": the picture is too large.";
    return false;
  }
  QVector<QRgb> colours(PaletteColours);
  for (int i = 0; i < PaletteColours; ++i) {
    // 6-bit components: 63 must become 255, so scale rather than shift.
    auto scale = [](uint8_t v) { return (static_cast<int>(v) * 255 + 31) / 63; };
    colours[i] = qRgb(scale(GamePalette[3 * i]), scale(GamePalette[3 * i + 1]), scale(GamePalette[3 * i + 2]));
  }
  png.setColorTable(colours);
  // QImage pads its lines to 32 bits; the raw picture has no padding, so copy line by line.
  const size_t width = static_cast<size_t>(image.Width());
  for (int y = 0; y < image.Height(); ++y)
    std::memcpy(png.scanLine(y), image.Pixels() + static_cast<size_t>(y) * width, width);
  if (!png.save(QString::fromStdString(path), "PNG")) {
    error = "Cannot write " + path + ".";
    return false;
  }
  return true;
}
