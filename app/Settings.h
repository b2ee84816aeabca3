#pragma once
// The settings file VELKOR.ini: [Paths] MixPath1, MixPath2; [Options] ScreenRefreshDelay,
// MessagesInList, SidePanelWidth.

#include <QSettings>
#include <QString>
#include <memory>

class TSettings {
public:
  // Opens the settings file next to the executable; when that directory cannot be written, the one
  // in the user's configuration directory ($XDG_CONFIG_HOME/velkor, default ~/.config/velkor).
  explicit TSettings(const QString& executableDir);
  // Opens exactly this file (tests).
  static std::unique_ptr<TSettings> OpenFile(const QString& path);

  QString FilePath() const;
  QString ReadString(const QString& section, const QString& key, const QString& def) const;
  void WriteString(const QString& section, const QString& key, const QString& value);
  // The refresh delay in milliseconds: decimal, $hex or 0x hex; 25 when missing or not a number;
  // clamped to 5..200.
  int ScreenRefreshDelay() const;
  // Whether the messages of loading a scenario go to the problems window (1, the default) or one box
  // each (0); any other number counts as 1, a text that is no number as the default.
  bool MessagesInList() const;
  // The side panel's width in pixels ([Options] SidePanelWidth): 150 when missing or not a number;
  // clamped to 150..600.
  int SidePanelWidth() const;
  void SetSidePanelWidth(int width);
  void Sync();

  // Parses an integer as the settings file writes it: decimal, "$" hexadecimal or "0x" hexadecimal.
  static bool ParseSettingInt(const QString& text, int& value);
  // Where the settings file lives for an executable in that directory.
  static QString SettingsPathFor(const QString& executableDir);

private:
  TSettings() = default;
  std::unique_ptr<QSettings> file_;
};
