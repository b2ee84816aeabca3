/*
 * Turns a scenario into a graph of its logic: nodes for triggers, team types, waypoints, houses,
 * groups of cell triggers and trigger-carrying map objects, and labelled edges for the events,
 * actions, orders and attachments that link them. TBuilder gathers the objects in one pass, adds
 * nodes kind by kind, then edges source by source; a referenced name or waypoint with no record
 * gets a node marked Missing. SortNodes fixes the final order and renumbers the edges, and the
 * overload taking lint findings marks the nodes NodeOf finds for them.
 */
#include "logic/LogicGraph.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>

#include "catalogue/AiVocabulary.h"
#include "catalogue/MapObjectTypes.h"
#include "core/TextUtil.h"
#include "edit/AiTexts.h"
#include "logic/TriggerCarriers.h"
#include "scenario/HouseObjects.h"
#include "scenario/MapObjects.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioLint.h"
#include "scenario/TeamType.h"
#include "scenario/Trigger.h"

namespace logic {

// Compares ids exactly, case included, as AddNode made them unique; returns the first match in
// node order.
int TLogicGraph::Find(const std::string& id) const {
  for (size_t i = 0; i < Nodes.size(); ++i)
    if (Nodes[i].Id == id) return static_cast<int>(i);
  return -1;
}

int TLogicGraph::NodeOf(const TIniObject* object) const {
  if (!object) return -1;
  // All cells of one trigger share a node, so a cell trigger is matched by its trigger name,
  // ignoring case, to the group node whose Object is the group's first cell.
  if (object->Kind == TObjectKind::CellTrigger) {
    const std::string& name = static_cast<const TCellTrigger*>(object)->TriggerName;
    for (size_t i = 0; i < Nodes.size(); ++i)
      if (Nodes[i].Kind == TNodeKind::CellTriggers && SameText(static_cast<const TCellTrigger*>(Nodes[i].Object)->TriggerName, name))
        return static_cast<int>(i);
    return -1;
  }
  // Other objects match by address only, so just the record a node was made from finds it.
  for (size_t i = 0; i < Nodes.size(); ++i)
    if (Nodes[i].Object == object) return static_cast<int>(i);
  return -1;
}

namespace {

const char* const OwnerLabel = "owner";
const char* const StartLabel = "start";
const char* const TriggerLabel = "trigger";
const char* const AttachedLabel = "attached";

std::string CellText(const TMapObject& o) { return "(" + IntText(o.X) + ", " + IntText(o.Y) + ")"; }

// An event's, action's or order's name as an edge label: without the trailing dots.
std::string VerbLabel(const std::string& name) {
  // Trailing dots and blanks go in any mix: "Attack . ." gives "Attack".
  std::string label = name;
  while (!label.empty() && (label.back() == '.' || label.back() == ' ')) label.pop_back();
  return label;
}

// Builds the graph in passes: nodes of each kind in their order, then the edges of each source.
class TBuilder {
public:
  explicit TBuilder(const TScenario& s) : s_(s) {}

  // Every present node must exist before the edges, since edges to names without a record add
  // Missing nodes; SortNodes must run last to renumber them.
  TLogicGraph Run() {
    Gather();
    AddTriggerNodes();
    AddTeamNodes();
    AddWaypointNodes();
    AddCellGroups();
    AddObjectNodes();
    // Houses are named only by triggers; their nodes go after the waypoints, in table order.
    for (const TTrigger* t : triggers_) CollectHouses(*t);
    AddHouseNodes();
    // In node order, so that nothing depends on the order of the records.
    for (const TTrigger* t : triggers_) AddTriggerEdges(*t);
    for (const TTeamType* t : teams_) AddTeamEdges(*t);
    // groups_ is a std::map, so groups are visited in upper-cased name order; each group and
    // attached object draws one edge to its trigger, possibly a Missing one.
    for (const auto& [name, group] : groups_) Edge(group.node, TriggerNode(group.trigger), AttachedLabel);
    for (const auto& [o, node] : objects_) Edge(node, TriggerNode(o->Trigger), AttachedLabel);
    SortNodes();
    return std::move(g_);
  }

private:
  // One node per trigger name among the cell triggers, however many cells carry it.
  struct TGroup {
    std::string trigger;  // as the first cell names it
    const TCellTrigger* first = nullptr;
    int32_t count = 0;
    int node = -1;
  };

  void Gather() {
    int32_t i = -1;
    while (const TIniObject* o = s_.NextObject(TObjectKind::All, i)) {
      switch (o->Kind) {
        case TObjectKind::Trigger: triggers_.push_back(static_cast<const TTrigger*>(o)); break;
        case TObjectKind::TeamType: teams_.push_back(static_cast<const TTeamType*>(o)); break;
        case TObjectKind::WayPoint: {
          const auto* w = static_cast<const TWayPoint*>(o);
          // Waypoints without a cell or with a number outside 0 to ScenarioWaypointCount - 1 get
          // no present node; a reference to such a number later makes a Missing one.
          if (w->Cell >= 0 && w->Type >= 0 && w->Type < ScenarioWaypointCount) waypoints_.push_back(w);
          break;
        }
        case TObjectKind::CellTrigger: {
          const auto* c = static_cast<const TCellTrigger*>(o);
          TGroup& group = groups_[UpperCase(c->TriggerName)];
          // The lowest cell names the group: cells 40 "Ambush" and 12 "AMBUSH" give a group first
          // at 12, spelled "AMBUSH".
          if (!group.first || c->Cell < group.first->Cell) {
            group.first = c;
            group.trigger = c->TriggerName;
          }
          ++group.count;
          break;
        }
        default:
          // Any other object counts only when TriggerCarrier gives a house object whose trigger
          // field names a trigger; its node index is filled in by AddObjectNodes.
          if (const THouseMapObject* h = TriggerCarrier(*o); h && NamesTrigger(h->Trigger)) objects_.emplace_back(h, -1);
          break;
      }
    }
  }

  int AddNode(TNodeKind kind, const std::string& id, const std::string& label, const TIniObject* object) {
    TLogicNode node;
    node.Kind = kind;
    // Two records may share a name exactly; the second gets a number so that ids stay unique.
    node.Id = id;
    // Ids compare exactly, so a second "trigger x" becomes "trigger x #2" and a third "trigger x
    // #3", while "trigger X" keeps its own spelling.
    for (int n = 2; ids_.count(node.Id); ++n) node.Id = id + " #" + IntText(n);
    ids_.emplace(node.Id, static_cast<int>(g_.Nodes.size()));
    node.Label = label;
    node.Object = object;
    if (object) objectNodes_.emplace(object, static_cast<int>(g_.Nodes.size()));
    g_.Nodes.push_back(std::move(node));
    return static_cast<int>(g_.Nodes.size()) - 1;
  }

  void AddTriggerNodes() {
    // The sort fixes both the node order and, later, the order of the trigger edges.
    triggers_ = SortedByName(triggers_);
    for (const TTrigger* t : triggers_) {
      const int n = AddNode(TNodeKind::Trigger, "trigger " + t->Name, t->Name, t);
      triggerNodes_.emplace(UpperCase(t->Name), n);  // the first of equal names keeps the references
    }
  }

  void AddTeamNodes() {
    teams_ = SortedByName(teams_);
    for (const TTeamType* t : teams_) {
      const int n = AddNode(TNodeKind::TeamType, "team " + t->Name, t->Name, t);
      teamNodes_.emplace(UpperCase(t->Name), n);
    }
  }

  void AddWaypointNodes() {
    // Stable by number, so among records sharing a waypoint number the first in scenario order
    // gets the node and the rest are skipped.
    std::stable_sort(waypoints_.begin(), waypoints_.end(),
                     [](const TWayPoint* a, const TWayPoint* b) { return a->Type < b->Type; });
    for (const TWayPoint* w : waypoints_) {
      if (waypointNodes_.count(w->Type)) continue;
      const int n = AddNode(TNodeKind::Waypoint, "waypoint " + IntText(w->Type), IntText(w->Type), w);
      g_.Nodes[static_cast<size_t>(n)].Cell = w->Cell;
      g_.Nodes[static_cast<size_t>(n)].Number = w->Type;
      waypointNodes_.emplace(w->Type, n);
    }
  }

  void AddCellGroups() {
    for (auto& [key, group] : groups_) {
      // Label example: trigger "Ambush" on 3 cells reads "Ambush: 3 cells"; on one cell, "Ambush:
      // 1 cell".
      group.node = AddNode(TNodeKind::CellTriggers, "cells " + group.trigger,
                           group.trigger + ": " + IntText(group.count) + (group.count == 1 ? " cell" : " cells"), group.first);
      g_.Nodes[static_cast<size_t>(group.node)].Cell = group.first->Cell;
      g_.Nodes[static_cast<size_t>(group.node)].Count = group.count;
    }
  }

  void AddObjectNodes() {
    // By section, then cell, then type; stable, so exact ties keep scenario order and AddNode
    // numbers their ids.
    std::stable_sort(objects_.begin(), objects_.end(), [](const auto& a, const auto& b) {
      return std::make_tuple(KindSection(a.first->Kind), a.first->Cell, a.first->Type) <
             std::make_tuple(KindSection(b.first->Kind), b.first->Cell, b.first->Type);
    });
    for (auto& [o, node] : objects_) {
      const std::string id = ObjectId(*o);
      node = AddNode(TNodeKind::MapObject, "object " + KindSection(o->Kind) + " " + id + " " + IntText(o->Cell),
                     HouseNames.Name(o->House) + " " + id + " " + CellText(*o), o);
      g_.Nodes[static_cast<size_t>(node)].Cell = o->Cell;
    }
  }

  // The type's ID as the object's record writes it (the second field: house,ID,...).
  static std::string ObjectId(const THouseMapObject& o) {
    std::string name, value;
    o.IniLine(name, RecordTextMax, RecordTextMax, value);
    return ValueField("x=" + value, 2);
  }

  void NameHouse(int32_t house) {
    // Numbers outside HouseNames get no node, so HouseEdge later drops edges to them; houses_ is a
    // set, so each house counts once and nodes come in number order.
    if (house >= 0 && house < HouseNames.Count) houses_.insert(house);
  }

  // The parts of a trigger that count: event 2 unless the operator is simple, action 2 when present.
  static bool UsesEvent(const TTrigger& t, int event) { return event == 1 || t.Value(3) >= 1; }
  static bool UsesAction(const TTrigger& t, int action) { return action == 1 || t.Value(4) == 1; }
  // Field positions in the trigger's values for the first or second event or action; any e or a
  // other than 1 reads the second's.
  static int32_t EventType(const TTrigger& t, int e) { return t.Value(e == 1 ? 5 : 8); }
  static int32_t EventValue(const TTrigger& t, int e) { return t.Value(e == 1 ? 7 : 10); }
  static int32_t ActionType(const TTrigger& t, int a) { return t.Value(a == 1 ? 11 : 15); }
  static int32_t ActionValue(const TTrigger& t, int a) { return t.Value(a == 1 ? 14 : 18); }

  // Gathers houses from the owner field, from event values of House kind and from action values of
  // that kind after ai::ActionIndex; only parts that UsesEvent or UsesAction accept count.
  void CollectHouses(const TTrigger& t) {
    NameHouse(t.Value(2));
    for (int e = 1; e <= 2; ++e)
      if (UsesEvent(t, e) && EventTypes.Kind(EventType(t, e)) == TParameterKind::House) NameHouse(EventValue(t, e));
    for (int a = 1; a <= 2; ++a)
      if (UsesAction(t, a) && ActionTypes.Kind(ActionType(t, a)) == TParameterKind::House)
        NameHouse(ai::ActionIndex(ActionValue(t, a), false));
  }

  void AddHouseNodes() {
    for (const int32_t house : houses_) {
      const int n = AddNode(TNodeKind::House, "house " + HouseNames.Name(house), HouseNames.Name(house), nullptr);
      g_.Nodes[static_cast<size_t>(n)].Number = house;
      houseNodes_.emplace(house, n);
    }
  }

  void AddTriggerEdges(const TTrigger& t) {
    // at cannot miss: AddTriggerNodes made a node for every trigger in triggers_.
    const int from = objectNodes_.at(&t);
    // The owner edge, like every house edge, is drawn only when CollectHouses gave that house a
    // node.
    HouseEdge(from, t.Value(2), OwnerLabel);
    for (int e = 1; e <= 2; ++e) {
      if (!UsesEvent(t, e)) continue;
      const int32_t type = EventType(t, e);
      const std::string label = VerbLabel(EventTypes.Name(type));
      switch (EventTypes.Kind(type)) {
        case TParameterKind::TeamType: Edge(from, TeamNode(e == 1 ? t.Event1Team : t.Event2Team), label); break;
        case TParameterKind::House: HouseEdge(from, EventValue(t, e), label); break;
        default: break;
      }
    }
    for (int a = 1; a <= 2; ++a) {
      if (!UsesAction(t, a)) continue;
      const int32_t type = ActionType(t, a);
      const std::string label = VerbLabel(ActionTypes.Name(type));
      switch (ActionTypes.Kind(type)) {
        case TParameterKind::TeamType: Edge(from, TeamNode(a == 1 ? t.Action1Team : t.Action2Team), label); break;
        case TParameterKind::Trigger: Edge(from, TriggerNode(a == 1 ? t.Action1Trigger : t.Action2Trigger), label); break;
        // A waypoint number with no present node gets a Missing waypoint node here.
        case TParameterKind::Waypoint: Edge(from, WaypointNode(ActionValue(t, a)), label); break;
        case TParameterKind::House: HouseEdge(from, ai::ActionIndex(ActionValue(t, a), false), label); break;
        default: break;
      }
    }
  }

  void AddTeamEdges(const TTeamType& t) {
    const int from = objectNodes_.at(&t);
    if (t.Waypoint != -1) Edge(from, WaypointNode(t.Waypoint), StartLabel);
    for (const TTeamOrder& o : t.Orders)
      if (o.Order >= 0 && TeamOrderTypes.Kind(o.Order) == TParameterKind::Waypoint)
        Edge(from, WaypointNode(o.Argument), VerbLabel(TeamOrderTypes.Name(o.Order)));
    // An empty trigger name draws no edge; a name not found draws one to a Missing trigger node.
    if (!t.TriggerName.empty()) Edge(from, TriggerNode(t.TriggerName), TriggerLabel);
  }

  void HouseEdge(int from, int32_t house, const std::string& label) {
    const auto found = houseNodes_.find(house);
    if (found != houseNodes_.end()) Edge(from, found->second, label);
  }

  // The node of a named trigger or team type; a missing node when the scenario has none of that
  // name; -1 for no name.
  int TriggerNode(const std::string& name) { return NamedNode(name, triggerNodes_, TNodeKind::Trigger, "trigger "); }
  int TeamNode(const std::string& name) { return NamedNode(name, teamNodes_, TNodeKind::TeamType, "team "); }

  // Lookup is by upper-cased name, so references differing only in case share one node; a name
  // without a record gets one Missing node, made on first use.
  int NamedNode(const std::string& name, std::unordered_map<std::string, int>& nodes, TNodeKind kind,
                const std::string& prefix) {
    // NamesTrigger decides for team names too: what it rejects gives -1, and Edge then draws
    // nothing.
    if (!NamesTrigger(name)) return -1;
    const std::string key = UpperCase(name);
    const auto found = nodes.find(key);
    if (found != nodes.end()) return found->second;
    const int n = AddNode(kind, prefix + name, name, nullptr);
    g_.Nodes[static_cast<size_t>(n)].Missing = true;
    nodes.emplace(key, n);
    return n;
  }

  int WaypointNode(int32_t number) {
    const auto found = waypointNodes_.find(number);
    if (found != waypointNodes_.end()) return found->second;
    const int n = AddNode(TNodeKind::Waypoint, "waypoint " + IntText(number), IntText(number), nullptr);
    g_.Nodes[static_cast<size_t>(n)].Missing = true;
    g_.Nodes[static_cast<size_t>(n)].Number = number;
    waypointNodes_.emplace(number, n);
    return n;
  }

  // One edge per source, target and label.
  void Edge(int from, int to, const std::string& label) {
    if (from < 0 || to < 0) return;
    // A linear scan of all edges so far: a trigger naming the same team in both actions with the
    // same verb draws one edge.
    for (const TLogicEdge& e : g_.Edges)
      if (e.From == from && e.To == to && e.Label == label) return;
    TLogicEdge edge;
    edge.From = from;
    edge.To = to;
    edge.Label = label;
    g_.Edges.push_back(std::move(edge));
  }

  template <class T>
  static std::vector<const T*> SortedByName(std::vector<const T*> records) {
    // Upper-cased names first, so "alpha" sorts before "Beta"; names equal ignoring case go by
    // exact bytes, then input order.
    std::stable_sort(records.begin(), records.end(), [](const T* a, const T* b) {
      const std::string ua = UpperCase(a->Name), ub = UpperCase(b->Name);
      return ua != ub ? ua < ub : a->Name < b->Name;
    });
    return records;
  }

  // Missing nodes were made while the edges were added; they go after the present nodes of their
  // kind, by number (waypoints) and name, and the edges follow their source in the new order.
  void SortNodes() {
    std::vector<int> order(g_.Nodes.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    // Present nodes share their kind's key and, the sort being stable, keep the order they were
    // added in; Missing ones follow by number, then upper-cased label: missing waypoints 7 and 3
    // go 3, then 7.
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
      const TLogicNode& na = g_.Nodes[static_cast<size_t>(a)];
      const TLogicNode& nb = g_.Nodes[static_cast<size_t>(b)];
      const auto key = [](const TLogicNode& n) {
        return std::make_tuple(static_cast<int>(n.Kind), n.Missing, n.Missing ? n.Number : 0,
                               n.Missing ? UpperCase(n.Label) : std::string());
      };
      return key(na) < key(nb);
    });
    // newIndex maps each old position to its new one, so the edges, stored as positions, can be
    // rewritten.
    std::vector<int> newIndex(order.size());
    std::vector<TLogicNode> nodes;
    nodes.reserve(order.size());
    for (size_t i = 0; i < order.size(); ++i) {
      newIndex[static_cast<size_t>(order[i])] = static_cast<int>(i);
      nodes.push_back(std::move(g_.Nodes[static_cast<size_t>(order[i])]));
    }
    g_.Nodes = std::move(nodes);
    for (TLogicEdge& e : g_.Edges) {
      e.From = newIndex[static_cast<size_t>(e.From)];
      e.To = newIndex[static_cast<size_t>(e.To)];
    }
    // Stable by source only, so edges of one source keep the order they were added in.
    std::stable_sort(g_.Edges.begin(), g_.Edges.end(), [](const TLogicEdge& a, const TLogicEdge& b) { return a.From < b.From; });
  }

  const TScenario& s_;
  TLogicGraph g_;
  std::vector<const TTrigger*> triggers_;
  std::vector<const TTeamType*> teams_;
  std::vector<const TWayPoint*> waypoints_;
  std::map<std::string, TGroup> groups_;  // by upper-cased trigger name
  std::vector<std::pair<const THouseMapObject*, int>> objects_;
  std::set<int32_t> houses_;
  std::unordered_map<std::string, int> ids_;
  std::unordered_map<const TIniObject*, int> objectNodes_;
  std::unordered_map<std::string, int> triggerNodes_, teamNodes_;
  std::unordered_map<int32_t, int> waypointNodes_, houseNodes_;
};

// Note, and any severity not listed, gives the Note mark.
TNodeMark MarkOf(TLintSeverity severity) {
  switch (severity) {
    case TLintSeverity::Error: return TNodeMark::Error;
    case TLintSeverity::Warning: return TNodeMark::Warning;
    case TLintSeverity::Note: break;
  }
  return TNodeMark::Note;
}

}  // namespace

TLogicGraph BuildLogicGraph(const TScenario& scenario) { return TBuilder(scenario).Run(); }

TLogicGraph BuildLogicGraph(const TScenario& scenario, const std::vector<TLintFinding>& findings) {
  TLogicGraph graph = BuildLogicGraph(scenario);
  for (const TLintFinding& f : findings) {
    // Findings on objects with no node, or with a null object, leave the graph unchanged.
    const int n = graph.NodeOf(f.Object);
    if (n < 0) continue;
    TLogicNode& node = graph.Nodes[static_cast<size_t>(n)];
    // Keeps the greatest mark, by TNodeMark's order, over all findings on a node, while each
    // finding adds its own line to Findings.
    node.Mark = std::max(node.Mark, MarkOf(f.Severity));
    node.Findings.push_back(FindingLine(f));
  }
  return graph;
}

}  // namespace logic
