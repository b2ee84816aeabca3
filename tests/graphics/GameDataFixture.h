#pragma once
// Small game archives for the data set and image cache tests: encrypted archives built in memory or
// on disk from named files, sprites whose frames tell by their colour which frame they are, and
// tiny template files.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "archive/MixFile.h"
#include "archive/MixWriter.h"
#include "graphics/SpriteWriter.h"
#include "graphics/TemplateFile.h"
#include "testutil/TestUtil.h"

namespace gamedatatest {

using Bytes = std::vector<uint8_t>;
using TFiles = std::map<std::string, Bytes>;

// The archive's bytes in the encrypted layout the game reads. A file the writer refuses (two names
// of one id) or an archive it cannot lay out fails the test: the archive would lack what it holds.
inline Bytes ArchiveBytes(const TFiles& files) {
  TMixWriter writer;
  for (const auto& [name, data] : files) EXPECT_TRUE(writer.Add(name, data)) << name;
  Bytes out;
  EXPECT_TRUE(writer.Encrypted(DefaultBlowfishKey(), out));
  return out;
}

inline std::unique_ptr<TMixFile> MemoryArchive(const TFiles& files, const std::string& name = "test.mix") {
  return std::make_unique<TMixFile>(ArchiveBytes(files), name);
}

// Bytes that are not an archive: the flags word lacks the encrypted bit.
inline Bytes Damaged() { return Bytes{'n', 'o', 't', ' ', 'a', ' ', 'm', 'i', 'x'}; }

// A sprite of `count` frames of width × height; frame k is drawn by draw(k, pixels).
template <typename TDraw>
Bytes SpriteOf(int width, int height, int count, TDraw draw) {
  std::vector<TSpriteFrameSource> frames(static_cast<size_t>(count));
  for (int k = 0; k < count; ++k) {
    TSpriteFrameSource& f = frames[static_cast<size_t>(k)];
    f.Pixels.assign(static_cast<size_t>(width * height), 0);
    draw(k, f.Pixels);
  }
  auto file = WriteSpriteFile(width, height, frames);
  return file ? *file : Bytes{};
}

// The colour of frame k of the sprites of FrameSprite: `base` + k. The tests keep these clear of the
// house ramp (80..95) and of the shadow colour 4, so house tables and transparent copies leave them.
inline uint8_t FrameColour(uint8_t base, int k) { return static_cast<uint8_t>(base + k); }

// Every pixel of frame k is FrameColour(base, k).
inline Bytes FrameSprite(int width, int height, int count, uint8_t base) {
  return SpriteOf(width, height, count, [base](int k, Bytes& px) { px.assign(px.size(), FrameColour(base, k)); });
}

// A template of width × height cells whose cell i has icon i filled with colour first + i, except
// the cells listed in `empty` (map byte 255).
inline Bytes TemplateOf(int width, int height, uint8_t first, const std::vector<int>& empty = {}) {
  std::vector<uint8_t> map;
  std::vector<std::vector<uint8_t>> icons;
  for (int i = 0; i < width * height; ++i) {
    bool isEmpty = false;
    for (int e : empty) isEmpty = isEmpty || e == i;
    if (isEmpty) {
      map.push_back(TemplateLayout::EmptyCell);
    } else {
      map.push_back(static_cast<uint8_t>(icons.size()));
      icons.emplace_back(TemplateLayout::IconBytes, static_cast<uint8_t>(first + i));
    }
  }
  return WriteTemplateFile(width, height, map, icons);
}

inline void WriteArchive(const testutil::TempDir& dir, const std::string& name, const TFiles& files) {
  testutil::WriteBytes(dir.file(name), ArchiveBytes(files));
}

// An archive holding one text file ROLE.TXT with `role` in it, so a test can tell archives apart.
inline TFiles Marked(const std::string& role, TFiles files = {}) {
  files["ROLE.TXT"] = Bytes(role.begin(), role.end());
  return files;
}

inline std::string RoleOf(TMixFile* mix) {
  if (!mix || mix->Status != TMixFile::StatusOk) return "<not open>";
  std::vector<uint8_t> text;
  if (!mix->Get("ROLE.TXT", text)) return "<no role>";
  return std::string(text.begin(), text.end());
}

}  // namespace gamedatatest
