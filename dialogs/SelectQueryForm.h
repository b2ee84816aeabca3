#pragma once
// The "Select..." dialog: a description of map objects (kind, type, house, trigger, mission) and the
// area (inside the block or the whole map). On OK, Query() gives the description for
// MatchingObjects; how it combines with the selection (replace, add) is the caller's.

#include <QDialog>

#include "edit/FindObjects.h"

class QComboBox;
class QRadioButton;
class TGrData;
class TScenarioDocument;

class TSelectQueryForm : public QDialog {
  Q_OBJECT
public:
  explicit TSelectQueryForm(QWidget* parent = nullptr);

  // Fills the lists from the scenario (its triggers; the block of its view, when one is marked, is
  // offered as the area and chosen). Types are named as TypeEntries names them.
  void Fill(const TScenarioDocument& document, const TGrData* cache = nullptr);
  TObjectQuery Query() const;

  // The controls, for tests.
  QComboBox* KindBox = nullptr;
  QComboBox* TypeBox = nullptr;
  QComboBox* HouseBox = nullptr;
  QComboBox* TriggerBox = nullptr;
  QComboBox* MissionBox = nullptr;
  QRadioButton* InBlock = nullptr;
  QRadioButton* WholeMap = nullptr;

private:
  void KindChanged();
  const TGrData* cache_ = nullptr;
  TCellRect block_;
};
