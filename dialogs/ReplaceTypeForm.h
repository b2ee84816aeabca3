#pragma once
// The replace type dialog: a kind that the selection holds and has types (structures, base entries,
// units, ships, infantry, terrain objects, overlays, smudges), and a new type of that kind, named as
// the mode's object list names it. On OK, Kind() and Type() are what selection::ReplaceType takes.

#include <QDialog>
#include <cstdint>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class TGrData;
class TScenarioDocument;

// The types a kind offers: the type's index in its kind's table and its entry as the object list
// shows it (IDs for overlays, smudges and terrain objects, names for the others). With a cache, only
// the types it has pictures of where the object list shows only those (overlays, smudges, terrain
// objects, structures and base entries); without one, every type of the table.
struct TTypeEntry {
  int32_t Type = -1;
  std::string Text;
};
std::vector<TTypeEntry> TypeEntries(int32_t kind, const TGrData* cache);

class TReplaceTypeForm : public QDialog {
  Q_OBJECT
public:
  explicit TReplaceTypeForm(QWidget* parent = nullptr);

  // Fills the kind list with the kinds of the document's selection that have types, the kind with
  // the most selected objects first chosen; false when the selection holds none (nothing to do).
  bool Fill(const TScenarioDocument& document, const TGrData* cache = nullptr);
  // The chosen kind bit (0 for none) and type (-1 for none).
  int32_t Kind() const;
  int32_t Type() const;

  // The controls, for tests.
  QComboBox* KindBox = nullptr;
  QComboBox* TypeBox = nullptr;
  QLabel* CountLabel = nullptr;

private:
  void FillTypes();
  const TScenarioDocument* document_ = nullptr;
  const TGrData* cache_ = nullptr;
};
