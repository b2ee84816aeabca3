/*
 * Implements the Load Scenario dialog: a fixed-pitch list of scenario lines under a separate
 * sorting header, OK, Cancel and Refresh buttons, and a radar preview. entries_ is the single
 * source of the lines, and row i of the list stands for entries_[i]. Refresh reloads entries_ and
 * SortBy reorders it. FillList then rebuilds the list from it, and ShowRadar redraws the preview
 * for the current row. The selection accessors map the selected row back into entries_. The window
 * size is a share of the screen: the constructor sets it first, and showEvent corrects it for the
 * frame.
 */
#include "dialogs/ScenarioPicker.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include <QEvent>
#include <QFontMetrics>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "core/Messages.h"
#include "graphics/GameData.h"
#include "graphics/Palette.h"
#include "qtutil/Latin1.h"
#include "scenario/MapView.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioView.h"

namespace {

// The window takes 10/13 of the screen's width and height.
constexpr int SizeNumerator = 10;
constexpr int SizeDenominator = 13;

// Rounds to the nearest pixel: a width of 1920 gives (19200 + 6) / 13 = 1477.
int Share(int length) { return (length * SizeNumerator + SizeDenominator / 2) / SizeDenominator; }

// The line's bytes are the game's 8-bit character set (and file names as the file system gives them).

// The headers and the characters each column takes in a line (with the gap after it); the last one
// takes the rest.
struct TPickerHeader {
  const char* caption;
  // Zero for the last column, which AlignHeader skips and the header stretches.
  int characters;
};
constexpr TPickerHeader PickerHeaders[] = {{"Source", 6}, {"File", 14}, {"Name", 32}, {"Size", 9}, {"Theater", 0}};
constexpr int RadarScale = 2;

}  // namespace

TFSScenario::TFSScenario(QWidget* parent) : QDialog(parent), radarLayers_(TMapView::DefaultVisibleMask) {
  setObjectName("FSScenario");
  setWindowTitle("Load Scenario");

  list_ = new QListWidget(this);
  list_->setObjectName("ListBox1");
  list_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  // The lines come sorted (one comparison for every sorted list, letter case ignored).
  list_->setSortingEnabled(false);
  list_->setUniformItemSizes(true);

  // The model only carries the captions; the header is not attached to the list and does no
  // sorting of its own.
  auto* columns = new QStandardItemModel(0, static_cast<int>(std::size(PickerHeaders)), this);
  for (int i = 0; i < columns->columnCount(); ++i) {
    columns->setHeaderData(i, Qt::Horizontal, PickerHeaders[i].caption);
    // A column clicked first sorts upwards, whichever way the one before went.
    columns->setHeaderData(i, Qt::Horizontal, static_cast<int>(Qt::AscendingOrder), Qt::InitialSortOrderRole);
  }
  header_ = new QHeaderView(Qt::Horizontal, this);
  header_->setObjectName("PickerHeader1");
  header_->setModel(columns);
  header_->setSectionsClickable(true);
  header_->setSortIndicatorShown(true);
  header_->setSortIndicator(-1, Qt::AscendingOrder);
  header_->setStretchLastSection(true);
  header_->setSectionResizeMode(QHeaderView::Fixed);
  // One line of captions (the header's own wish is several lines high): the list takes the rest.
  header_->setFixedHeight(header_->fontMetrics().height() + 10);
  // SortBy sets the indicator itself under a signal blocker, so this connection does not fire
  // again because of it.
  connect(header_, &QHeaderView::sortIndicatorChanged, this,
          [this](int column, Qt::SortOrder order) { SortBy(column, order == Qt::DescendingOrder); });

  radar_ = new QLabel(this);
  radar_->setObjectName("PickerRadar1");
  // Twice the map size in each direction, so each radar pixel shows as 2 by 2.
  radar_->setFixedSize(ScenarioMapSize * RadarScale, ScenarioMapSize * RadarScale);
  radar_->setFrameShape(QFrame::NoFrame);
  radar_->setStyleSheet("background: black");

  ok_ = new QPushButton(tr("OK"), this);
  ok_->setObjectName("OKBtn");
  ok_->setDefault(true);
  cancel_ = new QPushButton(tr("Cancel"), this);
  cancel_->setObjectName("CancelBtn");
  refresh_ = new QPushButton(tr("Refresh"), this);
  refresh_->setObjectName("RefreshBtn");
  // Keeps Enter for OK even while Refresh has focus.
  refresh_->setAutoDefault(false);

  auto* buttons = new QVBoxLayout;
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  buttons->addWidget(refresh_);
  buttons->addSpacing(8);
  buttons->addWidget(radar_);
  buttons->addStretch(1);
  auto* lines = new QVBoxLayout;
  lines->setSpacing(0);
  lines->addWidget(header_);
  lines->addWidget(list_, 1);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(lines, 1);
  layout->addLayout(buttons);

  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(refresh_, &QPushButton::clicked, this, &TFSScenario::Refresh);
  connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) { accept(); });
  connect(list_, &QListWidget::currentRowChanged, this, [this] { ShowRadar(); });
  AlignHeader();

  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    // A first size for the client area; showEvent corrects it for the frame.
    resize(Share(area.width()), Share(area.height()));
  }
}

void TFSScenario::Refresh() {
  entries_ = ScenarioPickerEntries(std::string(), GameData().ScenarioMix);
  // Listed afresh in the list order: the header shows no column sorted.
  {
    const QSignalBlocker block(header_);
    // Blocked so that resetting the indicator does not call SortBy.
    header_->setSortIndicator(-1, Qt::AscendingOrder);
  }
  FillList(0);
}

void TFSScenario::FillList(int selectRow) {
  {
    // Blocked so that clearing and refilling does not redraw the radar on each row change;
    // ShowRadar runs once afterwards.
    const QSignalBlocker block(list_);
    list_->clear();
    for (const TScenarioPickerEntry& entry : entries_) list_->addItem(Latin1(entry.Line));
    // An out-of-range row, such as the -1 that SortBy passes when nothing was selected, leaves no
    // row current.
    if (selectRow >= 0 && selectRow < list_->count()) list_->setCurrentRow(selectRow);
  }
  ShowRadar();
}

void TFSScenario::SortBy(int column, bool descending) {
  if (column < 0 || column >= static_cast<int>(std::size(PickerHeaders))) return;
  // The selected scenario stays selected wherever its line goes.
  const int row = list_->currentRow();
  const bool selected = row >= 0 && static_cast<size_t>(row) < entries_.size();
  const TScenarioPickerEntry chosen = selected ? entries_[static_cast<size_t>(row)] : TScenarioPickerEntry();
  SortPickerEntries(entries_, static_cast<TPickerColumn>(column), descending);
  int now = -1;
  for (size_t i = 0; selected && i < entries_.size(); ++i)
    if (entries_[i].FileName == chosen.FileName && entries_[i].FromArchive == chosen.FromArchive) now = static_cast<int>(i);
  {
    const QSignalBlocker block(header_);
    header_->setSortIndicator(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
  }
  FillList(now);
}

QImage TFSScenario::RadarPicture() const { return radarPicture_; }

void TFSScenario::ShowRadar() {
  // Cleared first so that any failure below leaves a null picture and an empty label.
  radarPicture_ = QImage();
  const int row = list_->currentRow();
  if (row >= 0 && static_cast<size_t>(row) < entries_.size()) {
    const TScenarioPickerEntry& e = entries_[static_cast<size_t>(row)];
    // Only a look: what reading it would say is said when it is opened.
    TRecordingSink quiet;
    const TScopedMessageSink scoped(&quiet);
    std::unique_ptr<TScenario> s = e.FromArchive ? OpenScenarioFromArchive(e.FileName) : OpenScenarioFromFile("", e.FileName);
    // A scenario that failed to open, or whose Status is not 0, gets no picture.
    if (s && s->Status == 0) {
      TScenarioView view(*s);
      view.UpdateRadar(*s, radarLayers_);
      QImage picture(ScenarioMapSize, ScenarioMapSize, QImage::Format_Indexed8);
      // Built once from the game palette on first use and shared by every later picture.
      static const QList<QRgb> colours = [] {
        const TRgbPalette rgb = RgbPalette(GamePalette);
        return QList<QRgb>(rgb.begin(), rgb.end());
      }();
      picture.setColorTable(colours);
      for (int y = 0; y < ScenarioMapSize; ++y)
        std::copy_n(view.RadarImage.data() + static_cast<size_t>(y) * ScenarioMapSize, ScenarioMapSize, picture.scanLine(y));
      radarPicture_ = picture;
    }
  }
  if (radarPicture_.isNull()) radar_->clear();
  else radar_->setPixmap(QPixmap::fromImage(radarPicture_.scaled(radar_->size())));
}

void TFSScenario::AlignHeader() {
  // The sections over the columns of the fixed-pitch lines; the first one also covers the list's
  // frame and the line's margin.
  const int character = QFontMetrics(list_->font()).horizontalAdvance(QLatin1Char('M'));
  const int margin = list_->frameWidth() + 2;
  for (int i = 0; i + 1 < static_cast<int>(std::size(PickerHeaders)); ++i)
    header_->resizeSection(i, PickerHeaders[i].characters * character + (i == 0 ? margin : 0));
}

QString TFSScenario::SelectedLine() const {
  const QList<QListWidgetItem*> selected = list_->selectedItems();
  return selected.isEmpty() ? QString() : selected.front()->text();
}

std::string TFSScenario::SelectedFileName() const {
  const QList<QListWidgetItem*> selected = list_->selectedItems();
  if (selected.isEmpty()) return {};
  // The row indexes entries_; a row outside it gives an empty name.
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
  // A new font or style changes the character width the sections were sized by.
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) AlignHeader();
  // Focus returns to the list each time the window is activated, so the arrow keys move the
  // selection.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) list_->setFocus();
}
