#pragma once
// The recent files: the scenario files opened last (nine at most, the newest first), kept in the
// settings file's [Recent] section (File1 .. File9) so that the next run has them, and shown as the
// File menu's "Recent files" submenu (Alt+F, R, 1..9).

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QAction;
class QMenu;
class QWidget;

class TRecentFiles : public QObject {
  Q_OBJECT
public:
  static constexpr int MaxFiles = 9;

  // `settingsFile`: the settings file the list is read from and written to (empty: the list lives
  // as long as the window). `open` is called with the path of the item chosen.
  TRecentFiles(const QString& settingsFile, std::function<void(const QString&)> open, QWidget* window);

  QMenu* Menu() const { return menu_; }
  QStringList Files() const { return files_; }
  // Puts a file first (absolute paths; the same file is listed once) and writes the list.
  void Add(const QString& path);
  // Takes a file off the list (it could not be opened) and writes the list.
  void Remove(const QString& path);

private:
  void Store();
  void ShowFiles();

  QString settingsFile_;
  std::function<void(const QString&)> open_;
  QStringList files_;
  QMenu* menu_ = nullptr;
  std::vector<QAction*> items_;
};
