// The logic graph as DOT text: the one description of the drawing that the tool writes and that
// Graphviz lays out and renders (logic/GraphLayout.cpp reads it back).

#include <string>
#include <vector>

#include "logic/LogicGraph.h"

namespace logic {

namespace {

struct TKindStyle {
  const char* shape;
  const char* style;
  const char* fill;
};

// Per TNodeKind, in its order.
constexpr TKindStyle KindStyles[] = {
    {"box", "filled", "#f9d98c"},          // trigger
    {"box", "filled,rounded", "#a8c8f0"},  // team type
    {"circle", "filled", "#b8e2b0"},       // waypoint
    {"house", "filled", "#e4e4e4"},        // house
    {"note", "filled", "#f4c2c2"},         // cell triggers
    {"component", "filled", "#d9c9ef"},    // map object
};

// Latin-1 text as UTF-8 for a DOT string: quotes and backslashes escaped, control characters
// (which an SVG file may not hold) as blanks.
void AppendEscaped(std::string& out, const std::string& text) {
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20 || u == 0x7f) {
      out += ' ';
    } else if (u < 0x80) {
      out += c;
    } else {
      out += static_cast<char>(0xc0 | (u >> 6));
      out += static_cast<char>(0x80 | (u & 0x3f));
    }
  }
}

// A DOT string in quotes: the lines joined by DOT's line break (the two characters \n).
std::string Quoted(const std::vector<std::string>& lines) {
  std::string out = "\"";
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) out += "\\n";
    AppendEscaped(out, lines[i]);
  }
  return out + "\"";
}

std::string Quoted(const std::string& text) { return Quoted(std::vector<std::string>{text}); }

}  // namespace

const char* KindFillColour(TNodeKind kind) { return KindStyles[static_cast<int>(kind)].fill; }

const char* MarkColour(TNodeMark mark) {
  switch (mark) {
    case TNodeMark::Error: return "#d01c1c";
    case TNodeMark::Warning: return "#e08a00";
    case TNodeMark::Note: return "#7a7a7a";
    case TNodeMark::None: break;
  }
  return nullptr;
}

std::string DotReadBack(const std::string& text) {
  std::string escaped;
  AppendEscaped(escaped, text);
  // Inside quotes DOT turns \" into " and keeps every other character as it is.
  std::string out;
  for (size_t i = 0; i < escaped.size(); ++i) {
    if (escaped[i] == '\\' && i + 1 < escaped.size() && escaped[i + 1] == '"') continue;
    out += escaped[i];
  }
  return out;
}

std::string GraphDot(const TLogicGraph& graph) {
  std::string dot =
      "digraph logic {\n"
      "  graph [rankdir=LR, fontname=\"Helvetica\", fontsize=10];\n"
      "  node [fontname=\"Helvetica\", fontsize=10];\n"
      "  edge [fontname=\"Helvetica\", fontsize=8, color=\"#505050\"];\n";
  for (const TLogicNode& n : graph.Nodes) {
    const TKindStyle& k = KindStyles[static_cast<int>(n.Kind)];
    dot += "  " + Quoted(n.Id) + " [label=" + Quoted(n.Label) + ", shape=" + k.shape;
    if (n.Missing) dot += ", style=\"dashed\"";
    else dot += std::string(", style=\"") + k.style + "\", fillcolor=\"" + k.fill + "\"";
    if (const char* colour = MarkColour(n.Mark)) {
      dot += std::string(", color=\"") + colour + "\", penwidth=2";
      dot += ", tooltip=" + Quoted(n.Findings);
    }
    dot += "];\n";
  }
  for (const TLogicEdge& e : graph.Edges) {
    dot += "  " + Quoted(graph.Nodes[static_cast<size_t>(e.From)].Id) + " -> " +
           Quoted(graph.Nodes[static_cast<size_t>(e.To)].Id) + " [label=" + Quoted(e.Label) + "];\n";
  }
  return dot + "}\n";
}

}  // namespace logic
