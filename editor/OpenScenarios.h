#pragma once
// The editor's open scenarios (at most nine) and the current one: adding, switching, saving, saving
// under another name, closing, and the questions that keep unsaved changes from being lost.
//
// The views and menus do not ask this class what happened; they listen. Before the current scenario
// is switched, saved, closed or edited by a command, aboutToChange() lets whoever holds a gesture on
// the map end it. Every command on the current scenario goes through WithCurrent(), which does that
// and does nothing when no scenario is open.

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QWidget;
class TScenario;
class TScenarioDocument;

class TOpenScenarios : public QObject {
  Q_OBJECT
public:
  static constexpr int MaxOpen = 9;

  // `dialogParent`: the window the questions belong to.
  explicit TOpenScenarios(QWidget* dialogParent);
  ~TOpenScenarios() override;

  TScenarioDocument* Current() const { return current_; }
  TScenario* CurrentScenario() const;
  int Count() const { return static_cast<int>(open_.size()); }
  bool Full() const { return Count() >= MaxOpen; }
  // The i-th open scenario (0-based, in opening order), or null.
  TScenarioDocument* At(int i) const;
  bool IsOpen(const TScenarioDocument* document) const;

  // Takes over a scenario and makes it the current one.
  void Add(std::unique_ptr<TScenarioDocument> document);
  // Makes an open scenario (or none) the current one.
  void SetCurrent(TScenarioDocument* document);
  // Runs `command` on the current scenario after aboutToChange(); false (and nothing run) when no
  // scenario is open.
  bool WithCurrent(const std::function<void(TScenarioDocument&)>& command);

  // Saves the current scenario to its own file, or under its name in the current directory when it
  // has none (edit/ScenarioSaving.h); says where it was saved, or which file failed and why.
  bool SaveCurrent();
  // Asks for a file name (askSaveFileName) and saves the current scenario there; only once the file
  // is written does it take the chosen name and file. A name the editor cannot read back is refused.
  bool SaveCurrentAs();
  // Closes the current scenario after the unsaved-changes question; the first open one becomes
  // current. False when nothing was closed.
  bool CloseCurrent();
  // The unsaved-changes question for every changed scenario in turn, each shown as the current one;
  // false when one was cancelled (or its save failed).
  bool ConfirmCloseAll();
  // Releases every scenario without a question (the editor is ending).
  void ReleaseAll();
  // Marks every scenario as saved (a run that leaves without questions).
  void ForgetChanges();
  // Says so when the current scenario's map is larger than the game's older versions take.
  void CheckMapSize() const;
  // The menu item (or menu) shows, enabled, while a scenario is open, and is hidden otherwise.
  void ShowWhileOpen(QAction* item);

  // Asks for the file name of "Save as" (empty: cancelled); replaceable by tests.
  std::function<QString(const QString& proposed)> askSaveFileName;

signals:
  // A command, a switch or a close is about to touch the current scenario: end the gestures.
  void aboutToChange();
  // Another scenario (or none) is current, or the current one was changed as a whole: show it anew.
  void currentChanged(TScenarioDocument* current);
  // An edit, undo or redo changed the current scenario in these TChange bits (never TChange::All,
  // which comes as currentChanged).
  void currentEdited(int32_t changes);
  // Any open scenario changed, was undone, redone or saved.
  void documentChanged(TScenarioDocument* document);
  // A scenario was opened (and is the current one now).
  void added(TScenarioDocument* document);
  // The number of open scenarios changed.
  void countChanged(int count);
  // The unsaved-changes question about this (current) scenario is next: draw it as it is.
  void aboutToAsk(TScenarioDocument* document);
  // A short message for the status bar ("Saved /path/file.ini").
  void said(const QString& message);
  // The scenario is being closed and released after this.
  void aboutToClose(TScenarioDocument* document);

private:
  bool ConfirmClose(TScenarioDocument* document);
  // Saves `d` to `target` (asking before it replaces another file, refusing a text loading would
  // refuse), and on success makes it the scenario's own file, renamed to `newName` when that is not
  // empty. On failure or a No nothing changes and the scenario stays changed.
  bool WriteCurrent(TScenarioDocument& d, const std::string& target, const std::string& newName);
  void Changed(TScenarioDocument* document, int32_t changes);

  QWidget* dialogParent_;
  std::vector<std::unique_ptr<TScenarioDocument>> open_;
  TScenarioDocument* current_ = nullptr;
};
