#include "dialogs/ScenarioPicker.h"

#include <QEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "graphics/GameData.h"
#include "qtutil/Latin1.h"

namespace {

// The window takes 10/13 of the screen's width and height.
constexpr int SizeNumerator = 10;
constexpr int SizeDenominator = 13;

int Share(int length) { return (length * SizeNumerator + SizeDenominator / 2) / SizeDenominator; }

// The line's bytes are the game's 8-bit character set (and file names as the file system gives them).

}  // namespace

TFSScenario::TFSScenario(QWidget* parent) : QDialog(parent) {
  setObjectName("FSScenario");
  setWindowTitle("Load Scenario");

  list_ = new QListWidget(this);
  list_->setObjectName("ListBox1");
  list_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  // The lines come sorted (one comparison for every sorted list, letter case ignored).
  list_->setSortingEnabled(false);
  list_->setUniformItemSizes(true);

  ok_ = new QPushButton(tr("OK"), this);
  ok_->setObjectName("OKBtn");
  ok_->setDefault(true);
  cancel_ = new QPushButton(tr("Cancel"), this);
  cancel_->setObjectName("CancelBtn");
  refresh_ = new QPushButton(tr("Refresh"), this);
  refresh_->setObjectName("RefreshBtn");
  refresh_->setAutoDefault(false);

  auto* buttons = new QVBoxLayout;
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  buttons->addWidget(refresh_);
  buttons->addStretch(1);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(list_, 1);
  layout->addLayout(buttons);

  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(refresh_, &QPushButton::clicked, this, &TFSScenario::Refresh);
  connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) { accept(); });

  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    resize(Share(area.width()), Share(area.height()));
  }
}

void TFSScenario::Refresh() {
  entries_ = ScenarioPickerEntries(std::string(), GameData().ScenarioMix);
  list_->clear();
  for (const TScenarioPickerEntry& entry : entries_) list_->addItem(Latin1(entry.Line));
  if (list_->count() > 0) list_->setCurrentRow(0);
}

QString TFSScenario::SelectedLine() const {
  const QList<QListWidgetItem*> selected = list_->selectedItems();
  return selected.isEmpty() ? QString() : selected.front()->text();
}

std::string TFSScenario::SelectedFileName() const {
  const QList<QListWidgetItem*> selected = list_->selectedItems();
  if (selected.isEmpty()) return {};
  const int row = list_->row(selected.front());
  return row >= 0 && static_cast<size_t>(row) < entries_.size() ? entries_[static_cast<size_t>(row)].FileName
                                                                 : std::string();
}

bool TFSScenario::SelectedFromArchive() const {
  const QList<QListWidgetItem*> selected = list_->selectedItems();
  if (selected.isEmpty()) return false;
  const int row = list_->row(selected.front());
  return row >= 0 && static_cast<size_t>(row) < entries_.size() && entries_[static_cast<size_t>(row)].FromArchive;
}

void TFSScenario::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The whole window, frame included, takes 10/13 of the screen and is centred on it.
  QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  if (screen) {
    const QRect area = screen->availableGeometry();
    const QSize frame = frameGeometry().size() - size();
    QRect outer(QPoint(0, 0), QSize(Share(area.width()), Share(area.height())));
    outer.moveCenter(area.center());
    resize(outer.size() - frame);
    move(outer.topLeft());
  }
  list_->setFocus();
}

void TFSScenario::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) list_->setFocus();
}
