#pragma once
// A mission's logic as a graph: what refers to what among the triggers, team types, waypoints,
// houses, cell triggers and the map objects that carry triggers.
//
// Nodes: every trigger and team type, every placed waypoint, each house a trigger names (its owner,
// an event's or an action's house), one node for the cell triggers of one trigger, and each map
// object (structure, vehicle, ship, infantry soldier) that carries a trigger. A reference to
// something the scenario does not have (a trigger or team type of that name, a placed waypoint of
// that number) gets a node of its own marked Missing, so that the dangling edge shows.
//
// Edges, labelled with what the reference is:
//   trigger   -> team type   an event's or action's team type ("Create Team", "Reinforcement (team)")
//   trigger   -> trigger     "Destroy Trigger", "Force Trigger"
//   trigger   -> waypoint    a waypoint action ("Reveal around waypoint")
//   trigger   -> house       "owner", an event's or action's house ("Winner is")
//   team type -> waypoint    "start" (its waypoint), and each waypoint order ("Move to waypoint")
//   team type -> trigger     "trigger"
//   cell triggers, object -> trigger   "attached"
// Only the parts of a trigger it uses count: event 2 with an operator other than simple, action 2
// when the trigger has one. Names refer ignoring ASCII letter case, as everywhere in a scenario.
//
// Nodes come in a fixed order that does not depend on the order of the records: triggers and team
// types by name, waypoints by number, houses by their table index, cell-trigger groups by trigger
// name, map objects by section, cell and type. Edges follow their source node. The graph is plain
// data; logic/GraphLayout.h lays it out and draws it.

#include <cstdint>
#include <string>
#include <vector>

class TIniObject;
class TScenario;
struct TLintFinding;

namespace logic {

enum class TNodeKind { Trigger, TeamType, Waypoint, House, CellTriggers, MapObject };

// The worst lint finding about a node.
enum class TNodeMark { None, Note, Warning, Error };

struct TGraphPoint {
  double X = 0, Y = 0;
};

struct TLogicNode {
  TNodeKind Kind = TNodeKind::Trigger;
  // Unique within the graph; the node's name in DOT: "trigger attack", "waypoint 4", ...
  std::string Id;
  // The text on the node (Latin-1 as in the scenario).
  std::string Label;
  // The trigger, team type, waypoint or map object; a group's first cell trigger; null for a house
  // and for a missing node. Valid while the scenario is unchanged.
  const TIniObject* Object = nullptr;
  // Waypoint, map object: its cell; cell-trigger group: its first cell in map order; else -1.
  int32_t Cell = -1;
  // Cell-trigger group: the number of its cells; 1 otherwise.
  int32_t Count = 1;
  // Waypoint: its number; house: its HouseNames index; -1 otherwise.
  int32_t Number = -1;
  bool Missing = false;
  TNodeMark Mark = TNodeMark::None;
  // The lint findings about it, as "<severity>: <section>: <text>".
  std::vector<std::string> Findings;
  // After layout (logic/GraphLayout.h): centre and size in points, y growing downwards.
  TGraphPoint Centre;
  double Width = 0, Height = 0;
};

struct TLogicEdge {
  int From = -1, To = -1;  // node indices
  std::string Label;
  // After layout: the edge's curve as Graphviz gives it, a start point and then three points per
  // cubic Bezier segment; the arrow runs from the curve's last point to ArrowTip (when HasArrow).
  std::vector<TGraphPoint> Path;
  bool HasArrow = false;
  TGraphPoint ArrowTip;
  TGraphPoint LabelCentre;
};

struct TLogicGraph {
  std::vector<TLogicNode> Nodes;
  std::vector<TLogicEdge> Edges;
  // After layout: the size of the drawing in points.
  double Width = 0, Height = 0;

  // The index of the node with that id, or -1.
  int Find(const std::string& id) const;
  // The index of the node of that object (a cell trigger: its group), or -1.
  int NodeOf(const TIniObject* object) const;
};

// The graph of the scenario, without marks and without layout.
TLogicGraph BuildLogicGraph(const TScenario& scenario);
// The graph with its nodes marked by the findings (scenario/ScenarioLint.h) about their objects.
// A finding about a cell trigger marks its group; findings about nothing in the graph are ignored.
TLogicGraph BuildLogicGraph(const TScenario& scenario, const std::vector<TLintFinding>& findings);

// The drawing's colours ("#rrggbb"): a node's fill by its kind, and its outline by its mark (null for
// no mark), as GraphDot gives them to Graphviz.
const char* KindFillColour(TNodeKind kind);
const char* MarkColour(TNodeMark mark);

// The graph as Graphviz DOT text, without coordinates: the attributes of the drawing (shape and
// colour per kind, a red, orange or grey outline for an error, warning or note with the findings as
// the tooltip, a dashed outline for a missing node), the labels in UTF-8.
std::string GraphDot(const TLogicGraph& graph);
// What Graphviz holds after reading a node id or a label of GraphDot's text: the text as UTF-8, with
// the backslashes that GraphDot doubled still doubled (labels undo that when they are drawn).
std::string DotReadBack(const std::string& text);

}  // namespace logic
