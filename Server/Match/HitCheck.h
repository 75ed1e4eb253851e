// Hit registration. The shooter's client says what it hit; the server believes a claim when the point lay on the
// victim at the moment seen, the shot could have got there, and the gun could have fired it. What it refuses, it
// counts.
#pragma once

#include <map>
#include <optional>

#include "Common/Protocol/MatchActions.h"
#include "Server/Match/Combat.h"

namespace brns {

class Sight;
class Snapshots;

class HitCheck {
public:
    HitCheck(MatchState& match, Combat& combat, const Sight& sight, Snapshots& snapshots)
        : match_(match), combat_(combat), sight_(sight), snapshots_(snapshots) {}

    void check_hits(Soldier& shooter, const brn::proto::Shoot& shoot);

    // Notes a grenade, which the thrower's client will later say has burst. False, and nobody told, when he carries
    // no such grenade, when it leaves from beyond his reach, or when it follows the last throw sooner than a hand
    // throws.
    bool note_throw(Soldier& thrower, const brn::proto::Throw& thrown);

private:
    // A shot as the server takes it.
    struct Shot {
        Soldier& shooter;
        const brn::WeaponDef& weapon;
        eng::Vec3 origin;
        eng::Vec3 aim;  // of unit length
    };

    void burst_grenade(Soldier& thrower, const brn::WeaponDef& grenade, const eng::Vec3& at);
    bool count_shot(Soldier& shooter, const brn::WeaponDef& weapon);
    void deal_claims(const Shot& shot, std::span<const brn::proto::HitClaim> claims);
    std::optional<Blow> judge(const Shot& shot, const Soldier& victim, const brn::proto::HitClaim& claim);
    brn::HitZone confirm_zone(const Shot& shot, const Soldier& victim, const brn::proto::HitClaim& claim);
    std::optional<float> wall_on_the_way(const Shot& shot, const brn::proto::HitClaim& claim) const;
    void trace_shot(Soldier& shooter, const brn::WeaponDef& weapon, const eng::Vec3& direction);

    MatchState& match_;
    Combat& combat_;
    const Sight& sight_;
    Snapshots& snapshots_;
};

}  // namespace brns
