#pragma once
// The property dialogs of placed objects: structure, base entry, vehicle, ship and infantry. Each is
// filled from an object, shown modally and, on OK, gives back an edited copy of the object; the
// editor applies the copy as one edit. Cancel changes nothing.

#include <QDialog>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QRadioButton;
class QSpinBox;
class QToolButton;
class TGrData;
class TMapObject;
class TScenario;

class TEFObject : public QDialog {
  Q_OBJECT
public:
  enum class TKind { Building, Base, Unit, Vessel, Infantry };

  TEFObject(TKind kind, QWidget* parent = nullptr);
  TKind Kind() const { return kind_; }

  // Fills the dialog from `object` (of this dialog's kind) of `scenario`, whose type list holds the
  // types the image cache has pictures of.
  void Fill(const TMapObject& object, const TScenario& scenario, const TGrData& cache);
  // The edited copy of the object the dialog was filled from, with the dialog's values.
  std::unique_ptr<TMapObject> Edited() const;
  // The base entry's place in the base plan.
  int32_t Priority() const;

  // Shows the trigger named in the Trigger box (the trigger list window); none: the button is off.
  std::function<void(const std::string&)> showTrigger;

  // The controls, for tests.
  QComboBox* House = nullptr;
  QComboBox* Structure = nullptr;
  QSpinBox* Health = nullptr;
  QSpinBox* X = nullptr;
  QSpinBox* Y = nullptr;
  QSpinBox* Direction = nullptr;
  QComboBox* Trigger = nullptr;
  QCheckBox* Sellable = nullptr;
  QCheckBox* Rebuild = nullptr;
  QComboBox* Mission = nullptr;
  std::vector<QRadioButton*> Corners;
  QSpinBox* PriorityBox = nullptr;

private:
  TKind kind_;
  std::vector<int32_t> rows_;  // table row of each Structure entry
  std::unique_ptr<TMapObject> original_;
};

// The five dialogs by their names.
class TEFBuilding : public TEFObject {
public:
  explicit TEFBuilding(QWidget* parent = nullptr) : TEFObject(TKind::Building, parent) {}
};
class TEFBase : public TEFObject {
public:
  explicit TEFBase(QWidget* parent = nullptr) : TEFObject(TKind::Base, parent) {}
};
class TEFUnit : public TEFObject {
public:
  explicit TEFUnit(QWidget* parent = nullptr) : TEFObject(TKind::Unit, parent) {}
};
class TEFVessel : public TEFObject {
public:
  explicit TEFVessel(QWidget* parent = nullptr) : TEFObject(TKind::Vessel, parent) {}
};
class TEFInfant : public TEFObject {
public:
  explicit TEFInfant(QWidget* parent = nullptr) : TEFObject(TKind::Infantry, parent) {}
};
