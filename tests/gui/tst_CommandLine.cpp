// The program's command line: velkor [--data DIR] [--screenshot FILE] [--size WxH] [SCENARIO].
#include <QDir>
#include <gtest/gtest.h>

#include "app/CommandLine.h"

TEST(CommandLine, ArgumentsAreParsedOrRefused) {
  const QString cwd = QDir::currentPath();
  struct Row {
    QStringList args;  // after the program name
    QString dataDir, screenshotFile;
    QSize size;
    QString scenario;
    bool error;
  };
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
      {{"a.ini", "b.ini"}, "", "", QSize(), "", true},
      {{"--bogus"}, "", "", QSize(), "", true},
      {{""}, "", "", QSize(), "", true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.args.join(' ').toStdString());
    const TCommandLine c = ParseCommandLine(QStringList{"velkor"} + r.args);
    EXPECT_EQ(!c.error.isEmpty(), r.error) << c.error.toStdString();
    EXPECT_FALSE(c.help);
    if (r.error) {
      EXPECT_EQ(c.error.count('\n'), 0);  // one line
      continue;
    }
    EXPECT_EQ(c.dataDir, r.dataDir);
    EXPECT_EQ(c.screenshotFile, r.screenshotFile);
    EXPECT_EQ(c.screenshotSize, r.size);
    EXPECT_EQ(c.scenario, r.scenario);
  }
}

TEST(CommandLine, HelpIsNoError) {
  for (const char* option : {"--help", "-h"}) {
    const TCommandLine c = ParseCommandLine({"velkor", option});
    EXPECT_TRUE(c.help) << option;
    EXPECT_TRUE(c.error.isEmpty()) << option;
  }
  EXPECT_TRUE(CommandLineHelp().startsWith(CommandLineUsage() + "\n"));
}
