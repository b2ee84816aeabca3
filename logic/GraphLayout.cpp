#include "logic/GraphLayout.h"

#include <graphviz/cgraph.h>
#include <graphviz/gvc.h>

#include <map>
#include <memory>
#include <tuple>

namespace logic {

namespace {

constexpr double PointsPerInch = 72.0;

// Graphviz's messages, kept for the caller instead of going to standard error.
std::string& LastGraphvizMessage() {
  static std::string message;
  return message;
}

int KeepMessage(char* text) {
  std::string& kept = LastGraphvizMessage();
  kept = text ? text : "";
  while (!kept.empty() && (kept.back() == '\n' || kept.back() == ' ')) kept.pop_back();
  return 0;
}

// One Graphviz context for the life of the program: making one loads the plugin configuration,
// which costs more than laying out a mission. It is never freed: freeing it would leave the text of
// the configuration behind, which the context points into while it lives.
GVC_t* Context() {
  static GVC_t* const gvc = gvContext();
  return gvc;
}

struct TGraphClose {
  void operator()(Agraph_t* g) const { agclose(g); }
};
using TGraphPtr = std::unique_ptr<Agraph_t, TGraphClose>;

// The graph read from its DOT text and laid out; the layout is freed before the graph.
class TLaidOut {
public:
  bool Run(const TLogicGraph& graph, std::string& error) {
    gvc_ = Context();
    if (!gvc_) {
      error = "Graphviz cannot start";
      return false;
    }
    LastGraphvizMessage().clear();
    agseterr(AGERR);
    agseterrf(KeepMessage);
    const std::string dot = GraphDot(graph);
    g_.reset(agmemread(dot.c_str()));
    if (!g_) return Fail("Graphviz cannot read the graph", error);
    if (gvLayout(gvc_, g_.get(), "dot") != 0) return Fail("Graphviz cannot lay out the graph", error);
    laidOut_ = true;
    return true;
  }
  ~TLaidOut() {
    if (laidOut_) gvFreeLayout(gvc_, g_.get());
  }
  GVC_t* Gvc() const { return gvc_; }
  Agraph_t* Graph() const { return g_.get(); }

  static bool Fail(const std::string& what, std::string& error) {
    error = what;
    if (!LastGraphvizMessage().empty()) error += ": " + LastGraphvizMessage();
    return false;
  }

private:
  GVC_t* gvc_ = nullptr;
  TGraphPtr g_;
  bool laidOut_ = false;
};

// Graphviz's points have y growing upwards from the drawing's bottom left.
struct TFlip {
  boxf bb;
  TGraphPoint operator()(pointf p) const { return {p.x - bb.LL.x, bb.UR.y - p.y}; }
};

void TakeEdge(Agedge_t* e, const TFlip& flip, TLogicEdge& edge) {
  edge.Path.clear();
  edge.HasArrow = false;
  if (const splines* spl = ED_spl(e); spl && spl->size > 0) {
    const bezier& bz = spl->list[0];
    for (int i = 0; i < bz.size; ++i) edge.Path.push_back(flip(bz.list[i]));
    if (bz.eflag) {
      edge.HasArrow = true;
      edge.ArrowTip = flip(bz.ep);
    }
  }
  if (const textlabel_t* label = ED_label(e); label && label->set) edge.LabelCentre = flip(label->pos);
}

}  // namespace

bool LayOutGraph(TLogicGraph& graph, std::string& error) {
  TLaidOut laid;
  if (!laid.Run(graph, error)) return false;
  Agraph_t* g = laid.Graph();
  const TFlip flip{GD_bb(g)};
  // Graphviz's nodes and edges are found again by the names and labels it read.
  std::map<std::string, size_t> nodes;
  for (size_t i = 0; i < graph.Nodes.size(); ++i) nodes.emplace(DotReadBack(graph.Nodes[i].Id), i);
  std::map<std::tuple<size_t, size_t, std::string>, size_t> edges;
  for (size_t i = 0; i < graph.Edges.size(); ++i) {
    const TLogicEdge& e = graph.Edges[i];
    edges.emplace(std::make_tuple(static_cast<size_t>(e.From), static_cast<size_t>(e.To), DotReadBack(e.Label)), i);
  }
  size_t placed = 0, drawn = 0;
  for (Agnode_t* v = agfstnode(g); v; v = agnxtnode(g, v)) {
    const auto node = nodes.find(agnameof(v));
    if (node == nodes.end()) continue;
    TLogicNode& n = graph.Nodes[node->second];
    n.Centre = flip(ND_coord(v));
    n.Width = ND_width(v) * PointsPerInch;
    n.Height = ND_height(v) * PointsPerInch;
    ++placed;
    for (Agedge_t* e = agfstout(g, v); e; e = agnxtout(g, e)) {
      const auto head = nodes.find(agnameof(aghead(e)));
      const char* label = agget(e, const_cast<char*>("label"));
      if (head == nodes.end() || !label) continue;
      const auto edge = edges.find(std::make_tuple(node->second, head->second, std::string(label)));
      if (edge == edges.end()) continue;
      TakeEdge(e, flip, graph.Edges[edge->second]);
      ++drawn;
    }
  }
  if (placed != graph.Nodes.size() || drawn != graph.Edges.size()) {
    error = "Graphviz read another graph than it was given";
    return false;
  }
  graph.Width = GD_bb(g).UR.x - GD_bb(g).LL.x;
  graph.Height = GD_bb(g).UR.y - GD_bb(g).LL.y;
  return true;
}

bool RenderGraph(const TLogicGraph& graph, const std::string& format, std::string& output, std::string& error) {
  // Graphviz itself would lose memory on being asked for a format it does not know.
  if (format != "svg" && format != "png") {
    error = "no picture format " + format;
    return false;
  }
  TLaidOut laid;
  if (!laid.Run(graph, error)) return false;
  char* data = nullptr;
  unsigned int length = 0;
  if (gvRenderData(laid.Gvc(), laid.Graph(), format.c_str(), &data, &length) != 0 || !data)
    return TLaidOut::Fail("Graphviz cannot write " + format, error);
  output.assign(data, length);
  gvFreeRenderData(data);
  return true;
}

}  // namespace logic

#if defined(__SANITIZE_ADDRESS__)
// Fontconfig, which Graphviz's PNG renderer reaches through Pango and Cairo, keeps its caches until
// the program ends; the leak check of a sanitized build leaves them out.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif
