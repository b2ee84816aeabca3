/*
 * Maintains the map window's status bar labels: the cell under the pointer, the block selection,
 * the current mode with its chosen item, and the zoom. Each label is refreshed by its own method,
 * driven by signals from the map pane, mode panel and open scenarios. Changing the current
 * scenario clears the cell and refreshes mode and block. Say shows a timed message.
 */
#include "editor/StatusBar.h"

#include <QLabel>
#include <QListWidget>
#include <QStatusBar>
#include <algorithm>

#include "edit/CellInfo.h"
#include "edit/ModeLists.h"
#include "edit/ScenarioDocument.h"
#include "editor/MapPane.h"
#include "editor/ModePanel.h"
#include "editor/OpenScenarios.h"
#include "qtutil/Latin1.h"
#include "scenario/Scenario.h"

namespace {

QLabel* NewLabel(QStatusBar* bar, const char* name) {
  auto* label = new QLabel(bar);
  label->setObjectName(name);
  label->setTextFormat(Qt::PlainText);
  return label;
}

// "units" out of the Mode menu's title "&Mode (units)".
QString ModeName(int mode) {
  const QString title = QString::fromStdString(ModeMenuTitle(mode));
  const qsizetype open = title.indexOf('('), close = title.lastIndexOf(')');
  // A title without a pair of parentheses, or with ")" before "(", yields an empty name.
  return open >= 0 && close > open ? title.mid(open + 1, close - open - 1) : QString();
}

}  // namespace

TStatusBar::TStatusBar(QStatusBar* bar, TOpenScenarios& scenarios, TMapPane& pane, TModePanel& modes)
    : QObject(bar), bar_(bar), scenarios_(scenarios), pane_(pane), modes_(modes) {
  setObjectName("StatusBarPart");
  cell_ = NewLabel(bar, "StatusCell");
  // The cell's text may be long (many objects): it is cut at the label's width, not the window's.
  cell_->setMinimumWidth(1);
  cell_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  // Stretch factor 1 gives the cell label the bar's spare width; the other three are permanent
  // widgets on the right.
  bar->addWidget(cell_, 1);
  block_ = NewLabel(bar, "StatusBlock");
  mode_ = NewLabel(bar, "StatusMode");
  zoom_ = NewLabel(bar, "StatusZoom");
  for (QLabel* label : {block_, mode_, zoom_}) bar->addPermanentWidget(label);

  connect(&pane_, &TMapPane::pointerMoved, this, [this](int column, int row) { ShowCell(column, row); });
  connect(&pane_, &TMapPane::pointerLeft, cell_, &QLabel::clear);
  connect(&pane_, &TMapPane::viewSettingsChanged, this, [this] { ShowZoom(); });
  connect(&pane_, &TMapPane::screenDrawn, this, [this] { ShowBlock(); });
  connect(&modes_, &TModePanel::shownTypeChanged, this, [this] { ShowMode(); });
  connect(&scenarios_, &TOpenScenarios::currentChanged, this, [this] {
    cell_->clear();
    ShowMode();
    ShowBlock();
  });
  ShowZoom();
  ShowMode();
  ShowBlock();
}

// Messages shown this way can cover the cell label, which was added with addWidget. The permanent
// block, mode and zoom labels stay visible. The message clears after MessageMs milliseconds.
void TStatusBar::Say(const QString& message) { bar_->showMessage(message, MessageMs); }

void TStatusBar::ShowCell(int column, int row) {
  const TScenario* s = scenarios_.CurrentScenario();
  // With no scenario the previous text is left; the currentChanged handler has already cleared it.
  if (!s) return;
  cell_->setText(Latin1(CellInfoText(*s, column, row, pane_.View().VisibleMask)));
}

void TStatusBar::ShowMode() {
  if (!scenarios_.Current()) {
    mode_->clear();
    return;
  }
  const int mode = modes_.Mode();
  QString text = ModeName(mode);
  const QListWidget* list = modes_.ModeListBox(mode);
  // The list item's text is trimmed because list entries may carry padding, e.g. "units: Tank".
  if (list && list->currentItem()) text += ": " + list->currentItem()->text().trimmed();
  mode_->setText(text);
}

void TStatusBar::ShowZoom() { zoom_->setText(QString("%1 %").arg(pane_.View().ZoomPercent())); }

void TStatusBar::ShowBlock() {
  const TScenarioDocument* d = scenarios_.Current();
  const TScenarioView* s = d ? &d->View() : nullptr;
  if (!s || !s->BlockSelected) {
    block_->clear();
    block_->hide();
    return;
  }
  // The corners are normalised so a block dragged either way reads the same. Start (5, 8) and end
  // (2, 3) give "block 2, 3 to 5, 8 (4 x 6)", with both ends counted in the size.
  const int left = std::min(s->BlockStart.x, s->BlockEnd.x), right = std::max(s->BlockStart.x, s->BlockEnd.x);
  const int top = std::min(s->BlockStart.y, s->BlockEnd.y), bottom = std::max(s->BlockStart.y, s->BlockEnd.y);
  block_->setText(QString("block %1, %2 to %3, %4 (%5 x %6)")
                      .arg(left).arg(top).arg(right).arg(bottom).arg(right - left + 1).arg(bottom - top + 1));
  block_->show();
}
