// The geometric shapes that clan emblems are built from, each in its own square from -1 to 1, y down.
#pragma once

#include <imgui.h>

#include <cstdint>
#include <vector>

namespace brn::ui {

// Shape types below this are geometry; the rest are icons.
constexpr uint8_t emblem_geometry_count = 30;

using EmblemPath = std::vector<ImVec2>;

// One of the two is empty.
struct EmblemGeometry {
    std::vector<EmblemPath> fills;  // closed; one inside another is a hole
    std::vector<EmblemPath> lines;  // open
};

// The circle for a type that is no geometry.
EmblemGeometry build_emblem_geometry(uint8_t type);

// The same, built once.
const EmblemGeometry& emblem_library(uint8_t type);

// Degrees run clockwise from +x.
ImVec2 emblem_direction(float degrees);

}  // namespace brn::ui
