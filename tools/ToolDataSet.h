#pragma once
// The game data set and the image cache for a command of velkor-tool, opened from one directory the
// way the editor opens them from its two settings (both name the same directory here), with the
// cache's pictures installed for scenario objects while the object lives. Objects built while it is
// open get their pictures, hence their spans and offsets, and so the drawing and saving order the
// editor gives them.

#include <iosfwd>
#include <memory>
#include <string>

#include "graphics/GameData.h"
#include "graphics/GrData.h"
#include "scenario/ImageCachePictures.h"
#include "tools/ToolCommand.h"

class TToolDataSet {
public:
  TToolDataSet() = default;
  // Uninstalls the pictures (the ones installed before come back) before the cache goes.
  ~TToolDataSet();
  TToolDataSet(const TToolDataSet&) = delete;
  TToolDataSet& operator=(const TToolDataSet&) = delete;

  // Runs the directory checks (vorn1.mix; the five main archives or vorn.mix), opens the data set and
  // builds the image cache, then installs its pictures. False, after one line on `err` naming the
  // command and the directory, when a check fails, a required archive does not open or the cache
  // cannot be built; the messages of the data set and of the cache go to the message sink.
  bool Open(const std::string& directory, const std::string& command, std::ostream& err);

  TGameData Data;
  std::unique_ptr<TGrData> Cache;
  std::unique_ptr<TImageCachePictures> Pictures;

private:
  bool installed_ = false;
  TObjectPictures* previous_ = nullptr;
};

// Takes "--data DIR" out of the arguments. False when the option is given twice or lacks its
// directory; `directory` stays empty when the option is absent.
bool TakeDataOption(TToolArgs& args, std::string& directory);
