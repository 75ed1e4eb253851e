// The recipe for one picture of the maps, and how it lies on a surface.
#pragma once

#include <string>
#include <string_view>

#include "Data/Sounds/Materials.h"
#include "Engine/Core/Image.h"
#include "Tools/SampleData/Kit/Colour.h"

namespace sample::maps {

enum class Fit {
    tiled,    // repeats every `repeat_cm`, lined up from one surface to the next
    band,     // repeats sideways, and fills a surface from top to bottom
    stretch,  // fills each surface once
};

enum class Finish {
    opaque,
    luminous,     // opaque, and bright whatever the light
    see_through,  // has holes or is glass
    light,        // added to the picture
};

struct Texture {
    std::string_view name;  // the game guesses how a surface shines from words such as "metal" or "tile" in it
    qv::Material sound;
    eng::Image (*paint)(const Texture&);
    Colour main = white;
    Colour second = black;  // the painter says what it is for
    float repeat_cm = 200;
    Fit fit = Fit::tiled;
    Finish finish = Finish::opaque;
    std::string_view label = {};  // the words of a sign

    bool has_alpha() const { return finish == Finish::see_through || finish == Finish::light; }
    std::string file_name() const { return std::string(name) + (has_alpha() ? ".png" : ".jpg"); }
};

}  // namespace sample::maps
