/*
 * Edits the scenario's "Basic" values: a list of variables, each shown as its formatted entry, and
 * one editor page picked by the kind of the selected variable. ShowVariable first writes the value
 * of the editor on screen back into a working copy, then loads the newly selected variable into
 * the fitting editor. Execute loads a copy, runs the dialog and, on Ok, commits the shown editor
 * through Store before handing the values back.
 */
#include "dialogs/BasicForm.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/TextUtil.h"
#include "qtutil/Latin1.h"

TEFBasic::TEFBasic(QWidget* parent) : QDialog(parent) {
  setObjectName("EFBasic");
  setWindowTitle("'Basic' section");

  auto* variableLabel = new QLabel("Variable", this);
  Variable = new QListWidget(this);
  Variable->setObjectName("Variable");
  Variable->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  // These texts are only placeholders; Load replaces each with its formatted entry.
  for (int i = 0; i < BasicKeyCount; ++i) Variable->addItem(QString::fromStdString(BasicKeyName(i)));
  // Each row change both stores the editor being left and shows the new one.
  connect(Variable, &QListWidget::currentRowChanged, this, [this] { ShowVariable(); });

  ValueLabel = new QLabel("Value", this);
  Notebook1 = new QStackedWidget(this);
  Notebook1->setObjectName("Notebook1");
  // Restricted to its list: a typed text that is no choice would be stored as "no choice".
  ComboParm = new QComboBox(Notebook1);
  ComboParm->setObjectName("ComboParm");
  ComboParm->setEditable(false);
  NumParm = new QSpinBox(Notebook1);
  NumParm->setObjectName("NumParm");
  StringParm = new QLineEdit(Notebook1);
  StringParm->setObjectName("StringParm");
  StringParm->setMaxLength(static_cast<int>(ShortStringMax));
  // Pages are numbered in adding order: combo 0, number 1, string 2, empty 3; ShowVariable picks
  // them by its page constants.
  Notebook1->addWidget(ComboParm);
  Notebook1->addWidget(NumParm);
  Notebook1->addWidget(StringParm);
  Notebook1->addWidget(new QWidget(Notebook1));
  // The pages share one fixed height, so switching between them does not shift the buttons.
  Notebook1->setFixedHeight(ComboParm->sizeHint().height());

  OkButton = new QPushButton("Ok", this);
  OkButton->setObjectName("OkButton");
  OkButton->setDefault(true);
  CancelButton = new QPushButton("Cancel", this);
  CancelButton->setObjectName("CancelButton");
  connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(OkButton);
  buttons->addWidget(CancelButton);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(variableLabel);
  layout->addWidget(Variable, 1);
  layout->addWidget(ValueLabel);
  layout->addWidget(Notebook1);
  layout->addStretch(0);
  layout->addLayout(buttons);

  // 10/13 of the screen's height, the width fixed.
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Same rounding to the nearest pixel as 10/13 of the height, with 600 when there is no screen.
  const int height = screen ? (screen->availableGeometry().height() * 10 + 6) / 13 : 600;
  setFixedWidth(ClientWidth);
  resize(ClientWidth, height);
}

void TEFBasic::FormatEntry(int key) {
  if (QListWidgetItem* item = Variable->item(key)) item->setText(Latin1(BasicEntryText(values_, key)));
}

void TEFBasic::Load(const TBasicValues& values) {
  values_ = values;
  for (int i = 0; i < BasicKeyCount; ++i) FormatEntry(i);
  // With no variable marked as shown, the next ShowVariable stores nothing from editors that still
  // hold the previous load.
  shownVariable_ = -1;
  {
    // Blocked so that only the explicit ShowVariable below runs.
    QSignalBlocker block(Variable);
    Variable->setCurrentRow(0);
  }
  ShowVariable();
}

TBasicValues TEFBasic::Store() {
  // Commits what the shown editor holds, which a row change has not done yet.
  ShowVariable();
  return values_;
}

bool TEFBasic::Execute(TBasicValues& values) {
  Load(values);
  Variable->setFocus();
  // On Cancel the caller's values stay untouched.
  if (exec() != QDialog::Accepted) return false;
  values = Store();
  return true;
}

void TEFBasic::ShowVariable() {
  if (shownVariable_ >= 0 && shownVariable_ < BasicKeyCount) {
    // The text kind keeps its value in NameText, not in Values.
    int32_t& value = values_.Values[static_cast<size_t>(shownVariable_)];
    switch (BasicKind(shownVariable_)) {
      case TParameterKind::House:
      case TParameterKind::Movie:
      case TParameterKind::Theme:
      case TParameterKind::YesNo: value = ComboParm->currentIndex(); break;
      case TParameterKind::Number:
      case TParameterKind::Fraction: value = NumParm->value(); break;
      case TParameterKind::Text: values_.NameText = Latin1(StringParm->text()); break;
      default: break;
    }
    // The list row is reformatted at once so it shows the value just stored.
    FormatEntry(shownVariable_);
  }
  shownVariable_ = Variable->currentRow();
  if (shownVariable_ < 0 || shownVariable_ >= BasicKeyCount) return;
  const TParameterKind kind = BasicKind(shownVariable_);
  const int32_t value = values_.Values[static_cast<size_t>(shownVariable_)];
  switch (kind) {
    case TParameterKind::House:
    case TParameterKind::Movie:
    case TParameterKind::Theme:
    case TParameterKind::YesNo: {
      ComboParm->clear();
      for (const std::string& choice : BasicChoices(kind)) ComboParm->addItem(Latin1(choice));
      ComboParm->setCurrentIndex(value);
      Notebook1->setCurrentIndex(ComboPage);
      break;
    }
    case TParameterKind::Number:
    case TParameterKind::Fraction: {
      const TBasicRange range = BasicNumberRange(kind);
      NumParm->setRange(range.low, range.high);
      // A value outside the range shows as the nearest end, and is stored so.
      NumParm->setValue(value);
      Notebook1->setCurrentIndex(NumberPage);
      break;
    }
    case TParameterKind::Text:
      StringParm->setText(Latin1(values_.NameText));
      Notebook1->setCurrentIndex(StringPage);
      break;
    default: Notebook1->setCurrentIndex(EmptyPage); break;
  }
  // A variable of no kind gets the empty page and no value label.
  ValueLabel->setVisible(kind != TParameterKind::None);
}
