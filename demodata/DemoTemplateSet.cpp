#include "demodata/DemoTemplateSet.h"

#include "archive/MixId.h"
#include "catalogue/MapObjectTypes.h"

TDemoTemplateSet::TDemoTemplateSet(const TDemoFiles& theaterFiles, int theater) : theater_(theater) {
  // Names are matched as the archive matches them: by id, so letter case does not matter.
  std::map<uint32_t, const TDemoFile*> byId;
  for (const TDemoFile& f : theaterFiles) byId.emplace(MixId(f.Name), &f);
  const std::string extension = "." + TheaterTypes.Extension(theater);
  for (int32_t type = 0; type < TemplateTypes.Count; ++type) {
    const auto found = byId.find(MixId(TemplateTypes.ID(type) + extension));
    if (found == byId.end()) continue;
    TTemplateFile view(found->second->Data);
    if (view.Valid() && view.Width() > 0 && view.Height() > 0) files_.emplace(type, view);
  }
}

bool TDemoTemplateSet::GetTemplateInfo(int32_t type, int32_t& width, int32_t& height, const uint8_t*& map) const {
  const TTemplateFile* f = File(type);
  if (!f) {
    width = height = 0;
    map = nullptr;
    return false;
  }
  width = f->Width();
  height = f->Height();
  map = f->Map();
  return true;
}

const TTemplateFile* TDemoTemplateSet::File(int32_t type) const {
  const auto found = files_.find(type);
  return found == files_.end() ? nullptr : &found->second;
}

std::vector<int32_t> TDemoTemplateSet::Family(const std::string& prefix) const {
  std::vector<int32_t> out;
  for (const auto& [type, file] : files_)
  {
    // The prefix must be followed by a digit, so that "S" (cliffs S01..) does not take "SH01" (shores).
    const std::string id = TemplateTypes.ID(type);
    if (id.size() > prefix.size() && id.compare(0, prefix.size(), prefix) == 0 &&
        id[prefix.size()] >= '0' && id[prefix.size()] <= '9')
      out.push_back(type);
  }
  return out;
}
