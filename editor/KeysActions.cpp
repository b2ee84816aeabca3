/*
 * Provides the Help menu's list of keyboard shortcuts and the Modern keys toggle, and keeps the
 * chosen keymap in keymap_. SetKeymap is where a keymap takes effect: it sets the check mark,
 * rebinds the window's actions and tells TMapEditing. ShowShortcuts builds a new table from
 * ActiveKeys each time it opens, so the list matches the keys in force.
 */
#include "editor/KeysActions.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTableWidget>
#include <QVBoxLayout>

#include "editor/MapEditing.h"
#include "qtutil/MenuItems.h"

TKeysActions::TKeysActions(TMapEditing& editing, QWidget* window)
    : QObject(window), editing_(editing), window_(window) {
  setObjectName("KeysActions");
  helpMenu_ = new QMenu("&Help", window);
  helpMenu_->setObjectName("Help1");
  AddMenuItem(this, helpMenu_, "KeyboardShortcuts1", "&Keyboard shortcuts", QKeySequence(), [this] { ShowShortcuts(); });
  // The toggle is given a null menu here. It reads its new check state, applies that keymap, and
  // then emits keymapChosen with the stored value.
  modernItem_ = AddMenuItem(this, nullptr, "Modernkeys1", "&Modern keys", QKeySequence(), [this] {
    SetKeymap(modernItem_->isChecked() ? TKeymap::Modern : TKeymap::Classic);
    emit keymapChosen(keymap_);
  });
  modernItem_->setCheckable(true);
}

void TKeysActions::SetKeymap(TKeymap keymap) {
  // keymap_ is stored first, so keymapChosen and ShowShortcuts report the new keymap.
  keymap_ = keymap;
  modernItem_->setChecked(keymap == TKeymap::Modern);
  ApplyKeymap(window_, keymap);
  editing_.SetModernKeys(keymap == TKeymap::Modern);
}

void TKeysActions::ShowShortcuts() {
  QDialog dialog(window_);
  dialog.setObjectName("KeyboardShortcuts");
  dialog.setWindowTitle("Keyboard shortcuts");
  auto* layout = new QVBoxLayout(&dialog);
  auto* label = new QLabel(keymap_ == TKeymap::Modern ? "The modern keys are in force (Tools, Modern keys)."
                                                      : "The classic keys are in force (Tools, Modern keys).",
                           &dialog);
  label->setObjectName("KeymapLabel");
  layout->addWidget(label);
  const auto keys = ActiveKeys(window_, keymap_);
  // One read-only row per ActiveKeys entry. The dialog is modal, and it and its children are
  // destroyed when it goes out of scope after exec returns.
  auto* table = new QTableWidget(static_cast<int>(keys.size()), 2, &dialog);
  table->setObjectName("ShortcutTable");
  table->setHorizontalHeaderLabels({"Command", "Keys"});
  table->verticalHeader()->hide();
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  for (int row = 0; row < static_cast<int>(keys.size()); ++row) {
    table->setItem(row, 0, new QTableWidgetItem(keys[static_cast<size_t>(row)].first));
    table->setItem(row, 1, new QTableWidgetItem(keys[static_cast<size_t>(row)].second));
  }
  table->resizeColumnsToContents();
  table->horizontalHeader()->setStretchLastSection(true);
  layout->addWidget(table);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
  connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  dialog.resize(460, 560);
  dialog.exec();
}
