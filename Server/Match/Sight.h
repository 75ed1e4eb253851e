// Who may know where whom is. The server tells a player of an enemy only while he could see or hear him, so that a
// changed client has nothing to show through walls.
#pragma once

#include <vector>

namespace brns {

class ModeRules;
struct MatchState;
struct Soldier;

// Gunfire gives a soldier away this far.
constexpr float hearing_range_cm = 3000;

class Sight {
public:
    Sight(MatchState& match, const ModeRules& rules) : match_(match), rules_(rules) {}

    // Refreshes what every living soldier has seen.
    void update_sight();

    // The dead see what their living team mates see. Without a map everyone is visible.
    bool is_visible_to(const Soldier& viewer, const Soldier& target) const;

private:
    bool notices(const Soldier& viewer, const Soldier& target) const;
    bool can_see(const Soldier& viewer, const Soldier& target) const;

    MatchState& match_;
    const ModeRules& rules_;
    std::vector<Soldier*> living_;  // kept between updates for its room
};

}  // namespace brns
