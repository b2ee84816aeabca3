/*
 * Wraps one INI file in QSettings, reads every value as text, and offers typed getters that parse
 * and clamp. The file sits beside the executable when that place can be written, and OpenFile
 * opens any given path instead. Every write is synced at once.
 */
#include "app/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <algorithm>

namespace {

bool DirectoryWritable(const QString& dir) {
  // Ask the file system by trying: permission bits do not tell the whole story (read-only mounts).
  QTemporaryFile probe(QDir(dir).filePath("velkor-probe-XXXXXX"));
  return probe.open();
}

}  // namespace

// Example: a missing VELKOR.ini in a read-only install directory falls back to
// $XDG_CONFIG_HOME/velkor, or ~/.config/velkor when the variable is empty; that directory is
// created so later writes can succeed.
QString TSettings::SettingsPathFor(const QString& executableDir) {
  const QString beside = QDir(executableDir).filePath("VELKOR.ini");
  QFileInfo info(beside);
  if ((info.exists() && info.isWritable()) || (!info.exists() && DirectoryWritable(executableDir))) return beside;
  QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (config.isEmpty()) config = QDir::homePath() + "/.config";
  QDir().mkpath(config + "/velkor");
  return config + "/velkor/VELKOR.ini";
}

TSettings::TSettings(const QString& executableDir)
    : file_(std::make_unique<QSettings>(SettingsPathFor(executableDir), QSettings::IniFormat)) {}

std::unique_ptr<TSettings> TSettings::OpenFile(const QString& path) {
  std::unique_ptr<TSettings> s(new TSettings());
  s->file_ = std::make_unique<QSettings>(path, QSettings::IniFormat);
  return s;
}

QString TSettings::FilePath() const { return file_->fileName(); }

QString TSettings::ReadString(const QString& section, const QString& key, const QString& def) const {
  const QVariant value = file_->value(section + "/" + key, def);
  // An unquoted value with commas in it (a path written by hand) is read as a list: it is one text.
  if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(',');
  return value.toString();
}

void TSettings::WriteString(const QString& section, const QString& key, const QString& value) {
  file_->setValue(section + "/" + key, value);
  file_->sync();
}

void TSettings::Sync() { file_->sync(); }

// $1F and 0x1f both read as hex 31, and anything else as decimal; on failure or outside the 32-bit
// range, value is left unchanged.
bool TSettings::ParseSettingInt(const QString& text, int& value) {
  QString t = text.trimmed();
  bool ok = false;
  qlonglong v = 0;
  if (t.startsWith('$')) v = t.mid(1).toLongLong(&ok, 16);
  else if (t.startsWith("0x", Qt::CaseInsensitive)) v = t.mid(2).toLongLong(&ok, 16);
  else v = t.toLongLong(&ok, 10);
  if (!ok || v < INT32_MIN || v > INT32_MAX) return false;
  value = static_cast<int>(v);
  return true;
}

bool TSettings::MessagesInList() const {
  int value = 1;
  if (!ParseSettingInt(ReadString("Options", "MessagesInList", "1"), value)) value = 1;
  return value != 0;
}

int TSettings::SidePanelWidth() const {
  int value = 150;
  if (!ParseSettingInt(ReadString("Options", "SidePanelWidth", "150"), value)) value = 150;
  // Clamped to 150..600, so a stored 700 reads as 600 and 90 as 150; SetSidePanelWidth stores
  // whatever it is given.
  return std::max(std::min(value, 600), 150);
}

void TSettings::SetSidePanelWidth(int width) {
  WriteString("Options", "SidePanelWidth", QString::number(width));
}

int TSettings::ScreenRefreshDelay() const {
  int value = 25;
  if (!ParseSettingInt(ReadString("Options", "ScreenRefreshDelay", "25"), value)) value = 25;
  // A stored 2 reads as 5, and text that is no number gives 25.
  return std::max(std::min(value, 200), 5);
}
