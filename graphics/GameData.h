#pragma once
// The game data set: the game's archives, opened once at startup, each with a fixed role.
//
// Two directories are involved. The first (MixPath1) holds vorn1.mix and the optional expansion
// archives; the second (MixPath2) holds the main archives, either as five separate files (layout 0:
// desert.mix, snow.mix, winter.mix, conquer.mix, general.mix) or packed as entries of vorn.mix
// (layout 1). Directories are given with '/' as the separator; a missing trailing '/' is added.
// File names are found in a directory regardless of ASCII letter case (VORN1.MIX, Vorn1.Mix).
//
// There is one process-wide data set, GameData(), which the image cache, the scenario sources and
// the rules commands use; tests construct their own. Failures show a message through the message
// sink (core/Messages.h) and never throw.

#include <cstdint>
#include <memory>
#include <string>

#include "archive/MixFile.h"

// The path of the file called `name` in `directory`, found regardless of ASCII letter case (an exact
// match is preferred; of several case variants the one that sorts first wins), or "" when the
// directory holds no regular file of that name. `directory` may lack its trailing '/'.
std::string FindFileNoCase(const std::string& directory, const std::string& name);

// `directory` with a trailing '/' (an empty directory stays empty: the current directory).
std::string WithTrailingSlash(const std::string& directory);

class TGameData {
public:
  // Values of GameDataLayout.
  static constexpr int32_t LayoutNotFound = -1;
  static constexpr int32_t LayoutSeparate = 0;
  static constexpr int32_t LayoutCombined = 1;

  // Number of theater archives (desert, snow, winter: the rows of the theater table).
  static constexpr int TheaterArchiveCount = 3;

  TGameData() = default;
  ~TGameData() { CloseDataSet(); }
  TGameData(const TGameData&) = delete;
  TGameData& operator=(const TGameData&) = delete;

  // -1 not found, 0 separate archives, 1 combined archive; set by HasGameData.
  int32_t GameDataLayout = LayoutNotFound;

  // The roles. Each is none until OpenDataSet; an archive that failed to open keeps its failed
  // Status (only the optional expansion archives are released and left none on failure).
  std::unique_ptr<TMixFile> CombinedMix;      // vorn.mix, layout 1 only
  std::unique_ptr<TMixFile> DesertMix;        // desert.mix
  std::unique_ptr<TMixFile> SnowMix;          // snow.mix
  std::unique_ptr<TMixFile> WinterMix;        // winter.mix
  std::unique_ptr<TMixFile> ConquerMix;       // conquer.mix
  std::unique_ptr<TMixFile> GeneralMix;       // general.mix
  std::unique_ptr<TMixFile> Vorn1Mix;         // vorn1.mix
  std::unique_ptr<TMixFile> HiresMix;         // hires.mix, entry of Vorn1Mix
  std::unique_ptr<TMixFile> ExpansionMix;     // vorn2.mix, or expand.mix without vorn2.mix; optional
  std::unique_ptr<TMixFile> ExpansionHiresMix;  // hires1.mix; optional
  TMixFile* ScenarioMix = nullptr;            // the same archive as GeneralMix (not owned)

  // The game data check: layout 0 when conquer.mix, winter.mix, snow.mix, desert.mix and general.mix
  // all exist in the directory; else layout 1 when vorn.mix exists; else -1 and false.
  bool HasGameData(const std::string& directory);

  // Opens the data set from the two directories in the layout found by the last HasGameData (an open
  // set is closed first). False at once when the layout is -1; otherwise false when any required
  // archive (vorn.mix in layout 1, the five main archives, vorn1.mix, hires.mix) did not open without
  // error: then the first of them that failed is named, with the reason, in one message
  // (FailureMessage), instead of the archive reader's own messages about the required archives.
  // The archives stay open either way until CloseDataSet. A damaged vorn2.mix or expand.mix
  // shows "Wrong 'expand.mix' or 'vorn2.mix" and is left out (a damaged vorn2.mix does not fall back
  // to expand.mix); a damaged hires1.mix shows "Wrong 'hires1.mix'." and is left out.
  bool OpenDataSet(const std::string& mixPath1, const std::string& mixPath2);

  // The message of the last OpenDataSet that failed on a required archive; empty otherwise.
  std::string FailureMessage;

  // Releases every archive, entries before the archives that hold them.
  void CloseDataSet();

  // The archive of theater t (0 desert, 1 snow, 2 winter), or none for any other t or a role that
  // is not open.
  TMixFile* TheaterMix(int t) const;
};

// The process-wide data set.
TGameData& GameData();

// vorn1.mix exists in the directory.
bool HasVorn1(const std::string& directory);
// GameData().HasGameData, GameData().OpenDataSet and GameData().CloseDataSet.
bool HasGameData(const std::string& directory);
bool OpenDataSet(const std::string& mixPath1, const std::string& mixPath2);
void CloseDataSet();
