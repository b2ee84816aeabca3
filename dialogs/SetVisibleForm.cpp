/*
 * Shows one check box per kind bit in Boxes and converts between a kind mask and the boxes.
 * SetMask checks each box whose bit is set, and Mask adds up the bits of the checked boxes.
 */
#include "dialogs/SetVisibleForm.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
struct TBox {
  const char* caption;
  int32_t bit;
};
// Each bit is a distinct power of two, so Mask's sum equals a bitwise or: Overlay and Units
// checked give 1 + 32 = 33. SetMask ignores any mask bits outside these ten, and Mask never
// returns them.
constexpr TBox Boxes[TSetVisibleForm::BoxCount] = {
    {"Overlay", 1},     {"Smudge", 2}, {"Terrain", 4},    {"Base", 8},         {"Structures", 16},
    {"Units", 32},      {"Ships", 64}, {"Infantry", 128}, {"WayPoints", 256}, {"CellTriggers", 512},
};
}  // namespace

TSetVisibleForm::TSetVisibleForm(QWidget* parent) : QDialog(parent) {
  setObjectName("SetVisibleForm");
  setWindowTitle("Visibility");
  auto* layout = new QVBoxLayout(this);
  for (int i = 0; i < BoxCount; ++i) {
    boxes_[static_cast<size_t>(i)] = new QCheckBox(Boxes[i].caption, this);
    boxes_[static_cast<size_t>(i)]->setObjectName(QString("CheckBox%1").arg(i + 1));
    layout->addWidget(boxes_[static_cast<size_t>(i)]);
  }
  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("OKBtn");
  ok->setDefault(true);
  auto* cancel = new QPushButton("Cancel", this);
  cancel->setObjectName("CancelBtn");
  layout->addWidget(ok);
  layout->addWidget(cancel);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // The dialog takes its layout's size and cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  setMinimumWidth(123);
}

void TSetVisibleForm::SetMask(int32_t mask) {
  for (int i = 0; i < BoxCount; ++i) boxes_[static_cast<size_t>(i)]->setChecked((mask & Boxes[i].bit) != 0);
}

int32_t TSetVisibleForm::Mask() const {
  int32_t mask = 0;
  for (int i = 0; i < BoxCount; ++i)
    if (boxes_[static_cast<size_t>(i)]->isChecked()) mask += Boxes[i].bit;
  return mask;
}
