// The program's command line: velkor [--data DIR] [--screenshot FILE] [--size WxH] [--zoom LEVEL]
// [SCENARIO...].
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "app/CommandLine.h"

TEST(CommandLine, ArgumentsAreParsedOrRefused) {
  // Relative --data values are made absolute against the current directory, so the expected value
  // is built from it.
  const QString cwd = QDir::currentPath();
  struct Row {
    QStringList args;  // after the program name
    QString dataDir, screenshotFile;
    QSize size;
    QString scenario;
    bool error;
    // Defaults to 100, so only the --zoom rows need to set it.
    int zoom = 100;
  };
  // Accepted: "--data DIR" and "--data=DIR", a single dash, a trailing slash dropped, WxH with x
  // or X from 1 to 16384 a side, options before or after the scenario, "--" making the next
  // argument a scenario even with a leading dash, and the first of several scenarios kept in
  // scenario. Refused: --size without --screenshot, one number, three numbers, zero, negative,
  // 16385 or overflowing sides, a missing or empty value, an option twice, zoom 300, an unknown
  // option, an empty argument.
  const std::vector<Row> rows = {
      {{}, "", "", QSize(), "", false},
      {{"scg01ea.ini"}, "", "", QSize(), "scg01ea.ini", false},
      {{"--data", "/games/ironfall"}, "/games/ironfall", "", QSize(), "", false},
      {{"--data=/games/ironfall/"}, "/games/ironfall", "", QSize(), "", false},
      {{"--data", "demo"}, cwd + "/demo", "", QSize(), "", false},  // made absolute
      {{"-data", "/d"}, "/d", "", QSize(), "", false},
      {{"--screenshot", "out.png", "--size", "1920x1080", "--data", "/d", "maps/x.ini"}, "/d", "out.png",
       QSize(1920, 1080), "maps/x.ini", false},
      {{"x.ini", "--screenshot", "out.png"}, "", "out.png", QSize(), "x.ini", false},  // any order
      {{"--screenshot", "o.png", "--size", "1X1"}, "", "o.png", QSize(1, 1), "", false},
      {{"--screenshot", "o.png", "--size", "16384x16384"}, "", "o.png", QSize(16384, 16384), "", false},
      {{"--", "-odd name.ini"}, "", "", QSize(), "-odd name.ini", false},
      {{"a.ini", "b.ini"}, "", "", QSize(), "a.ini", false},  // the first of several
      {{"--zoom", "400", "x.ini"}, "", "", QSize(), "x.ini", false, 400},
      {{"--zoom=25"}, "", "", QSize(), "", false, 25},
      // misuse
      {{"--size", "800x600"}, "", "", QSize(), "", true},  // without --screenshot
      {{"--screenshot", "o.png", "--size", "800"}, "", "o.png", QSize(), "", true},
      {{"--screenshot", "o.png", "--size", "0x600"}, "", "o.png", QSize(), "", true},
      {{"--screenshot", "o.png", "--size", "16385x600"}, "", "o.png", QSize(), "", true},
      {{"--screenshot", "o.png", "--size", "800x600x2"}, "", "o.png", QSize(), "", true},
      {{"--screenshot", "o.png", "--size", "-800x600"}, "", "o.png", QSize(), "", true},
      {{"--screenshot", "o.png", "--size", "99999999999x1"}, "", "o.png", QSize(), "", true},
      {{"--data"}, "", "", QSize(), "", true},
      {{"--data", ""}, "", "", QSize(), "", true},
      {{"--data", "/a", "--data", "/b"}, "", "", QSize(), "", true},
      {{"--screenshot", ""}, "", "", QSize(), "", true},
      {{"--zoom", "300"}, "", "", QSize(), "", true},
      {{"--zoom", "100", "--zoom", "200"}, "", "", QSize(), "", true},
      {{"--bogus"}, "", "", QSize(), "", true},
      {{""}, "", "", QSize(), "", true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.args.join(' ').toStdString());
    // The program name comes first, as in argv.
    const TCommandLine c = ParseCommandLine(QStringList{"velkor"} + r.args);
    EXPECT_EQ(!c.error.isEmpty(), r.error) << c.error.toStdString();
    // None of these rows asks for help, so help stays false even on error.
    EXPECT_FALSE(c.help);
    if (r.error) {
      // On error only the one-line message is checked; the other fields are not compared.
      EXPECT_EQ(c.error.count('\n'), 0);  // one line
      continue;
    }
    EXPECT_EQ(c.dataDir, r.dataDir);
    EXPECT_EQ(c.screenshotFile, r.screenshotFile);
    EXPECT_EQ(c.screenshotSize, r.size);
    EXPECT_EQ(c.scenario, r.scenario);
    EXPECT_EQ(c.zoomPercent, r.zoom);
  }
}

// Paths keep the system's bytes: a name in Latin-1 (no UTF-8, so no text gives it back) comes back
// exactly; the text forms are for showing.
TEST(CommandLine, PathsKeepTheSystemsBytes) {
  // encodeName gives the current directory as the system's bytes, from which a relative --data
  // byte path is built.
  const std::string cwd = QFile::encodeName(QDir::currentPath()).toStdString();
  struct Row {
    std::vector<std::string> args;  // after the program name
    std::string dataDirPath, scenarioPath;
    QString dataDir, scenario;
  };
  // Each row expects a byte form (dataDirPath, scenarioPath) and a text form (dataDir, scenario):
  // bytes that are not valid UTF-8 show as U+FFFD in text only, while valid UTF-8 decodes
  // normally, as the last row checks.
  const std::vector<Row> rows = {
      {{"--data", "/games/caf\xe9", "/games/caf\xe9/sc\xe9.ini"}, "/games/caf\xe9", "/games/caf\xe9/sc\xe9.ini",
       "/games/caf\uFFFD", "/games/caf\uFFFD/sc\uFFFD.ini"},
      {{"--data=/games/caf\xe9/", "--", "-\xe9.ini"}, "/games/caf\xe9", "-\xe9.ini", "/games/caf\uFFFD", "-\uFFFD.ini"},
      {{"--data", "d\xe9mo"}, cwd + "/d\xe9mo", "", QFile::decodeName(QByteArray::fromStdString(cwd)) + "/d\uFFFDmo", ""},
      {{"--data", "/games/caf\xc3\xa9", "sc\xc3\xa9.ini"}, "/games/caf\xc3\xa9", "sc\xc3\xa9.ini",
       QString::fromUtf8("/games/caf\xc3\xa9"), QString::fromUtf8("sc\xc3\xa9.ini")},
  };
  for (const Row& r : rows) {
    std::vector<std::string> args = {"velkor"};
    args.insert(args.end(), r.args.begin(), r.args.end());
    // The byte fields are compared with exactly the bytes handed in as std::string.
    const TCommandLine c = ParseCommandLineBytes(args);
    SCOPED_TRACE(r.dataDirPath + " " + r.scenarioPath);
    ASSERT_TRUE(c.error.isEmpty()) << c.error.toStdString();
    EXPECT_EQ(c.dataDirPath, r.dataDirPath);
    EXPECT_EQ(c.scenarioPath, r.scenarioPath);
    EXPECT_EQ(c.dataDir, r.dataDir);
    EXPECT_EQ(c.scenario, r.scenario);
  }
  // Several scenarios keep their order and bytes; more than nine are misuse, which says what was
  // given, as text.
  const TCommandLine two = ParseCommandLineBytes({"velkor", "a\xe9.ini", "b.ini"});
  ASSERT_TRUE(two.error.isEmpty()) << two.error.toStdString();
  EXPECT_EQ(two.scenarioPaths, (std::vector<std::string>{"a\xe9.ini", "b.ini"}));
  EXPECT_EQ(two.scenarioPath, "a\xe9.ini");
  // Ten scenarios, one over the nine allowed: the error lists all of them joined by spaces, with
  // the non-UTF-8 byte shown as U+FFFD.
  const TCommandLine ten = ParseCommandLineBytes({"velkor", "a\xe9.ini", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
  EXPECT_EQ(ten.error, QString("more than 9 scenarios: a\uFFFD.ini 2 3 4 5 6 7 8 9 10"));
}

TEST(CommandLine, HelpIsNoError) {
  for (const char* option : {"--help", "-h"}) {
    // Both spellings set help and leave error empty.
    const TCommandLine c = ParseCommandLine({"velkor", option});
    EXPECT_TRUE(c.help) << option;
    EXPECT_TRUE(c.error.isEmpty()) << option;
  }
  // The help text opens with the usage line and a newline.
  EXPECT_TRUE(CommandLineHelp().startsWith(CommandLineUsage() + "\n"));
}
