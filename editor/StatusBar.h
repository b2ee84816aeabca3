#pragma once
// The status bar part: what lies in the cell under the pointer (column, row, cell number, template
// and icon, overlay, each object with its house and trigger), the mode and the selected type, the
// zoom level, the block's corners and size while one is set, and short messages of the commands
// ("Saved /path/file.ini").
//
// It adds its own labels to the window's status bar and leaves the bar's other widgets alone. A
// pointer move changes only the cell's label: the map is not drawn for it.

#include <QObject>
#include <QString>

class QLabel;
class QStatusBar;
class TMapPane;
class TModePanel;
class TOpenScenarios;

class TStatusBar : public QObject {
  Q_OBJECT
public:
  // How long a short message shows, in milliseconds.
  static constexpr int MessageMs = 6000;

  TStatusBar(QStatusBar* bar, TOpenScenarios& scenarios, TMapPane& pane, TModePanel& modes);

  // Shows a short message for a while (it stands in for the cell's text meanwhile).
  void Say(const QString& message);

  QLabel* CellLabel() const { return cell_; }
  QLabel* ModeLabel() const { return mode_; }
  QLabel* ZoomLabel() const { return zoom_; }
  QLabel* BlockLabel() const { return block_; }

private:
  void ShowCell(int column, int row);
  void ShowMode();
  void ShowZoom();
  void ShowBlock();

  QStatusBar* bar_;
  TOpenScenarios& scenarios_;
  TMapPane& pane_;
  TModePanel& modes_;
  QLabel* cell_ = nullptr;
  QLabel* mode_ = nullptr;
  QLabel* zoom_ = nullptr;
  QLabel* block_ = nullptr;
};
