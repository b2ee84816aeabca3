/*
 * Moves the editor's preferences between the settings file, a TPreferences value and a dialog.
 * TPreferences::Read and Write map each field to its Paths or Options key. The dialog's Load fills
 * the widgets, and Preferences reads them back, normalising the two directories. accept checks
 * both directories with the setup dialog's rules before closing, and each Browse button opens that
 * setup dialog to pick a directory into its line edit.
 */
#include "app/PreferencesForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/Settings.h"
#include "app/SetupForm.h"
#include "core/Messages.h"

namespace {

// A missing key reads as 0 and text that is no number counts as off; any other non-zero value, hex
// such as $1 included, counts as on.
bool Flag(const TSettings& settings, const char* key) {
  int value = 0;
  return TSettings::ParseSettingInt(settings.ReadString("Options", key, "0"), value) && value != 0;
}

QString WithSlash(QString path) {
  path = path.trimmed();
  if (!path.isEmpty() && !path.endsWith('/')) path += '/';
  return path;
}

}  // namespace

TPreferences TPreferences::Read(const TSettings& settings) {
  TPreferences p;
  p.mixPath1 = settings.ReadString("Paths", "MixPath1", "");
  p.mixPath2 = settings.ReadString("Paths", "MixPath2", "");
  p.refreshDelay = settings.ScreenRefreshDelay();
  p.messagesInList = settings.MessagesInList();
  // Spaces and case are ignored, so " Modern" turns modern keys on; any other text, or a missing
  // key, means classic.
  p.modernKeys = settings.ReadString("Options", "Keys", "classic").trimmed().compare("modern", Qt::CaseInsensitive) == 0;
  p.gridLines = Flag(settings, "GridLines");
  p.outlineLabels = Flag(settings, "OutlineLabels");
  return p;
}

// Every key goes through WriteString, which syncs the file after each one; an empty directory is
// stored as empty.
void TPreferences::Write(TSettings& settings) const {
  settings.WriteString("Paths", "MixPath1", mixPath1);
  settings.WriteString("Paths", "MixPath2", mixPath2);
  settings.WriteString("Options", "ScreenRefreshDelay", QString::number(refreshDelay));
  settings.WriteString("Options", "MessagesInList", messagesInList ? "1" : "0");
  settings.WriteString("Options", "Keys", modernKeys ? "modern" : "classic");
  settings.WriteString("Options", "GridLines", gridLines ? "1" : "0");
  settings.WriteString("Options", "OutlineLabels", outlineLabels ? "1" : "0");
}

TPreferencesForm::TPreferencesForm(QWidget* parent) : QDialog(parent) {
  setObjectName("PreferencesForm");
  setWindowTitle("Preferences");
  auto* form = new QFormLayout;
  // Takes the field by reference so the new line edit lands in the member; the Browse lambda then
  // copies that pointer after it is set.
  const auto pathRow = [this, form](QLineEdit*& edit, const char* name, const char* label, int mode) {
    edit = new QLineEdit(this);
    edit->setObjectName(name);
    auto* browse = new QPushButton("Browse\u2026", this);
    browse->setObjectName(QString(name) + "Browse");
    connect(browse, &QPushButton::clicked, this, [this, e = edit, mode] { Browse(e, mode); });
    auto* row = new QHBoxLayout;
    row->addWidget(edit, 1);
    row->addWidget(browse);
    form->addRow(label, row);
  };
  pathRow(MixPath1, "MixPath1", "Editor data (vorn1.mix):", TSetupForm::LookForVorn1);
  pathRow(MixPath2, "MixPath2", "Game data:", TSetupForm::LookForGameData);
  auto* note = new QLabel("The data directories are used from the next start.", this);
  form->addRow(QString(), note);
  RefreshDelay = new QSpinBox(this);
  RefreshDelay->setObjectName("RefreshDelay");
  // The same 5..200 range ScreenRefreshDelay clamps to, so a stored delay always fits.
  RefreshDelay->setRange(5, 200);
  RefreshDelay->setSuffix(" ms");
  form->addRow("Refresh delay:", RefreshDelay);
  Messages = new QComboBox(this);
  Messages->setObjectName("Messages");
  // Index 0 means messages in the list; Load and Preferences rely on this order.
  Messages->addItems({"In the problems window", "One message box each"});
  form->addRow("Messages of loading:", Messages);
  Keys = new QComboBox(this);
  Keys->setObjectName("Keys");
  // Index 1 means modern keys; Load and Preferences rely on this order.
  Keys->addItems({"Classic keys", "Modern keys (Ctrl+Z undo, Ctrl+C/X/V block)"});
  form->addRow("Keys:", Keys);
  GridLines = new QCheckBox("Grid as lines instead of dots", this);
  GridLines->setObjectName("GridLines");
  form->addRow("Grid:", GridLines);
  OutlineLabels = new QCheckBox("Labels in outlined text at every zoom", this);
  OutlineLabels->setObjectName("OutlineLabels");
  form->addRow("Labels:", OutlineLabels);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &TPreferencesForm::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &TPreferencesForm::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
}

void TPreferencesForm::Load(const TPreferences& p) {
  MixPath1->setText(p.mixPath1);
  MixPath2->setText(p.mixPath2);
  RefreshDelay->setValue(p.refreshDelay);
  Messages->setCurrentIndex(p.messagesInList ? 0 : 1);
  Keys->setCurrentIndex(p.modernKeys ? 1 : 0);
  GridLines->setChecked(p.gridLines);
  OutlineLabels->setChecked(p.outlineLabels);
}

TPreferences TPreferencesForm::Preferences() const {
  TPreferences p;
  // Trimmed and given a final '/', e.g. " /games/sl" becomes "/games/sl/"; an empty field stays
  // empty.
  p.mixPath1 = WithSlash(MixPath1->text());
  p.mixPath2 = WithSlash(MixPath2->text());
  p.refreshDelay = RefreshDelay->value();
  p.messagesInList = Messages->currentIndex() == 0;
  p.modernKeys = Keys->currentIndex() == 1;
  p.gridLines = GridLines->isChecked();
  p.outlineLabels = OutlineLabels->isChecked();
  return p;
}

void TPreferencesForm::accept() {
  const TPreferences p = Preferences();
  // Returning without QDialog::accept keeps the dialog open with the user's input in place.
  if (!TSetupForm::Passes(TSetupForm::LookForVorn1, p.mixPath1)) {
    ShowMessage("The editor's data directory '" + p.mixPath1.toStdString() + "' has no vorn1.mix.");
    return;
  }
  // An empty game data directory is the editor's one.
  if (!TSetupForm::Passes(TSetupForm::LookForGameData, p.mixPath2.isEmpty() ? p.mixPath1 : p.mixPath2)) {
    ShowMessage("The game data directory '" + p.mixPath2.toStdString() +
                "' lacks the game's archives: vorn.mix (or conquer.mix, interior.mix, snow.mix, temperat.mix and "
                "general.mix).");
    return;
  }
  QDialog::accept();
}

void TPreferencesForm::Browse(QLineEdit* edit, int mode) {
  TSetupForm setup(this);
  // Starts at the field's text, or at the process's current directory when the field is empty; a
  // cancelled choice leaves the field as it was.
  setup.Prepare(mode == TSetupForm::LookForVorn1 ? "Choose the directory that holds vorn1.mix."
                                                 : "Choose the directory that holds the game's archives.",
                mode, edit->text().isEmpty() ? QDir::currentPath() : edit->text());
  if (setup.Execute() == TModalResult::Ok) edit->setText(setup.Directory());
}
