/*
 * Builds and tears down the demo test rig. The constructor opens the demo data set, builds the
 * picture cache and registers it with SetObjectPictures before the scenario is opened. The
 * destructor undoes these steps in reverse.
 */
#include "DemoRig.h"

#include <gtest/gtest.h>

#include "graphics/GameData.h"
#include "graphics/GrData.h"
#include "scenario/ImageCachePictures.h"
#include "scenario/ObjectPictures.h"
#include "scenario/ScenarioSources.h"
#include "testutil/DemoDataDir.h"

namespace edittest {

TDemoRig::TDemoRig(const std::string& name) {
  const std::string data = testutil::DemoDataDir();
  EXPECT_TRUE(HasGameData(data));
  EXPECT_TRUE(OpenDataSet(data, data));
  cache = std::make_unique<TGrData>(GameData());
  pictures = std::make_unique<TImageCachePictures>(*cache);
  SetObjectPictures(pictures.get());
  auto s = OpenScenarioFromArchive(name);
  EXPECT_EQ(s->Status, 0);
  host = std::make_unique<TFakeHost>(std::move(s));
  host->realShapes = pictures.get();
  host->document.History().SetLimit(100000);
  tool = std::make_unique<TPointerTool>(*host);
}

TDemoRig::~TDemoRig() {
  tool.reset();
  host.reset();
  // The registration is cleared before the pictures are freed, so that it never points at a
  // destroyed object.
  SetObjectPictures(nullptr);
  pictures.reset();
  cache.reset();
  CloseDataSet();
}

}  // namespace edittest
