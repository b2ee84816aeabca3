/*
 * Opens a game data set and its image cache for a command and installs the cache's pictures,
 * bringing back the previous pictures when the object goes; also takes the --data option out of
 * argument lists.
 */
#include "tools/ToolDataSet.h"

#include <ostream>

TToolDataSet::~TToolDataSet() {
  // Only an Open that reached its end installed anything, so after a failed Open the earlier
  // pictures stay as they were.
  if (installed_) SetObjectPictures(previous_);
}

bool TToolDataSet::Open(const std::string& directory, const std::string& command, std::ostream& err) {
  const std::string prefix = "velkor-tool " + command + ": " + directory + ": ";
  if (!HasVorn1(directory)) {
    err << prefix << "Stormline:Ironfall data file not found: vorn1.mix\n";
    return false;
  }
  if (!Data.HasGameData(directory)) {
    err << prefix
        << "Stormline:Ironfall data files not found: vorn.mix (or conquer.mix, winter.mix, snow.mix, desert.mix "
           "and general.mix)\n";
    return false;
  }
  if (!Data.OpenDataSet(directory, directory)) {
    err << prefix << "the game data set does not open\n";
    return false;
  }
  Cache = std::make_unique<TGrData>(Data);
  if (Cache->Status != TGrData::StatusOk) {
    err << prefix << "the image cache cannot be built\n";
    return false;
  }
  Pictures = std::make_unique<TImageCachePictures>(*Cache);
  previous_ = SetObjectPictures(Pictures.get());
  installed_ = true;
  return true;
}

bool TakeDataOption(TToolArgs& args, std::string& directory) {
  directory.clear();
  bool seen = false;
  // After an erase, i is not advanced, because the next argument now sits at i. Example: {"in",
  // "--data", "D", "out"} becomes {"in", "out"} with directory "D".
  for (size_t i = 0; i < args.size();) {
    if (args[i] != "--data") {
      ++i;
      continue;
    }
    if (seen || i + 1 >= args.size() || args[i + 1].empty()) return false;
    seen = true;
    directory = args[i + 1];
    args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
  }
  return true;
}
