#pragma once
// The program's command line:
//   velkor [--data DIR] [--screenshot FILE] [--size WxH] [--zoom LEVEL] [SCENARIO...]
//   velkor --version | --help

#include <QSize>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

struct TCommandLine {
  // The game data directory for both paths of this run (absolute); empty: the settings decide. As
  // the system's bytes, and as text to show.
  std::string dataDirPath;
  QString dataDir;
  // Write a picture of the editor window to this PNG file after start-up, then end.
  QString screenshotFile;
  // The window size for the screenshot; not valid when not given.
  QSize screenshotSize;
  // The map's zoom level at start in percent (25, 50, 100, 200 or 400).
  int zoomPercent = 100;
  // The scenario files to open at start instead of the picker (at most nine): the system's bytes.
  // The first of them also as scenarioPath, and as text to show.
  std::vector<std::string> scenarioPaths;
  std::string scenarioPath;
  QString scenario;
  // Not empty on misuse: what was wrong, in one line.
  QString error;
  // --help was given.
  bool help = false;
  // --version was given.
  bool version = false;
};

// Parses the arguments (the first is the program). Options and the scenario may come in any order;
// "--" ends the options. A relative --data directory is made absolute against the current directory.
// Misuse (an unknown option, a missing or empty value, an option twice, a --size that is not WxH with
// both from 1 to 16384, --size without --screenshot, a --zoom that is no level, more than nine
// scenarios) sets `error`.
// Paths keep the system's bytes exactly (a name in Latin-1 is no UTF-8 and has no text that gives
// it back): give the program's own arguments as bytes.
TCommandLine ParseCommandLineBytes(const std::vector<std::string>& arguments);
TCommandLine ParseCommandLine(const QStringList& arguments);

// Whether the arguments (the first is the program) ask for the version: "--version" before any "--".
// Looked at before the window system starts, so that it needs none.
bool AsksForVersion(int argc, const char* const* argv);

// "Usage: velkor [--data DIR] [--screenshot FILE] [--size WxH] [--zoom LEVEL] [SCENARIO...]".
QString CommandLineUsage();
// The usage line and one line per option.
QString CommandLineHelp();
