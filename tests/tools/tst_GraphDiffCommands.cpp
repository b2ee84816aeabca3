// velkor-tool scenario graph and scenario diff: one fixture per kind of edge under tests/fixtures/graph
// (NAME.ini with the exact DOT text in NAME.dot), one pair per kind of section under
// tests/fixtures/diff (NAME.a.ini, NAME.b.ini and the exact output in NAME.expected), the files the
// graph command writes, and misuse.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <QXmlStreamReader>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "testutil/TestUtil.h"
#include "testutil/ToolRunner.h"

namespace fs = std::filesystem;

using testutil::RunToolHere;
using testutil::TToolRun;

namespace {

// The fixtures of a folder whose names end in `suffix`, sorted, with the suffix taken off.
std::vector<std::string> FixtureNames(const std::string& folder, const std::string& suffix) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(testutil::Fixture(folder))) {
    const std::string file = entry.path().filename().string();
    if (file.size() > suffix.size() && file.compare(file.size() - suffix.size(), suffix.size(), suffix) == 0)
      names.push_back(file.substr(0, file.size() - suffix.size()));
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The names of the SVG elements, in document order; empty when the text is not well-formed XML.
std::vector<std::string> SvgElements(const std::string& svg) {
  QXmlStreamReader xml(QByteArray::fromStdString(svg));
  std::vector<std::string> names;
  while (!xml.atEnd())
    if (xml.readNext() == QXmlStreamReader::StartElement) names.push_back(xml.name().toString().toStdString());
  if (xml.hasError()) return {};
  return names;
}

}  // namespace

TEST(GraphCommand, EachEdgeKindFixtureGivesItsExactDot) {
  const std::vector<std::string> names = FixtureNames("graph", ".ini");
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const std::string expected = testutil::ReadFile(testutil::Fixture("graph/" + name + ".dot"));
    EXPECT_NE(expected.find(" -> "), std::string::npos) << "a fixture without an edge";
    const TToolRun r = RunToolHere({"scenario", "graph", testutil::Fixture("graph/" + name + ".ini")});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, expected);
  }
}

TEST(GraphCommand, WritesDotSvgAndPngFiles) {
  testutil::TempDir dir;
  const std::string in = testutil::Fixture("graph/team_waypoint_trigger.ini");
  const TToolRun dot = RunToolHere({"scenario", "graph", in, "-o", dir.file("g.dot")});
  ASSERT_EQ(dot.code, 0) << dot.err;
  EXPECT_EQ(dot.out, "");
  EXPECT_EQ(testutil::ReadFile(dir.file("g.dot")), testutil::ReadFile(testutil::Fixture("graph/team_waypoint_trigger.dot")));

  // The SVG is a whole XML document a browser opens as it is: one <svg> holding a group per node
  // and per edge (6 nodes, 7 edges) and the graph's own group.
  const TToolRun svg = RunToolHere({"scenario", "graph", in, "-o", dir.file("G.SVG")});
  ASSERT_EQ(svg.code, 0) << svg.err;
  const std::string text = testutil::ReadFile(dir.file("G.SVG"));
  const std::vector<std::string> elements = SvgElements(text);
  ASSERT_FALSE(elements.empty()) << text.substr(0, 400);
  EXPECT_EQ(elements.front(), "svg");
  EXPECT_EQ(std::count(elements.begin(), elements.end(), "g"), 1 + 6 + 7);
  EXPECT_NE(text.find(">Patrol to waypoint</text>"), std::string::npos);

  const TToolRun png = RunToolHere({"scenario", "graph", in, "-o", dir.file("g.png")});
  ASSERT_EQ(png.code, 0) << png.err;
  const QImage image(QString::fromStdString(dir.file("g.png")), "PNG");
  EXPECT_GT(image.width(), 100);
  EXPECT_GT(image.height(), 50);
}

TEST(GraphCommand, MisuseAndUnreadableInputExitWithTwo) {
  testutil::TempDir dir;
  const std::string in = testutil::Fixture("graph/trigger_team.ini");
  struct TRow {
    TToolArgs args;
    const char* message;
  };
  const std::vector<TRow> rows = {
      {{"scenario", "graph"}, "usage: velkor-tool scenario graph"},
      {{"scenario", "graph", in, in}, "usage: velkor-tool scenario graph"},
      {{"scenario", "graph", in, "-o"}, "usage: velkor-tool scenario graph"},
      {{"scenario", "graph", in, "--bogus"}, "usage: velkor-tool scenario graph"},
      {{"scenario", "graph", "--data", "", in}, "usage: velkor-tool scenario graph"},
      {{"scenario", "graph", in, "-o", dir.file("a.dot"), "-o", dir.file("b.dot")}, "usage: velkor-tool scenario graph"},
      {{"scenario", "graph", in, "-o", dir.file("graph.txt")}, "must end in .dot, .svg or .png"},
      {{"scenario", "graph", dir.file("missing.ini")}, "cannot read"},
      {{"scenario", "graph", in, "-o", dir.file("no/such/dir/g.svg")}, "cannot write"},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.args.size() > 2 ? row.args.back() : "no arguments");
    const TToolRun r = RunToolHere(row.args);
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(row.message), std::string::npos) << r.err;
    EXPECT_EQ(testutil::LineCount(r.err), 1) << r.err;
  }
  EXPECT_FALSE(fs::exists(dir.file("graph.txt")));
}

// Exit 1 exactly when a change is printed; the reordered pair (records moved and renumbered, the
// references renumbered with them) prints nothing.
TEST(DiffCommand, EachSectionKindFixtureGivesItsExactChanges) {
  const std::vector<std::string> names = FixtureNames("diff", ".a.ini");
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const std::string expected = testutil::ReadFile(testutil::Fixture("diff/" + name + ".expected"));
    EXPECT_EQ(expected.empty(), name == "reordered");
    const TToolRun r = RunToolHere({"scenario", "diff", testutil::Fixture("diff/" + name + ".a.ini"),
                                    testutil::Fixture("diff/" + name + ".b.ini")});
    EXPECT_EQ(r.out, expected);
    EXPECT_EQ(r.code, expected.empty() ? 0 : 1);
    EXPECT_EQ(r.err, "");
  }
}

TEST(DiffCommand, MessagesOfLoadingNameTheirFileAndMisuseExitsWithTwo) {
  testutil::TempDir dir;
  const std::string a = testutil::Fixture("diff/settings.a.ini");
  testutil::WriteFile(dir.file("bad.ini"), "[Basic]\r\nName=x\r\n\r\n[UNITS]\r\n0=USSR,NOPE,256,300,0,Guard,None\r\n");
  const TToolRun loaded = RunToolHere({"scenario", "diff", dir.file("bad.ini"), dir.file("bad.ini")});
  EXPECT_EQ(loaded.code, 0) << loaded.out;
  EXPECT_NE(loaded.err.find(dir.file("bad.ini") + ": Line skipped [UNITS]"), std::string::npos) << loaded.err;

  const std::vector<TToolArgs> misuse = {{"scenario", "diff"},
                                         {"scenario", "diff", a},
                                         {"scenario", "diff", a, a, a},
                                         {"scenario", "diff", a, "--bogus"},
                                         {"scenario", "diff", a, a, "--data"}};
  for (const TToolArgs& args : misuse) {
    const TToolRun r = RunToolHere(args);
    EXPECT_EQ(r.code, 2) << args.size();
    EXPECT_NE(r.err.find("usage: velkor-tool scenario diff"), std::string::npos) << r.err;
  }
  const TToolRun missing = RunToolHere({"scenario", "diff", a, dir.file("missing.ini")});
  EXPECT_EQ(missing.code, 2);
  EXPECT_EQ(missing.out, "");
  EXPECT_NE(missing.err.find("cannot read " + dir.file("missing.ini")), std::string::npos) << missing.err;
}
