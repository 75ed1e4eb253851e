// Bold one-colour figures for badges and clan marks.
#pragma once

#include "Tools/SampleData/Kit/Shape.h"

namespace sample::menus {

// In the order of the clan mark sheet.
enum class Symbol {
    star,
    chevrons,
    bolt,
    dagger,
    skull,
    wings,
    crosshair,
    crown,
    anchor,
    trident,
    flame,
    paw,
    tower,
    mountain,
    arrowhead,
    crossed_swords,
    spade,
    gear,
    moon,
    sun,
    bullets,
    parachute,
    lotus,
    compass,
    count,
};

// About 100 units across, round the origin; place it with Shape::fitted.
Shape symbol_shape(Symbol symbol);

// A heater shield that fills the rectangle.
Shape shield_shape(Rect into);

}  // namespace sample::menus
