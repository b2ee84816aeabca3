// The logic graph: nodes lead back to their objects, lint marks them, the graph does not depend on
// the order of the records, texts are escaped for DOT and SVG, and Graphviz's layout lands in the
// nodes and edges. The exact DOT of each kind of edge: tests/tools/tst_GraphDiffCommands.cpp.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "logic/GraphLayout.h"
#include "logic/LogicGraph.h"
#include "scenario/HouseObjects.h"
#include "scenario/MapObjects.h"
#include "scenario/ScenarioLint.h"
#include "scenario/TeamType.h"
#include "scenario/Trigger.h"
#include "testutil/LoadedScenario.h"
#include "testutil/TestUtil.h"

using logic::TLogicGraph;
using logic::TLogicNode;
using logic::TNodeKind;
using logic::TNodeMark;
using testutil::TLoadedScenario;

namespace {

const char* const Mission =
    "[Map]\r\nX=1\r\nY=1\r\nWidth=62\r\nHeight=62\r\n\r\n"
    "[Waypoints]\r\n3=1290\r\n7=1300\r\n\r\n"
    "[STRUCTURES]\r\n0=USSR,POWR,256,1000,0,alarm,1,0\r\n\r\n"
    "[UNITS]\r\n0=USSR,3TNK,256,1100,0,Guard,alarm\r\n\r\n"
    "[CellTriggers]\r\n1301=ALARM\r\n1300=alarm\r\n1500=chain\r\n\r\n"
    "[Trigs]\r\nalarm=0,2,0,0,1,-1,1,0,-1,0,7,0,-1,-1,0,-1,-1,-1\r\n"
    "chain=0,2,0,1,13,-1,5,0,-1,0,22,-1,0,-1,17,-1,-1,3\r\n\r\n"
    "[TeamTypes]\r\nstrike=2,0,7,0,0,7,0,1,3TNK:2,1,3:3\r\nguards=1,5,5,1,1,-1,-1,1,E1:2,0\r\n";

const TLogicNode& NodeById(const TLogicGraph& g, const std::string& id) {
  const int n = g.Find(id);
  EXPECT_GE(n, 0) << id;
  static const TLogicNode none;
  return n < 0 ? none : g.Nodes[static_cast<size_t>(n)];
}

template <class T>
const T* Named(const TScenario& s, int32_t kind, const std::string& name) {
  int32_t i = -1;
  while (const TIniObject* o = s.NextObject(kind, i))
    if (static_cast<const T*>(o)->Name == name) return static_cast<const T*>(o);
  return nullptr;
}

const TMapObject* AtCell(const TScenario& s, int32_t kind, int32_t cell) {
  int32_t i = -1;
  while (const TIniObject* o = s.NextObject(kind, i))
    if (static_cast<const TMapObject*>(o)->Cell == cell) return static_cast<const TMapObject*>(o);
  return nullptr;
}

bool Inside(const logic::TGraphPoint& p, const TLogicNode& n, double slack) {
  return std::abs(p.X - n.Centre.X) <= n.Width / 2 + slack && std::abs(p.Y - n.Centre.Y) <= n.Height / 2 + slack;
}

}  // namespace

TEST(LogicGraph, NodesLeadBackToTheirObjects) {
  TLoadedScenario loaded(Mission);
  const TScenario& s = loaded.Scenario;
  const TLogicGraph g = logic::BuildLogicGraph(s);

  std::vector<std::string> ids;
  for (const TLogicNode& n : g.Nodes) ids.push_back(n.Id);
  EXPECT_EQ(ids, (std::vector<std::string>{"trigger alarm", "trigger chain", "team guards", "team strike", "waypoint 3",
                                           "waypoint 7", "house Greece", "house USSR", "cells alarm", "cells chain",
                                           "object STRUCTURES POWR 1000", "object UNITS 3TNK 1100"}));
  EXPECT_EQ(NodeById(g, "trigger chain").Object, Named<TTrigger>(s, TObjectKind::Trigger, "chain"));
  EXPECT_EQ(NodeById(g, "team strike").Object, Named<TTeamType>(s, TObjectKind::TeamType, "strike"));
  const TLogicNode& waypoint = NodeById(g, "waypoint 7");
  EXPECT_EQ(waypoint.Cell, 1300);
  EXPECT_EQ(waypoint.Number, 7);
  EXPECT_EQ(waypoint.Object, AtCell(s, TObjectKind::WayPoint, 1300));
  EXPECT_EQ(NodeById(g, "house Greece").Number, 1);
  EXPECT_EQ(NodeById(g, "house Greece").Object, nullptr);

  // The cells of one trigger, whatever the letter case of the name, are one node; its first cell in
  // map order stands for it, and each cell leads to it.
  const TLogicNode& cells = NodeById(g, "cells alarm");
  EXPECT_EQ(cells.Count, 2);
  EXPECT_EQ(cells.Cell, 1300);
  EXPECT_EQ(cells.Label, "alarm: 2 cells");
  EXPECT_EQ(g.NodeOf(AtCell(s, TObjectKind::CellTrigger, 1301)), g.Find("cells alarm"));
  EXPECT_EQ(g.NodeOf(AtCell(s, TObjectKind::CellTrigger, 1500)), g.Find("cells chain"));
  const TMapObject* tank = AtCell(s, TObjectKind::Unit, 1100);
  EXPECT_EQ(g.NodeOf(tank), g.Find("object UNITS 3TNK 1100"));
  EXPECT_EQ(NodeById(g, "object UNITS 3TNK 1100").Label, "USSR 3TNK (76, 8)");
  EXPECT_EQ(g.NodeOf(nullptr), -1);
  EXPECT_EQ(g.Find("trigger nothing"), -1);

  // Edges by source, in node order: the chain forces alarm and reveals waypoint 3; the team starts
  // at waypoint 7, moves to 3 and is the alarm's.
  std::vector<std::string> edges;
  for (const logic::TLogicEdge& e : g.Edges)
    edges.push_back(g.Nodes[static_cast<size_t>(e.From)].Id + " -> " + g.Nodes[static_cast<size_t>(e.To)].Id + " " + e.Label);
  EXPECT_EQ(edges, (std::vector<std::string>{
                       "trigger alarm -> house USSR owner",
                       "trigger alarm -> house Greece Entered by",
                       "trigger alarm -> team strike Reinforcement (team)",
                       "trigger chain -> house USSR owner",
                       "trigger chain -> trigger alarm Force Trigger",
                       "trigger chain -> waypoint 3 Reveal around waypoint",
                       "team strike -> waypoint 7 start",
                       "team strike -> waypoint 3 Move to waypoint",
                       "team strike -> trigger alarm trigger",
                       "cells alarm -> trigger alarm attached",
                       "cells chain -> trigger chain attached",
                       "object STRUCTURES POWR 1000 -> trigger alarm attached",
                       "object UNITS 3TNK 1100 -> trigger alarm attached",
                   }));
}

// Lint's findings mark the nodes of their objects with the worst severity and keep their lines; a
// finding about something that is not a node changes nothing.
TEST(LogicGraph, FindingsMarkTheirNodes) {
  TLoadedScenario loaded(Mission);
  const TScenario& s = loaded.Scenario;
  const TTrigger* chain = Named<TTrigger>(s, TObjectKind::Trigger, "chain");
  const TMapObject* cell = AtCell(s, TObjectKind::CellTrigger, 1301);
  std::vector<TLintFinding> findings(4);
  findings[0] = {TLintSeverity::Note, "Trigs", "one", 1, -1, chain};
  findings[1] = {TLintSeverity::Error, "Trigs", "two", 1, -1, chain};
  findings[2] = {TLintSeverity::Warning, "CellTriggers", "three", 0, 1301, cell};
  findings[3] = {TLintSeverity::Error, "Map", "four", 0, -1, nullptr};
  const TLogicGraph g = logic::BuildLogicGraph(s, findings);
  EXPECT_EQ(NodeById(g, "trigger chain").Mark, TNodeMark::Error);
  EXPECT_EQ(NodeById(g, "trigger chain").Findings, (std::vector<std::string>{"note: Trigs: one", "error: Trigs: two"}));
  EXPECT_EQ(NodeById(g, "cells alarm").Mark, TNodeMark::Warning);
  EXPECT_EQ(NodeById(g, "cells alarm").Findings, (std::vector<std::string>{"warning: CellTriggers: three"}));
  int marked = 0;
  for (const TLogicNode& n : g.Nodes) marked += n.Mark != TNodeMark::None;
  EXPECT_EQ(marked, 2);

  // The scenario's own lint: guards is referred to by nothing (a note).
  const TLogicGraph linted = logic::BuildLogicGraph(s, LintScenario(s));
  EXPECT_EQ(NodeById(linted, "team guards").Mark, TNodeMark::Note);
  EXPECT_EQ(NodeById(linted, "team strike").Mark, TNodeMark::None);
}

// The same mission with its records in another order and other record numbers (the references
// renumbered with them) gives the same graph, byte for byte.
TEST(LogicGraph, RecordOrderDoesNotChangeTheGraph) {
  TLoadedScenario a(testutil::ReadFile(testutil::Fixture("diff/reordered.a.ini")));
  TLoadedScenario b(testutil::ReadFile(testutil::Fixture("diff/reordered.b.ini")));
  const std::string dot = logic::GraphDot(logic::BuildLogicGraph(a.Scenario, LintScenario(a.Scenario)));
  EXPECT_NE(dot.find("\"trigger t3\" -> \"trigger t1\" [label=\"Destroy Trigger\"]"), std::string::npos) << dot;
  EXPECT_EQ(logic::GraphDot(logic::BuildLogicGraph(b.Scenario, LintScenario(b.Scenario))), dot);
}

// Quotes and backslashes are escaped, Latin-1 letters become UTF-8, control characters blanks; two
// triggers of one name get two nodes.
TEST(LogicGraph, DotEscapesNamesAndKeepsIdsUnique) {
  const std::string text =
      "[Trigs]\r\nsay\"hi=0,2,0,0,13,-1,1,0,-1,0,0,-1,-1,-1,0,-1,-1,-1\r\n"
      "back\\slash=0,2,0,0,13,-1,1,0,-1,0,0,-1,-1,-1,0,-1,-1,-1\r\n"
      "caf\xe9\x01=0,2,0,0,13,-1,1,0,-1,0,0,-1,-1,-1,0,-1,-1,-1\r\n"
      "twin=0,2,0,0,13,-1,1,0,-1,0,0,-1,-1,-1,0,-1,-1,-1\r\n";
  TLoadedScenario loaded(text);
  // A file holds one record of a name; the editor's lists may hold two.
  loaded.Scenario.InsertObject(new TTrigger("twin=0,2,0,0,13,-1,2,0,-1,0,0,-1,-1,-1,0,-1,-1,-1"));
  const TLogicGraph g = logic::BuildLogicGraph(loaded.Scenario);
  const std::string dot = logic::GraphDot(g);
  EXPECT_NE(dot.find("\"trigger say\\\"hi\" [label=\"say\\\"hi\""), std::string::npos) << dot;
  EXPECT_NE(dot.find("\"trigger back\\\\slash\" [label=\"back\\\\slash\""), std::string::npos) << dot;
  EXPECT_NE(dot.find("[label=\"caf\xc3\xa9 \""), std::string::npos) << dot;
  EXPECT_GE(g.Find("trigger twin"), 0);
  EXPECT_GE(g.Find("trigger twin #2"), 0);
  // Graphviz reads it back whole: every node and edge is laid out, and the picture is an SVG file.
  logic::TLogicGraph laid = g;
  std::string error;
  ASSERT_TRUE(logic::LayOutGraph(laid, error)) << error;
  std::string svg;
  ASSERT_TRUE(logic::RenderGraph(g, "svg", svg, error)) << error;
  EXPECT_NE(svg.find("say&quot;hi"), std::string::npos);
  EXPECT_NE(svg.find("caf\xc3\xa9"), std::string::npos);
}

// The dot layout, left to right: every node inside the drawing with a size, no two on one spot,
// every edge a Bezier curve from its source to an arrow at its target, labels inside the drawing.
TEST(LogicGraph, LayoutPlacesNodesAndEdges) {
  TLoadedScenario loaded(Mission);
  TLogicGraph g = logic::BuildLogicGraph(loaded.Scenario);
  std::string error;
  ASSERT_TRUE(logic::LayOutGraph(g, error)) << error;
  EXPECT_GT(g.Width, 100);
  EXPECT_GT(g.Height, 50);
  for (size_t i = 0; i < g.Nodes.size(); ++i) {
    const TLogicNode& n = g.Nodes[i];
    SCOPED_TRACE(n.Id);
    EXPECT_GT(n.Width, 10);
    EXPECT_GT(n.Height, 10);
    EXPECT_GE(n.Centre.X - n.Width / 2, -0.5);
    EXPECT_LE(n.Centre.X + n.Width / 2, g.Width + 0.5);
    EXPECT_GE(n.Centre.Y - n.Height / 2, -0.5);
    EXPECT_LE(n.Centre.Y + n.Height / 2, g.Height + 0.5);
    for (size_t j = 0; j < i; ++j)
      EXPECT_FALSE(n.Centre.X == g.Nodes[j].Centre.X && n.Centre.Y == g.Nodes[j].Centre.Y) << g.Nodes[j].Id;
  }
  for (const logic::TLogicEdge& e : g.Edges) {
    const TLogicNode& from = g.Nodes[static_cast<size_t>(e.From)];
    const TLogicNode& to = g.Nodes[static_cast<size_t>(e.To)];
    SCOPED_TRACE(from.Id + " -> " + to.Id);
    ASSERT_GE(e.Path.size(), 4u);
    EXPECT_EQ(e.Path.size() % 3, 1u);
    EXPECT_TRUE(Inside(e.Path.front(), from, 2));
    ASSERT_TRUE(e.HasArrow);
    EXPECT_TRUE(Inside(e.ArrowTip, to, 2)) << e.ArrowTip.X << ", " << e.ArrowTip.Y;
    EXPECT_FALSE(Inside(e.Path.back(), from, -1));
    EXPECT_GE(e.LabelCentre.X, 0);
    EXPECT_LE(e.LabelCentre.X, g.Width);
    EXPECT_GE(e.LabelCentre.Y, 0);
    EXPECT_LE(e.LabelCentre.Y, g.Height);
  }
  // Left to right: a cell group points at its trigger, which lies further right.
  EXPECT_LT(NodeById(g, "cells chain").Centre.X, NodeById(g, "trigger chain").Centre.X);
  EXPECT_LT(NodeById(g, "trigger chain").Centre.X, NodeById(g, "waypoint 3").Centre.X);
}

TEST(LogicGraph, RenderWritesSvgAndPngAndRefusesUnknownFormats) {
  TLoadedScenario loaded(Mission);
  const TLogicGraph g = logic::BuildLogicGraph(loaded.Scenario);
  std::string svg, png, other, error;
  ASSERT_TRUE(logic::RenderGraph(g, "svg", svg, error)) << error;
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  EXPECT_NE(svg.find("<title>trigger chain&#45;&gt;waypoint 3</title>"), std::string::npos) << svg.substr(0, 2000);
  ASSERT_TRUE(logic::RenderGraph(g, "png", png, error)) << error;
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  EXPECT_FALSE(logic::RenderGraph(g, "nonsense", other, error));
  EXPECT_NE(error.find("nonsense"), std::string::npos) << error;
  EXPECT_TRUE(other.empty());
}
