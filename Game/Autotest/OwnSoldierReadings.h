// What the test run reads of the own soldier: his drawn body and first-person motion in words, and his shots.
#pragma once

#include <cstdint>
#include <string>

namespace brn {

struct WorldState;

// "<upper body> + <legs> at <speed> cm/s, legs <n> degrees off the aim"; empty while the own soldier is not listed.
std::string body_text(const WorldState& world);
// "<view motion> at <hundredths> cs".
std::string view_text(const WorldState& world);
// The shots that his gun has fired in this match; 0 while he is not listed.
uint32_t own_shots(const WorldState& world);

}  // namespace brn
