// Packed sections: Base64 text in numbered records over a stream of LCW chunks.
#include <gtest/gtest.h>

#include <random>

#include "core/Base64.h"
#include "ini/Ini.h"

namespace {

// A grid image like a painted map: runs of templates with icons counting up, some noise.
std::vector<uint8_t> MapImage() {
  std::vector<uint8_t> data(49152);
  std::mt19937 rng(7);
  for (int cell = 0; cell < 16384; ++cell) {
    const uint16_t t = (cell / 300) % 7 == 0 ? 0xFFFF : static_cast<uint16_t>((cell / 37) % 400);
    data[cell * 2] = static_cast<uint8_t>(t & 0xFF);
    data[cell * 2 + 1] = static_cast<uint8_t>(t >> 8);
    data[32768 + cell] = static_cast<uint8_t>(rng() % 5 == 0 ? rng() : cell % 9);
  }
  return data;
}

std::string Records(TIni& ini, const std::string& section) {
  std::string joined;
  TIniSection* s = ini.SectionByName(section);
  for (int32_t i = 0; s && i < s->Records.Count(); ++i)
    joined += s->Records.Record(i)->Name + "=" + s->Records.Record(i)->Value + "\n";
  return joined;
}

}  // namespace

TEST(IniPacked, MapImageRoundTripsInSixChunksOfNumberedRecords) {
  const std::vector<uint8_t> image = MapImage();
  TIni ini;
  ini.EncodeSection("MapPack", image.data(), image.size());
  EXPECT_EQ(ini.DecodeSection("MapPack"), image);

  // Records are "1", "2", ... in order, each at most 70 characters, all but the last exactly 70.
  TIniSection* s = ini.SectionByName("MapPack");
  ASSERT_NE(s, nullptr);
  std::string text;
  for (int32_t i = 0; i < s->Records.Count(); ++i) {
    const TIniRecord* r = s->Records.Record(i);
    EXPECT_EQ(r->Name, std::to_string(i + 1));
    if (i + 1 < s->Records.Count()) EXPECT_EQ(r->Value.size(), 70u);
    else EXPECT_LE(r->Value.size(), 70u);
    text += r->Value;
  }
  // Under the Base64: six chunks, each declaring 8192 bytes of data.
  const std::vector<uint8_t> stream = Base64Decode(text);
  size_t at = 0;
  int chunks = 0;
  while (at + 4 <= stream.size()) {
    const size_t packed = stream[at] | (stream[at + 1] << 8);
    EXPECT_EQ(stream[at + 2] | (stream[at + 3] << 8), 8192);
    at += 4 + packed;
    ++chunks;
  }
  EXPECT_EQ(at, stream.size());
  EXPECT_EQ(chunks, 6);
}

TEST(IniPacked, ReadingStopsAtTheFirstMissingOrEmptyNumber) {
  std::vector<uint8_t> data(16384);
  std::mt19937 rng(3);
  for (auto& b : data) b = static_cast<uint8_t>(rng());
  TIni source;
  source.EncodeSection("OverlayPack", data.data(), data.size());
  const std::string full = Records(source, "OverlayPack");
  ASSERT_GT(std::count(full.begin(), full.end(), '\n'), 3);

  // Renaming record 3 to 4 (and dropping the rest) leaves only records 1 and 2 to be read.
  TIni gap;
  gap.SetIniVariable("OverlayPack", "1", source.GetSmartVariable("OverlayPack", "1", ""));
  gap.SetIniVariable("OverlayPack", "2", source.GetSmartVariable("OverlayPack", "2", ""));
  gap.SetIniVariable("OverlayPack", "4", source.GetSmartVariable("OverlayPack", "3", ""));
  gap.SetIniVariable("OverlayPack", "Other", "AAAA");
  const std::vector<uint8_t> partial = gap.DecodeSection("OverlayPack");
  EXPECT_LT(partial.size(), data.size());
  // Nothing was stored while reading.
  EXPECT_EQ(gap.SectionByName("OverlayPack")->Records.Count(), 4);
  EXPECT_FALSE(gap.VariableExists("OverlayPack", "3"));
}

TEST(IniPacked, MissingSectionDecodesToNothingAndStoresNothing) {
  TIni ini;
  EXPECT_TRUE(ini.DecodeSection("MapPack").empty());
  EXPECT_EQ(ini.SectionIndex("MapPack"), -1);
}

TEST(IniPacked, EncodingKeepsTheSectionInPlaceAndReplacesItsRecords) {
  TIni ini;
  ini.Get("[Basic]\r\nName=x\r\n[MapPack]\r\n1=old\r\n99=stale\r\n[Map]\r\nX=1\r\n");
  const uint8_t data[] = {1, 2, 3};
  ini.EncodeSection("mappack", data, sizeof data);
  EXPECT_EQ(ini.SectionIndex("MapPack"), 1);
  EXPECT_EQ(Records(ini, "MapPack"), "1=BQADAIMBAgOA\n");  // header 05 00 03 00, then 83 01 02 03 80
  EXPECT_EQ(ini.DecodeSection("MapPack"), std::vector<uint8_t>({1, 2, 3}));

  // A new section goes to the end of the document.
  ini.EncodeSection("OverlayPack", data, sizeof data);
  EXPECT_EQ(ini.SectionIndex("OverlayPack"), ini.Sections.Count() - 1);
}

TEST(IniPacked, DamagedTextGivesAShortOrGarbledResultWithoutFailing) {
  const char* damaged[] = {
      "////////////////",   // a chunk header claiming 65535 compressed bytes
      "AAAA",               // a chunk of size 0, then the end
      "CQABAgO",            // a chunk cut short
      "!!!!",               // nothing of the alphabet
      "/wD/AP8A/wD/AP8A",   // commands copying from before the output
  };
  for (const char* text : damaged) {
    SCOPED_TRACE(text);
    TIni ini;
    ini.SetIniVariable("MapPack", "1", text);
    const std::vector<uint8_t> out = ini.DecodeSection("MapPack");
    EXPECT_LE(out.size(), TIni::PackedSectionMax);
    EXPECT_NE(out.size(), 49152u);
  }
}
