/*
 * Builds and tears down the editor window over the demo game data for window tests. The
 * constructor opens the data set, makes the image cache and object pictures and registers them,
 * and writes the demo scenarios into the working directory. It then makes the window and replaces
 * its scenario picker and Save as question with lambdas the test answers. The destructor undoes
 * this in reverse order, while Open and Trigger drive the window through its own commands.
 */
#include "EditorFixture.h"

#include "GuiTestUtil.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "editor/ImageControl.h"
#include "graphics/GameData.h"
#include "graphics/GrData.h"
#include "scenario/ImageCachePictures.h"
#include "scenario/ObjectPictures.h"
#include "scenario/ScenarioSources.h"
#include "testutil/DemoDataDir.h"

namespace guitest {

const std::vector<std::string>& EditorRun::ScenarioNames() {
  static const std::vector<std::string> names = {"scg01ea.ini", "scu01ea.ini", "scg02ea.ini",
                                                 "scu02ea.ini", "scm01ea.ini", "scma1ea.ini"};
  return names;
}

EditorRun::EditorRun(TEditFormOptions options, bool show) {
  const std::string data = testutil::DemoDataDir();
  EXPECT_TRUE(HasGameData(data));
  EXPECT_TRUE(OpenDataSet(data, data));
  cache_ = std::make_unique<TGrData>(GameData());
  pictures_ = std::make_unique<TImageCachePictures>(*cache_);
  SetObjectPictures(pictures_.get());
  // The demo scenarios as files of the working directory, exactly as the archive holds them.
  for (const std::string& name : ScenarioNames()) {
    auto s = OpenScenarioFromArchive(name);
    EXPECT_EQ(s->Status, 0) << name;
    testutil::WriteFile(work.file(name), s->PutIni());
  }
  QDir::setCurrent(QString::fromStdString(work.str()));
  // Clearing here drops whatever setup reported, so Asked sees only messages from the test itself.
  messages.Clear();

  // A refresh delay of 25 is lowered to 5; any other requested delay is kept.
  if (options.refreshDelay == 25) options.refreshDelay = 5;
  form_ = std::make_unique<TEditForm>(*cache_, options);
  realPickScenario = form_->FileActions().pickScenario;
  form_->FileActions().pickScenario = [this](std::string& fileName, bool& fromArchive) {
    ++pickerCalls;
    if (pickAnswer.isEmpty()) return false;
    // mid(6) skips a six-character prefix such as "file  " with two spaces; a line starting with
    // "mix" marks a scenario inside the archive.
    fileName = pickAnswer.mid(6).toStdString();
    fromArchive = pickAnswer.startsWith("mix");
    return true;
  };
  realAskSaveFileName = form_->Scenarios().askSaveFileName;
  // An empty name answers the Save as question with Cancel.
  form_->Scenarios().askSaveFileName = [](const QString&) { return QString(); };
  if (show) {
    form_->show();
    // Waits until the window's first activation has passed, failing after EventWaitMs.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !form_->FirstActivation(); }, EventWaitMs));
  }
}

EditorRun::~EditorRun() {
  // The editor goes first; it may still ask about unsaved changes: answer Discard.
  messages.defaultAnswer = TModalResult::No;
  // The form was built on the cache, so it goes before the pictures and the cache; the data set is
  // closed last.
  form_.reset();
  SetObjectPictures(nullptr);
  pictures_.reset();
  cache_.reset();
  CloseDataSet();
}

TImageControl& EditorRun::screen() { return *form_->findChild<TImageControl*>("Screen"); }
TImageControl& EditorRun::radar() { return *form_->findChild<TImageControl*>("Radar"); }

bool EditorRun::Open(const std::string& fileName) {
  pickAnswer = "file  " + QString::fromStdString(fileName);
  const bool opened = form_->FileActions().OpenFromPicker();
  // Cleared so that later picker calls from the window cancel.
  pickAnswer.clear();
  // The window's layout settles from the event loop.
  QApplication::processEvents();
  form_->Pane().FlushRedraws();
  return opened;
}

void EditorRun::Trigger(const char* name) {
  auto* item = form_->findChild<QAction*>(name);
  ASSERT_NE(item, nullptr) << name;
  item->trigger();
}

int EditorRun::ScreenPixel(int x, int y) { return screen().Picture().pixelIndex(x, y); }

}  // namespace guitest
