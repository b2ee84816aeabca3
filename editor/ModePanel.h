#pragma once
// The mode panel: the editing mode and what belongs to it. The side panel's object lists (one per
// mode, on a paged area), the preview picture of the selected type, the seven side buttons, the
// Mode menu with its check marks (Select mode among the modes, with no list), the kinds popup the map
// offers where objects of several kinds lie, and fixed mode (the pointer keeps the mode).
//
// The lists follow the current scenario: the type lists its theater, the waypoint list its waypoints,
// the cell trigger list its triggers.

#include <QObject>
#include <QPoint>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/TextUtil.h"
#include "graphics/RawImage.h"

class QAction;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QStackedWidget;
class QToolButton;
class QWidget;
class TGrData;
class TImageControl;
class TMapPane;
class TOpenScenarios;
class TWayPoint;

class TModePanel : public QObject {
  Q_OBJECT
public:
  static constexpr int ButtonCount = 7;

  // `panel`: the side panel widget the lists, buttons and preview go into; `window`: the owner of the
  // menus.
  TModePanel(TOpenScenarios& scenarios, TMapPane& pane, TGrData& cache, QWidget* panel, QWidget* window);

  QWidget* Panel() const { return panel_; }
  int Mode() const { return mode_; }
  void SetMode(int mode);
  // The catalogue index selected in the current mode's list (-1 for none); for waypoints and cell
  // triggers the mode's own reckoning.
  int32_t SelectedType() const { return selectedType_; }
  // The mode the preview was last made for.
  int PreviewMode() const { return previewMode_; }
  bool FixedMode() const { return fixedMode_; }
  void ToggleFixedMode();

  // The object lists by list number 1..10.
  QListWidget* ListBox(int list) const;
  // The list of a mode (null for none).
  QListWidget* ModeListBox(int mode) const;
  // Selects the entry with this text in the list of `mode` (no entry when it is not there), then
  // updates the preview.
  void SelectListEntry(int mode, const std::string& text);
  // Each line of the waypoint list carries its waypoint's number: the number of the waypoint chosen
  // in the list (-1 none), and the line of a waypoint (null when it has none).
  int SelectedWaypoint() const;
  QListWidgetItem* WaypointItem(int number) const;
  // The name of the waypoint chosen in the list, as a placement finds it (empty for none).
  std::string SelectedWaypointEntry() const;
  // The waypoint list's entry for this waypoint shows its name and position anew.
  void RefreshWaypointEntry(const TWayPoint& waypoint);
  // Shows the kinds popup at a global position with only these modes' items; the mode chosen, or 0.
  int ChooseKind(const std::vector<int>& modes, const QPoint& globalPosition);

  // The Mode menu (mode items and a separator; the window adds the rest) and its Fixed item.
  QMenu* ModeMenu() const { return modeMenu_; }
  QAction* FixedItem() const { return fixedItem_; }
  // The Mode menu's Select item (tag TEditMode::Select); the seventh side button ("S") shows it.
  QAction* SelectItem() const { return selectItem_; }
  // Select mode on, or off back to the mode before it.
  void ToggleSelectMode();
  // Side button i (0..5; the seventh is the panel's own) calls `click`; a sticky one shows whether
  // `shows` is checked. Its tooltip names the keys of `keys` (when given) and follows them when they
  // change.
  void SetButton(int i, std::function<void()> click, QAction* shows, QAction* keys = nullptr);

  // The filter box above the lists: the current mode's list shows only the entries whose text or ID
  // holds its text (edit/ModeLists.h ListEntryMatches).
  QLineEdit* FilterBox() const { return filter_; }
  // Esc in the filter box clears a filter that is set; true when it did (the key is used up).
  bool EscapeInFilter(QObject* watched);

  // The template list as pictures with their names (true) or as names alone.
  bool TemplatePictures() const { return pictures_; }
  void SetTemplatePictures(bool on);

  // What the left button does in template mode: place as always, paint with the brush along a drag,
  // or fill the connected area under the pointer.
  enum class TTemplateTool { Place, Brush, Fill };
  TTemplateTool TemplateTool() const;
  // Random icons for the brush and fill, where the selected template offers them.
  bool RandomIcons() const;
  void SetRandomIconsOffered(bool offered);

  void UpdatePreview();
  void RefillLists();
  // Places the lists and the preview in the panel (after the panel was given its size).
  void Layout();

signals:
  // A mode was chosen from the Mode menu or the kinds popup.
  void modeChosen();
  // A Mode menu or the kinds popup is about to open.
  void modeMenuAboutToShow();
  // The selected type of a placing mode changed and its preview shows.
  void typeSelected();
  // The mode or the entry selected in its list may have changed (the status bar shows them).
  void shownTypeChanged();
  // A double click on a cell trigger's name.
  void cellTriggerActivated(const std::string& name);

private:
  void BuildMenus(QWidget* window);
  void BuildPanel();
  void BuildTemplateTools();
  void FillList(int list);
  void ApplyFilter();
  void ShowTemplatePictures();
  void UpdateModeChecks();
  void ModeFromMenu(QAction* item);
  void GoToSelectedWaypoint();
  void CurrentEdited(int32_t changes);
  bool eventFilter(QObject* watched, QEvent* event) override;

  TOpenScenarios& scenarios_;
  TMapPane& pane_;
  TGrData& cache_;
  QWidget* panel_;

  int mode_;
  int32_t selectedType_ = -1;
  int previewMode_ = -1;
  int32_t listsTheater_ = -1;
  bool fixedMode_ = false;
  TRawImagePtr previewPicture_;

  QStackedWidget* notebook_ = nullptr;
  QLineEdit* filter_ = nullptr;
  QWidget* templateTools_ = nullptr;
  QToolButton* picturesButton_ = nullptr;
  QToolButton* brushButton_ = nullptr;
  QToolButton* fillButton_ = nullptr;
  QToolButton* randomButton_ = nullptr;
  bool pictures_ = false;
  std::array<QListWidget*, 10> lists_{};
  std::array<QToolButton*, ButtonCount> buttons_{};
  TImageControl* preview_ = nullptr;
  QMenu* modeMenu_ = nullptr;
  QMenu* popupMenu_ = nullptr;
  QAction* fixedItem_ = nullptr;
  QAction* selectItem_ = nullptr;
  int modeBeforeSelect_ = 0;
  std::vector<QAction*> modeItems_;   // tags 1..11 and 13, Mode menu
  std::vector<QAction*> popupItems_;  // tags 1..11, kinds popup
};
