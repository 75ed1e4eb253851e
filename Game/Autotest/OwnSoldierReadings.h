// What the test run reads of the own soldier: his drawn body and first-person motion in words, his shots, and whether
// the server can have heard where he now stands.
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

// The server knows the own soldier only by the states the world sends, at most every 30th of a second. A step that
// moves or turns him and then asks the server for something that depends on it marks the change, and asks once
// `heard` is true: the world has sent its state since, and a frame has passed, so that the state left first.
class StateHeard {
public:
    void mark(const WorldState& world);
    bool heard(const WorldState& world);

private:
    double sent_at_mark_ = 0;
    bool sent_ = false;
};

}  // namespace brn
