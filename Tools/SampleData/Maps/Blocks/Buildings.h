// Whole buildings. Houses and works are solid; halls can be walked through.
#pragma once

#include <span>

#include "Tools/SampleData/Maps/Blocks/Structures.h"

namespace sample::maps {

constexpr float storey_cm = 310;

struct HouseStyle {
    const Texture& wall;
    const Texture& window;
    const Texture* roof;  // null for a flat one
    const Texture& trim = tex::dressing;
    const Texture& plinth = tex::limestone;
    bool timbered = false;
};

// A blank ground floor leaves a wall that is flat from the ground to the first cornice.
enum class GroundFloor { lived_in, blank };

void house(const Site& site, Area area, int storeys, const HouseStyle& style,
           GroundFloor ground = GroundFloor::lived_in);

// Houses of two and three storeys side by side behind the run.
void house_row(const Run& run, std::span<const HouseStyle> styles);

// Striped cloth over a door or a window in the plane z 0.
void awning(const Site& site, float width, const Texture& cloth);
void balcony(const Site& site, float width);

// A square tower with a clock on each side, and a belfry.
void bell_tower(const Site& site, float height, const Texture& stone, const Texture& roof);

// A factory or a warehouse.
void works(const Site& site, Area area, float height, const Texture& cladding, const Texture* roof = nullptr);

// Works of different heights side by side behind the run.
void works_row(const Run& run, std::span<const Texture* const> claddings);

struct HallPlan {
    std::string_view south, east, north, west;  // bays as for `wall`, from the left as seen from outside
};

// Four walls under a flat roof that can be stood on, with lights inside.
void hall(const Site& site, Area area, const WallStyle& style, HallPlan plan, const Texture& floor);
constexpr float hall_roof_cm = 22;

// Stairs up to a hall's roof, along the outside of a wall that runs through the site along z, on their right.
void roof_stairs(const Site& site, const WallStyle& style);

// A half barrel of corrugated iron, along z.
void hut(const Site& site, float length, Skin skin);

// A wall all round an area, with buttresses and wire.
void compound_wall(const Site& site, Area area, float height, const Texture& face);

}  // namespace sample::maps
