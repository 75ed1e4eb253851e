// How the test run puts the own soldier's drawn body and first-person motion into words.
#pragma once

#include <string>

namespace brn {

struct WorldState;

// "<upper body> + <legs> at <speed> cm/s, legs <n> degrees off the aim"; empty while the own soldier is not listed.
std::string body_text(const WorldState& world);
// "<view motion> at <hundredths> cs".
std::string view_text(const WorldState& world);

}  // namespace brn
