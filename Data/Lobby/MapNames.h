// MapName.txt in the lobby library: what the menus say about each map.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qv1::data {
class AssetManager;
}

namespace qv {

constexpr std::string_view map_names_file = "MapName.txt";

// In the three texts a line break is '\n'; the file has "|" in its place.
struct MapName {
    int id = 0;
    std::string name;  // "crossroad", in lower case
    std::string title;
    std::string mission;
    std::string attack;  // what the red side is told
    std::string defend;  // what the blue side is told

    bool operator==(const MapName&) const = default;
};

// The rows in file order; none when the file is missing.
std::vector<MapName> read_map_names(const qv1::data::AssetManager& assets);

std::vector<MapName> parse_map_names(std::string_view text);
std::string write_map_names(std::span<const MapName> rows);

}  // namespace qv
