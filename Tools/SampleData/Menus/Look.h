// The one look of the menus: a field commander's map table. Charcoal and olive grounds, thin steel lines, lime for
// what is chosen and gold for what is earned. It is built round the colours that the game paints its own widgets in.
#pragma once

#include "Tools/SampleData/Kit/Canvas.h"

namespace sample::menus {

namespace look {

constexpr Colour night = rgb(0x0B0D0B);
constexpr Colour charcoal = rgb(0x1B1D19);
constexpr Colour olive = rgb(0x393725);
constexpr Colour moss = rgb(0x55682A);
constexpr Colour steel = rgb(0x50504E);
constexpr Colour silver = rgb(0xCACAC6);
constexpr Colour paper = rgb(0xF4F4F0);
constexpr Colour lime = rgb(0xCAE450);
constexpr Colour gold = rgb(0xD6AC56);
constexpr Colour orange = rgb(0xE8961E);
constexpr Colour red = rgb(0xCC3A26);
constexpr Colour blue = rgb(0x3F6FD8);

}  // namespace look

// Sprites whose height in pixels means nothing to the game are drawn this much finer, to stay crisp when stretched.
constexpr float fine = 2;

// Fills the shape as if it were stamped out of metal of this colour: lit from above, over its own shadow.
void emboss(Canvas& canvas, const Shape& shape, Colour metal, float depth = 1);

// The game's emblem and name, filling the rectangle's height from its left edge.
void draw_wordmark(Canvas& canvas, Rect into);

}  // namespace sample::menus
