// The parts that buildings are put together from: walls, roofs, stairs, decks and railings.
#pragma once

#include "Tools/SampleData/Maps/Scene/Site.h"
#include "Tools/SampleData/Maps/Textures/Palette.h"

namespace sample::maps {

struct WallStyle {
    const Texture& face;
    const Texture& trim;
    float height = 340;
    float thickness = 30;  // a rifle shoots through 40
};

// A wall along the middle of the run, in equal bays, one for each letter:
//
//   .  blank      d  door      D  wide gate      a  arch      w  open window      g  glazed window
void wall(const Run& run, const WallStyle& style, std::string_view bays = ".");

// The same with a coping, for a wall that stands in the open.
void capped_wall(const Run& run, const WallStyle& style, std::string_view bays = ".");

// The ridge runs along the longer side. `skin` gives the gables and the slopes.
void gable_roof(const Site& site, Area area, float eaves, float rise, Skin skin);
void hipped_roof(const Site& site, Area area, float eaves, float rise, const Texture& texture);

// How far stairs reach for their height.
constexpr float stair_run(float rise) {
    return rise * 1.75f;
}

// They arrive at the site's origin, `rise` above it, coming from -z. The steps are only drawn; soldiers walk on a
// ramp through them, because the bots cannot be relied on to find a way up real ones.
void stairs(const Site& site, float width, float rise, Skin skin);

// The same with a sloping rail on both sides.
void railed_stairs(const Site& site, float width, float rise, Skin skin, const Texture& rail);

void railing(const Run& run, const Texture& texture);

// A floor on posts.
void deck(const Site& site, Area area, float height, const Texture& floor, const Texture& posts);

// A round body from its outline, given from the bottom up.
struct Girth {
    float radius, y;
};
void lathe(const Site& site, std::initializer_list<Girth> outline, Skin skin, int sides);

// Two uprights, `width` apart along x, with crossed braces between them.
void truss(const Site& site, float width, float height, float thickness, const Texture& texture);

}  // namespace sample::maps
