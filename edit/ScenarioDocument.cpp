/*
 * Holds one open scenario with its history, view, selection and listeners; undo, redo, saves and
 * the commit at the end of an opening edit scope all end in Announce, which hands the change bits
 * to every listener. SavedText builds the text saving writes while leaving the scenario's objects
 * and order as they were.
 */
#include "edit/ScenarioDocument.h"

#include <algorithm>

#include "core/ReplaceFile.h"
#include "edit/EditSteps.h"
#include "edit/ObjectCopy.h"
#include "edit/Selection.h"
#include "scenario/Scenario.h"

TScenarioDocument::TScenarioDocument(std::unique_ptr<TScenario> scenario)
    : scenario_(std::move(scenario)), view_(*scenario_) {
  history_.SetScenario(scenario_.get());
  selection_ = std::make_unique<TSelection>(*scenario_, history_);
}

// The selection was built on the scenario and the history, so it is released before the history is
// cleared.
TScenarioDocument::~TScenarioDocument() {
  // Steps may own objects that refer to nothing in the scenario; the history goes first anyway.
  selection_.reset();
  history_.Clear();
}

bool TScenarioDocument::Undo() {
  if (!history_.CanUndo()) return false;
  Announce(history_.Undo(*scenario_));
  return true;
}

bool TScenarioDocument::Redo() {
  if (!history_.CanRedo()) return false;
  Announce(history_.Redo(*scenario_));
  return true;
}

std::string TScenarioDocument::SavedText() { return ::SavedText(*scenario_); }

// Takes the object order and a copy of each object, lets PutIni number and re-sort, then copies
// each object's old state back and restores the order and the FencesDirty flag; an object whose
// copy failed keeps what PutIni left in it.
std::string SavedText(TScenario& s) {
  const TOrderStep::TOrder order = TOrderStep::Take(s);
  std::vector<std::unique_ptr<TIniObject>> copies;
  copies.reserve(order.objects.size());
  for (TIniObject* o : order.objects) copies.push_back(CloneObject(*o));
  const bool fences = s.FencesDirty;
  std::string text = s.PutIni();
  for (size_t i = 0; i < order.objects.size(); ++i)
    if (copies[i]) AssignObject(*order.objects[i], *copies[i]);
  TOrderStep::Put(s, order);
  s.FencesDirty = fences;
  return text;
}

bool TScenarioDocument::Save(const std::string& directory) {
  if (!scenario_->SaveText(directory, SavedText())) return false;
  history_.SetClean();
  // Announcing 0 change bits lets listeners see the new clean state without anything in the
  // scenario having changed.
  Announce(0);
  return true;
}

bool TScenarioDocument::SaveTo(const std::string& path, const std::string& text, std::string* error) {
  if (!ReplaceFile(path, text, error)) return false;
  history_.SetClean();
  Announce(0);
  return true;
}

int TScenarioDocument::AddListener(TListener listener) {
  listeners_.emplace_back(nextListener_, std::move(listener));
  // Ids start at 1 and only grow, so an id that was removed is never handed out again.
  return nextListener_++;
}

void TScenarioDocument::RemoveListener(int id) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](const auto& l) { return l.first == id; }),
                   listeners_.end());
}

void TScenarioDocument::Announce(int32_t changes) {
  // A listener may remove itself; walk a copy.
  auto copy = listeners_;
  for (auto& l : copy) l.second(changes);
}

TEditScope::TEditScope(TScenarioDocument& document, const std::string& name)
    : document_(document), opened_(document.History().Begin(name)) {}

// Only the scope that opened the transaction commits it; a commit that returns no change bits
// announces nothing.
TEditScope::~TEditScope() {
  if (!opened_) return;
  const int32_t changes = document_.History().Commit();
  if (changes) document_.Announce(changes);
}
