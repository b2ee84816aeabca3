#include "tools/PngWriter.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QVector>
#include <cstring>

#include "core/ReplaceFile.h"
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
  // A fixed resolution (96 dpi): otherwise it comes from the screen of a process that has one, and
  // the same picture would give different files in the editor and in velkor-tool.
  constexpr int DotsPerMeter = 3780;
  png.setDotsPerMeterX(DotsPerMeter);
  png.setDotsPerMeterY(DotsPerMeter);
  const TRgbPalette rgb = RgbPalette(GamePalette);
  png.setColorTable(QVector<QRgb>(rgb.begin(), rgb.end()));
  // QImage pads its lines to 32 bits; the raw picture has no padding, so copy line by line.
  const size_t width = static_cast<size_t>(image.Width());
  for (int y = 0; y < image.Height(); ++y)
    std::memcpy(png.scanLine(y), image.Pixels() + static_cast<size_t>(y) * width, width);
  // Encoded in memory, then put in place by the shared atomic writer: a failed write never leaves a
  // truncated picture where an old one was.
  QByteArray encoded;
  QBuffer buffer(&encoded);
  if (!buffer.open(QIODevice::WriteOnly) || !png.save(&buffer, "PNG")) {
    error = "Cannot write " + path + ": the picture cannot be encoded.";
    return false;
  }
  std::string reason;
  if (!ReplaceFile(path, std::string(encoded.constData(), static_cast<size_t>(encoded.size())), &reason)) {
    error = "Cannot write " + path + ": " + reason + ".";
    return false;
  }
  return true;
}
