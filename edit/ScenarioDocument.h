#pragma once
// An open scenario with its undo history and the editor's view of it (scenario/ScenarioView.h): the
// unit the editor window keeps per open scenario.
//
// Every change to the scenario goes through a named operation (edit/ScenarioEdits.h) that records it
// in History; the views learn of it through the Changed callbacks, with TChange bits. Modified() is
// true while the history is away from the state of the last load or save.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "edit/EditHistory.h"
#include "scenario/ScenarioView.h"

class TScenario;
class TSelection;

class TScenarioDocument {
public:
  // Takes over a loaded scenario; the history starts empty and clean, the view at the top-left of the
  // playable rectangle with nothing highlighted and no block.
  explicit TScenarioDocument(std::unique_ptr<TScenario> scenario);
  ~TScenarioDocument();
  TScenarioDocument(const TScenarioDocument&) = delete;
  TScenarioDocument& operator=(const TScenarioDocument&) = delete;

  TScenario& Scenario() { return *scenario_; }
  const TScenario& Scenario() const { return *scenario_; }
  // Where the map view stands, what it highlights, the block, the radar picture.
  TScenarioView& View() { return view_; }
  const TScenarioView& View() const { return view_; }
  TEditHistory& History() { return history_; }
  const TEditHistory& History() const { return history_; }
  // The map objects selected in this scenario (edit/Selection.h).
  TSelection& Selection() { return *selection_; }
  const TSelection& Selection() const { return *selection_; }

  bool Modified() const { return !history_.IsClean(); }

  // Undo or redo one entry and announce what it touched; false when there was nothing to do.
  bool Undo();
  bool Redo();

  // ::SavedText of the scenario.
  std::string SavedText();
  // Writes SavedText to directory + FileName (the file it replaces is never destroyed); on success
  // the current state becomes the saved one.
  bool Save(const std::string& directory);
  // Writes `text` (SavedText, taken once by a caller that checks it first) to `path` the same way;
  // on failure `error` (when given) receives the reason.
  bool SaveTo(const std::string& path, const std::string& text, std::string* error = nullptr);

  // The file the scenario was opened from or last saved to (the system's bytes); empty for a
  // scenario that has none yet (from the game's archive, an example, a new one).
  const std::string& FilePath() const { return filePath_; }
  void SetFilePath(std::string path) { filePath_ = std::move(path); }

  // Called with TChange bits after every committed, undone or redone change.
  using TListener = std::function<void(int32_t changes)>;
  // Returns an id for RemoveListener.
  int AddListener(TListener listener);
  void RemoveListener(int id);
  void Announce(int32_t changes);

private:
  std::unique_ptr<TScenario> scenario_;
  TScenarioView view_;
  TEditHistory history_;
  std::string filePath_;
  std::vector<std::pair<int, TListener>> listeners_;
  int nextListener_ = 1;
  std::unique_ptr<TSelection> selection_;
};

// The scenario's text as saving writes it (TScenario::PutIni). Saving numbers the objects and
// re-sorts the object lists (which may permute objects with equal keys); here the scenario is left
// exactly as it was, objects and order, so that saving changes nothing an undo step refers to, and
// saving twice writes the same text.
std::string SavedText(TScenario& scenario);

// Opens a named transaction on a document for the lifetime of the scope, unless one is open already
// (then the scope joins it). The scope that opened it commits it at its end and announces the changes.
class TEditScope {
public:
  TEditScope(TScenarioDocument& document, const std::string& name);
  ~TEditScope();
  TEditScope(const TEditScope&) = delete;
  TEditScope& operator=(const TEditScope&) = delete;

private:
  TScenarioDocument& document_;
  bool opened_;
};
