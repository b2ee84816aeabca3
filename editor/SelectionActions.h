#pragma once
// The selection's commands: the Edit menu's Select all, Select none, Invert selection and Select...
// (by description), Find... with its results window and the next and previous keys, Cut, Copy and
// Paste of the selection (pasted at the pointer), Delete, Mass edit... and Replace type..., the arrow
// keys that move the selection a cell per press in Select mode, "Select users" of the trigger and
// team type pickers, and the selection's counts on the status bar. Each change of the scenario is one
// named operation of edit/SelectionEdits.h; the selection itself is the current document's.
//
// Keys (chosen beside the window's own): Ctrl+A all, Ctrl+D none, Ctrl+I invert, Ctrl+E Select...,
// Ctrl+Shift+F Find..., F6 / Shift+F6 next and previous match, Ctrl+X cut, Ctrl+Shift+C copy,
// Ctrl+Shift+V paste, Del delete, Ctrl+Shift+M mass edit, Ctrl+R replace type; in Select mode the
// arrows move the selection and Escape empties it.

#include <QObject>
#include <cstdint>
#include <memory>

#include "core/TextUtil.h"

class QAction;
class QLabel;
class QMainWindow;
class QMenu;
class TAiWindows;
class TFindForm;
class TFindResultsForm;
class TGrData;
class TMapEditing;
class TMapPane;
class TModePanel;
class TOpenScenarios;
class TScenarioDocument;
struct TFindMatch;
namespace selection {
struct TObjectClip;
}

class TSelectionActions : public QObject {
  Q_OBJECT
public:
  // The items go at the end of `editMenu`; the counts onto the window's status bar.
  TSelectionActions(TOpenScenarios& scenarios, TMapPane& pane, TModePanel& modes, TMapEditing& editing,
                    TAiWindows& ai, TGrData& cache, QMenu* editMenu, QMainWindow* window);
  ~TSelectionActions() override;

  // A key the window saw first: the arrows in Select mode with something selected move it, Escape
  // ends a selection gesture or empties the selection there. True when the key was taken.
  bool Key(int key, Qt::KeyboardModifiers modifiers);

  void SelectAll();
  void SelectNone();
  void Invert();
  void SelectByDescription();
  void Find();
  void FindNext(bool forward);
  void CutSelection();
  void CopySelection();
  // Pastes at the cell last under the pointer on the map.
  void PasteSelection();
  void DeleteSelection();
  void MassEdit();
  void ReplaceType();
  // Selects the map objects that use a trigger / team type (by its picker entry).
  void SelectTriggerUsers(const std::string& entry);
  void SelectTeamUsers(const std::string& entry);

  TFindResultsForm* Results() const { return results_; }
  QLabel* CountsLabel() const { return counts_; }
  const selection::TObjectClip& Clip() const { return *clip_; }

private:
  void Watch(TScenarioDocument* document);
  void SelectionChanged(TScenarioDocument* document);
  void UpdateItems();
  void GoTo(const TFindMatch& match);
  int32_t VisibleMask() const;

  TOpenScenarios& scenarios_;
  TMapPane& pane_;
  TModePanel& modes_;
  TMapEditing& editing_;
  TGrData& cache_;
  QMainWindow* window_;
  std::unique_ptr<selection::TObjectClip> clip_;
  TFindForm* findForm_ = nullptr;
  TFindResultsForm* results_ = nullptr;
  TScenarioDocument* resultsOf_ = nullptr;
  QLabel* counts_ = nullptr;
  QAction *all_ = nullptr, *none_ = nullptr, *invert_ = nullptr, *query_ = nullptr, *find_ = nullptr,
          *next_ = nullptr, *previous_ = nullptr, *cut_ = nullptr, *copy_ = nullptr, *paste_ = nullptr,
          *delete_ = nullptr, *massEdit_ = nullptr, *replace_ = nullptr;
};
