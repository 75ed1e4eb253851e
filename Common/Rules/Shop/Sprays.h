// The sprays that a soldier can leave on a wall.
#pragma once

#include <cstdint>
#include <span>

namespace brn {

struct Spray {
    uint16_t id;  // from 1
    const char* code;
    const char* name;
    const char* texture;  // in the effect archive
    const char* picture;  // its can, in the lobby archive; may be empty
};

std::span<const Spray> sprays();
const Spray* spray(uint16_t id);  // or null

}  // namespace brn
