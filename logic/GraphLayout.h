#pragma once
// The logic graph laid out and drawn by Graphviz (its cgraph and gvc libraries, the dot layout):
// both read the graph's DOT text (GraphDot), so the picture the tool writes, the positions a window
// draws with and the DOT file are one graph.

#include <string>

#include "logic/LogicGraph.h"

namespace logic {

// Lays the graph out with the dot layout and fills in the nodes' centres and sizes, the edges'
// curves, arrows and label places, and the graph's size. False, with a one-line reason, when
// Graphviz cannot lay it out (the graph is then left without layout).
bool LayOutGraph(TLogicGraph& graph, std::string& error);

// The graph laid out and drawn by Graphviz as an SVG or PNG file's bytes (format "svg" or "png").
// False, with a one-line reason, for another format or when Graphviz cannot draw it.
bool RenderGraph(const TLogicGraph& graph, const std::string& format, std::string& output, std::string& error);

}  // namespace logic
