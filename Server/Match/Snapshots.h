// What each player is told of the others: their states twenty times a second, and their shots. The recording gets the
// whole truth; a player gets only what Sight allows him.
#pragma once

#include <vector>

#include "Common/Protocol/MatchEvents.h"

namespace brns {

class Announcer;
class Sight;
struct MatchState;
struct Soldier;

class Snapshots {
public:
    Snapshots(MatchState& match, Announcer& announcer, Sight& sight)
        : match_(match), announcer_(announcer), sight_(sight) {}

    void send_snapshots();
    void relay_shot(const Soldier& shooter, uint16_t weapon, const eng::Vec3& origin, const eng::Vec3& end);

private:
    void withhold_from(const Soldier& receiver, brn::proto::Snapshot& snapshot) const;

    MatchState& match_;
    Announcer& announcer_;
    Sight& sight_;
    std::vector<const Soldier*> in_truth_;  // whom each entry of the whole truth is of, in its order
    // Kept from one round of snapshots to the next with their room, as the match sends them twenty times a second.
    brn::proto::Snapshot truth_;
    brn::proto::Snapshot his_own_;
    eng::Bytes recorded_;
};

}  // namespace brns
