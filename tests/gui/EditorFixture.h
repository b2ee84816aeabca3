#pragma once
// The editor window on the demo game data, for window tests: the data set and the image cache are
// opened as the program does, the demo scenarios are written as files into a fresh working
// directory, messages are recorded, and the scenario picker is answered from a field.

#include <QDir>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Messages.h"
#include "editor/AiWindows.h"
#include "editor/BlockActions.h"
#include "editor/DocsActions.h"
#include "editor/EditForm.h"
#include "editor/FileActions.h"
#include "editor/MapEditing.h"
#include "editor/MapPane.h"
#include "editor/MixActions.h"
#include "editor/ModePanel.h"
#include "editor/OpenScenarios.h"
#include "editor/Problems.h"
#include "editor/Recovery.h"
#include "editor/RulesActions.h"
#include "editor/SettingsActions.h"
#include "testutil/ScopedGuards.h"
#include "testutil/TestUtil.h"

class TGrData;
class TImageCachePictures;
class TImageControl;

namespace guitest {

class EditorRun {
public:
  // The demo scenarios written into the working directory.
  static const std::vector<std::string>& ScenarioNames();

  explicit EditorRun(TEditFormOptions options = {}, bool show = true);
  ~EditorRun();

  TEditForm& form() { return *form_; }
  TImageControl& screen();
  TGrData& cache() { return *cache_; }
  TImageControl& radar();
  std::string WorkFile(const std::string& name) const { return work.file(name); }
  // Opens a scenario file of the working directory as the File command does (via the picker line).
  bool Open(const std::string& fileName);
  // Triggers the menu item or action with this object name.
  void Trigger(const char* name);
  // The map picture's pixel (x, y) as a palette index.
  int ScreenPixel(int x, int y);

  TRecordingSink messages;
  // Whether a message or question with exactly this text was given during the run.
  bool Asked(const std::string& text) const {
    for (const auto& e : messages.entries)
      if (e.text == text) return true;
    return false;
  }
  // The question Esc asks in the classic keys.
  static constexpr const char* QuitQuestion = "Do you want to quit the editor ?";
  // What the picker answers: the line of the chosen scenario, or empty for Cancel.
  QString pickAnswer;
  int pickerCalls = 0;
  // The window's own Save as question (a file dialog); the run answers it with Cancel instead.
  std::function<QString(const QString&)> realAskSaveFileName;
  // The window's own scenario picker (the dialog); the run answers from pickAnswer instead.
  std::function<bool(std::string&, bool&)> realPickScenario;
  testutil::TempDir work;

private:
  TScopedMessageSink scoped_{&messages};
  testutil::ScopedCurrentDir cwd_;
  std::unique_ptr<TGrData> cache_;
  std::unique_ptr<TImageCachePictures> pictures_;
  std::unique_ptr<TEditForm> form_;
};

}  // namespace guitest
