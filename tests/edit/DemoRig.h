#pragma once
// A demo scenario with the real pictures of the demo data set (so footprints are the pictures'),
// in a fake window with a pointer tool and a block copy buffer.

#include <memory>
#include <string>

#include "PointerHarness.h"
#include "edit/BlockCommands.h"

class TGrData;
class TImageCachePictures;

namespace edittest {

struct TDemoRig {
  TRecordingSink messages;
  TScopedMessageSink scoped{&messages};
  std::unique_ptr<TGrData> cache;
  std::unique_ptr<TImageCachePictures> pictures;
  std::unique_ptr<TFakeHost> host;
  std::unique_ptr<TPointerTool> tool;
  TCopyBuffer buffer;
  int32_t mask = 0x13FF;

  // Opens the demo data set and the scenario `name` of its scenario archive.
  explicit TDemoRig(const std::string& name);
  ~TDemoRig();
  TScenarioDocument& doc() { return host->document; }
};

}  // namespace edittest
