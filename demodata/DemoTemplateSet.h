#pragma once
// The terrain templates of one theater of the demo data set, read from the theater's files: their
// shapes for stamping (the TTemplateShapes the scenario's grids are painted through) and their tiles
// for choosing which template fits where.

#include <map>
#include <string>
#include <vector>

#include "graphics/TemplateFile.h"
#include "scenario/MapPack.h"
#include "demodata/DemoPictures.h"

class TDemoTemplateSet : public TTemplateShapes {
public:
  // Keeps a view of every file named <template ID>.<extension of theater> that is a valid template;
  // the files must outlive the set.
  TDemoTemplateSet(const TDemoFiles& theaterFiles, int theater);

  bool GetTemplateInfo(int32_t type, int32_t& width, int32_t& height, const uint8_t*& map) const override;
  // The template's file, or null when the theater has none for the type.
  const TTemplateFile* File(int32_t type) const;
  bool Has(int32_t type) const { return File(type) != nullptr; }
  // The types whose ID is prefix followed by a digit (e.g. "SH" for SH01.., "S" for S01.. but not SH01),
  // in table order, that the theater has.
  std::vector<int32_t> Family(const std::string& prefix) const;
  int Theater() const { return theater_; }

private:
  int theater_;
  std::map<int32_t, TTemplateFile> files_;
};
