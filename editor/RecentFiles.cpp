/*
 * Keeps a newest-first list of at most MaxFiles absolute paths, shown in a fixed set of menu items
 * and, when a settings file is given, stored in its Recent/File1..File9 keys. The constructor
 * builds all nine items once and loads the list. Add and Remove change the list; Store writes the
 * keys and then calls ShowFiles, which relabels the items and hides the unused ones.
 */
#include "editor/RecentFiles.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

#include "qtutil/MenuItems.h"

namespace {
QString Key(int i) { return QString("Recent/File%1").arg(i + 1); }
}  // namespace

TRecentFiles::TRecentFiles(const QString& settingsFile, std::function<void(const QString&)> open, QWidget* window)
    : QObject(window), settingsFile_(settingsFile), open_(std::move(open)) {
  setObjectName("RecentFiles");
  menu_ = new QMenu("&Recent files", window);
  menu_->setObjectName("Recentfiles1");
  for (int i = 0; i < MaxFiles; ++i) {
    const QByteArray name = "RecentFile" + QByteArray::number(i + 1);
    items_.push_back(AddMenuItem(this, menu_, name.constData(), QString(), QKeySequence(), [this, i] {
      // The list may change while the file opens: the path is taken first.
      if (i < files_.size() && open_) open_(QString(files_[i]));
    }));
  }
  if (!settingsFile_.isEmpty()) {
    const QSettings settings(settingsFile_, QSettings::IniFormat);
    for (int i = 0; i < MaxFiles; ++i) {
      const QString path = settings.value(Key(i)).toString();
      // Empty and repeated entries are skipped, so the list closes up: an empty File1 and a File2
      // of "a.ini" load as the single entry "a.ini".
      if (!path.isEmpty() && !files_.contains(path)) files_ << path;
    }
  }
  ShowFiles();
}

void TRecentFiles::Add(const QString& path) {
  const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
  files_.removeAll(absolute);
  files_.prepend(absolute);
  while (files_.size() > MaxFiles) files_.removeLast();
  Store();
}

void TRecentFiles::Remove(const QString& path) {
  // The path must match an entry exactly; when none matches, nothing is written.
  if (files_.removeAll(path) > 0) Store();
}

void TRecentFiles::Store() {
  if (!settingsFile_.isEmpty()) {
    QSettings settings(settingsFile_, QSettings::IniFormat);
    for (int i = 0; i < MaxFiles; ++i) {
      // Every slot is either set or removed, so a list that shrank leaves no stale key behind.
      if (i < files_.size()) settings.setValue(Key(i), files_[i]);
      else settings.remove(Key(i));
    }
    settings.sync();
  }
  ShowFiles();
}

void TRecentFiles::ShowFiles() {
  for (int i = 0; i < MaxFiles; ++i) {
    QAction* item = items_[static_cast<size_t>(i)];
    const bool shown = i < files_.size();
    item->setVisible(shown);
    item->setEnabled(shown);
    if (!shown) continue;
    // "&1 name.ini  (/the/directory)": the name first, where the eye looks for it; an "&" of the
    // path is no accelerator.
    const QFileInfo info(files_[i]);
    QString where = info.fileName() + "  (" + QDir::toNativeSeparators(info.path()) + ")";
    item->setText(QString("&%1 ").arg(i + 1) + where.replace("&", "&&"));
  }
  // The submenu itself is disabled while the list is empty.
  menu_->menuAction()->setEnabled(!files_.isEmpty());
}
