#pragma once
// The demo game data set: every archive the editor looks for at start (vorn1.mix with hires.mix and
// local.mix inside, the theater archives desert.mix, snow.mix and winter.mix, conquer.mix, the
// scenario archive general.mix, the expansion's vorn2.mix and hires1.mix), filled with the project's
// own pictures (DemoPictures.h), scenarios (DemoScenarios.h) and rules files, in the game's
// encrypted layout. In the separate layout the five main archives lie beside vorn1.mix; in the
// combined layout they are entries of vorn.mix instead.
//
// Every archive, nested ones too, is encrypted with a Blowfish key of its own that depends only on
// its name, and carries the names entry, so the whole set is the same to the byte on every run.

#include <cstdint>
#include <string>
#include <vector>

#include "archive/MixWriter.h"
#include "demodata/DemoScenarios.h"

struct TDemoArchive {
  std::string Name;              // file name, e.g. "vorn1.mix"
  std::vector<uint8_t> Bytes;    // the whole archive
};

// The Blowfish key of the archive with this name (letter case does not matter).
TBlowfishKey DemoArchiveKey(const std::string& archiveName);

// The rules file the editor restores as its default (rules.ini inside local.mix): a section per
// vehicle, infantry, ship, aircraft and structure type with a few keys, and a [General] section.
std::string DemoRulesText();
// The expansion's rules file (duskmoor.ini inside vorn2.mix): the expansion's types and a few
// changes to the main rules.
std::string DemoExpansionRulesText();

// The files of the data set, in memory, in the order they are written: the five main archives (or
// vorn.mix), vorn1.mix, vorn2.mix, hires1.mix. False, with a reason in `error`, when an archive
// cannot be assembled (more entries or bytes than the format holds, or two entries with one id).
bool BuildDemoData(const TDemoPictureFiles& pictures, const std::vector<TDemoScenario>& scenarios, bool combined,
                   std::vector<TDemoArchive>& files, std::string& error);

// Builds the set from the demo pictures and scenarios and writes its files into the directory
// `dir`, which must exist; each file is created or replaced whole. False, with a reason naming the
// file in `error`, on any failure (files written before it stay).
bool WriteDemoData(const std::string& dir, bool combined, std::string& error);
