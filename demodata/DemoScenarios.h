#pragma once
// The scenarios of the demo game data set, as the scenario archive general.mix holds them: INI texts
// in the game's format, named by the scenario picker's pattern (scg01ea.ini, scma1ea.ini, ...).
//
// Each terrain is painted with its theater's real templates, chosen by their tiles (see
// DemoMapPainter.h), and each object stands where its picture fits. Three busy scenarios, one per
// theater, use every kind of object the theater allows (smudges, terrain objects, base plan,
// structures, vehicles, ships, infantry, waypoints, cell triggers, team types, triggers, overlays with
// walls, ore and gems; the indoor theater has no water and no smudges, so no ships and no craters);
// three simple ones are small and quiet. Deterministic: the same texts every run for the same pictures.

#include <array>
#include <string>
#include <vector>

#include "demodata/DemoPictures.h"

struct TDemoScenario {
  std::string FileName;  // e.g. "scg01ea.ini"
  std::string Text;
  int Theater = 0;       // row of TheaterTypes
  bool Busy = false;
};

// The pictures the scenarios are laid out with: the three theaters' files (templates, terrain
// objects, theater structures) and the general and expansion pictures (structure sizes).
struct TDemoPictureFiles {
  std::array<TDemoFiles, 3> Theaters;
  TDemoFiles Conquer;
  TDemoFiles Expansion;
};

// The demo pictures themselves (DemoPictures.h).
TDemoPictureFiles DemoPictureFiles();

std::vector<TDemoScenario> DemoScenarios(const TDemoPictureFiles& pictures);
// The same with DemoPictureFiles().
std::vector<TDemoScenario> DemoScenarios();
