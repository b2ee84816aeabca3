#pragma once
// The archive builder window ("Create new mix file"): loose files collected from any directories
// (">" adds the files selected on the left, "<" removes the entries selected on the right) and
// assembled into a new archive in the plain layout with a names entry (archive/MixBuilder.h).

#include <QDialog>
#include <QString>
#include <functional>

#include "archive/MixBuilder.h"

class QComboBox;
class QFileSystemModel;
class QListView;
class QListWidget;
class QPushButton;
class QTreeView;

class TCreateMix : public QDialog {
  Q_OBJECT
public:
  static constexpr int InitialWidth = 595, InitialHeight = 264;
  static constexpr int MinimumWidth = 500, MinimumHeight = 292;
  static constexpr int LeftPanelWidth = 340;

  explicit TCreateMix(QWidget* parent = nullptr);

  // Shows the window modally with an empty file list, the directory lists at `directory`.
  int Execute(const QString& directory);

  // The directory the lists show; the files of it that are selected.
  QString Directory() const;
  void SetDirectory(const QString& directory);
  // The handlers of the buttons and double clicks.
  void Button2Click();  // ">"
  void Button3Click();  // "<"
  void Button4Click();  // "Assemble"

  // Asks for the archive to write (the save dialog); an empty text is Cancel. Tests replace it.
  std::function<QString(const QString& directory)> askArchiveName;

  const TMixBuilder& Builder() const { return builder_; }

signals:
  // A short message about an archive written ("Built <path> (<n> files)").
  void said(const QString& message);

public:

  QComboBox* DriveComboBox1 = nullptr;
  QTreeView* DirectoryListBox1 = nullptr;
  QListView* FileListBox1 = nullptr;
  QListWidget* ListBox1 = nullptr;
  QPushButton* Button2 = nullptr;
  QPushButton* Button3 = nullptr;
  QPushButton* Button4 = nullptr;

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void FormActivate(const QString& directory);
  void FillArchiveList();
  void LayoutPanels();

  TMixBuilder builder_;
  QString rememberedDirectory_;
  QWidget* panel1_ = nullptr;  // right: the archive list and "Assemble"
  QWidget* panel2_ = nullptr;  // left: drive, directories, files, ">" and "<"
  QFileSystemModel* directories_ = nullptr;
  QFileSystemModel* files_ = nullptr;
};
