// The colours of the parts in the shop, shared so that the pieces of a set match.
#pragma once

#include "Tools/SampleData/Models/Mesh.h"

namespace sample::models {

constexpr Colour jet = rgb(0x27282D);
constexpr Colour snow = rgb(0xF0EEE8);
constexpr Colour scarlet = rgb(0xC22F2B);
constexpr Colour pink = rgb(0xF09AB8);
constexpr Colour gold = rgb(0xD9B24A);
constexpr Colour olive = rgb(0x5C673D);
constexpr Colour khaki = rgb(0x9A8660);
constexpr Colour leather = rgb(0x6E4728);
constexpr Colour steel = rgb(0x9AA0A6);
constexpr Colour viper_green = rgb(0x3F8F4A);

inline Coat tiger_fur() {
    return Coat::stripes(snow, jet, 7);
}

inline Coat woodland() {
    return Coat::camouflage(olive, rgb(0x33422C), khaki);
}

}  // namespace sample::models
