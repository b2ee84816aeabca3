#pragma once
// The preferences (Tools > Preferences...): the data directories, the refresh delay, where the
// messages of loading go, the keys, and the look of the grid and the labels. They are kept in
// VELKOR.ini; the data directories take effect at the next start, the others at once.

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class TSettings;

struct TPreferences {
  QString mixPath1, mixPath2;  // [Paths] MixPath1, MixPath2
  int refreshDelay = 25;       // [Options] ScreenRefreshDelay, 5..200 ms
  bool messagesInList = true;  // [Options] MessagesInList
  bool modernKeys = false;     // [Options] Keys=modern
  bool gridLines = false;      // [Options] GridLines: lines instead of dots
  bool outlineLabels = false;  // [Options] OutlineLabels: labels in outlined text at every zoom

  static TPreferences Read(const TSettings& settings);
  void Write(TSettings& settings) const;
  bool operator==(const TPreferences&) const = default;
};

class TPreferencesForm : public QDialog {
  Q_OBJECT
public:
  explicit TPreferencesForm(QWidget* parent = nullptr);

  void Load(const TPreferences& preferences);
  TPreferences Preferences() const;
  // Ok: the directories must pass the setup dialog's checks (vorn1.mix in the first, the main
  // archives in the second); otherwise a message says which fails and the dialog stays open.
  void accept() override;

  QLineEdit* MixPath1 = nullptr;
  QLineEdit* MixPath2 = nullptr;
  QSpinBox* RefreshDelay = nullptr;
  QComboBox* Messages = nullptr;
  QComboBox* Keys = nullptr;
  QCheckBox* GridLines = nullptr;
  QCheckBox* OutlineLabels = nullptr;

private:
  void Browse(QLineEdit* edit, int mode);
};
