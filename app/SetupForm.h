#pragma once
// The setup dialog ("Stormline:ZQ Scenario Editor Setup"): shown at start when the game data is not
// where the settings say. It shows what is missing, lets the user walk the directory tree and lists
// the archives of the directory shown. Every change of directory runs the check of the dialog's mode
// on it, and the dialog closes with Ok as soon as the check succeeds; the only other way out is
// Abort (or closing the window, which counts as Abort).

#include <QDialog>
#include <QString>

#include "core/Messages.h"

class QComboBox;
class QFileSystemModel;
class QLabel;
class QListView;
class QModelIndex;
class QPushButton;
class QTreeView;

class TSetupForm : public QDialog {
  Q_OBJECT
public:
  // The mode flag: what the check looks for.
  static constexpr int LookForGameData = 0;  // HasGameData: the main archives (sets GameDataLayout)
  static constexpr int LookForVorn1 = 1;     // HasVorn1: vorn1.mix

  explicit TSetupForm(QWidget* parent = nullptr);

  // The message, the mode and the directory to show first (the current directory when it does not
  // exist). Showing it runs no check.
  void Prepare(const QString& message, int mode, const QString& startDirectory);
  // Modal: Ok when a directory passed the check, Abort otherwise.
  TModalResult Execute();
  // The directory that passed the check, ending in '/'; empty before.
  QString Directory() const { return directory_; }
  int Mode() const { return mode_; }

  // The check of a mode on a directory (the one the dialog runs).
  static bool Passes(int mode, const QString& path);

  // Shows this directory in the tree as if the user had chosen it: runs the check.
  void ChooseDirectory(const QString& path);

protected:
  void showEvent(QShowEvent* event) override;

private:
  void ShowDirectory(const QString& path);
  // Expands the tree down to the directory shown and scrolls it into view.
  void RevealCurrent();
  void DirectoryChanged(const QModelIndex& index);
  void RootChanged(int row);
  bool Check(const QString& path) const;

  int mode_ = LookForVorn1;
  // Off while the dialog shows its first directory.
  bool checking_ = true;
  QString directory_;
  QLabel* message_ = nullptr;
  QComboBox* roots_ = nullptr;
  QTreeView* tree_ = nullptr;
  QListView* files_ = nullptr;
  QPushButton* abort_ = nullptr;
  QFileSystemModel* dirModel_ = nullptr;
  QFileSystemModel* fileModel_ = nullptr;
};
