// What makes one game mode differ from another. The match calls these at fixed points, and each family of modes
// overrides those it cares about. As it stands this class is Single Battle and Training.
#pragma once

#include <memory>
#include <optional>

#include "Common/Protocol/MatchActions.h"
#include "Common/Protocol/MatchEvents.h"
#include "Server/Match/Combat.h"
#include "Server/Match/MatchState.h"

namespace brns {

class Announcer;
class MatchHost;
class Spawner;
struct Rounds;

// What rules may reach.
struct ModeContext {
    MatchState& match;
    MatchHost& host;
    Announcer& announcer;
    Combat& combat;
    Spawner& spawner;
    Rounds& rounds;
};

// A kill that has been counted and announced.
struct Death {
    Soldier& killer;
    Soldier& victim;
    uint16_t flags;  // KillFlags

    bool scores() const { return (flags & (brn::KillFlags::suicide | brn::KillFlags::team_kill)) == 0; }
};

// Why the round is being cleared: its start, or a map that came after the start.
enum class RoundReset : uint8_t { start, late_map };

struct BotObjective {
    eng::Vec3 point;
    bool use = false;  // he is there, and should stand and hold the use key
};

class ModeRules : protected ModeContext {
public:
    explicit ModeRules(const ModeContext& context) : ModeContext(context) {}
    virtual ~ModeRules() = default;

    // Once, as the first round starts.
    virtual void prepare_mode_round() {}
    // At each round's start, after everyone has been made a plain soldier and before anyone spawns; again when the map
    // comes late, after which the soldiers get back the parts they were given at the start.
    virtual void reset_mode_round(RoundReset) {}
    // After that, or later when the map is late.
    virtual void make_objects(const ServerMap&) {}
    virtual void tick_mode(float /*dt*/) {}

    // Only in the modes that are played in rounds.
    virtual void check_round_end() {}
    virtual void round_time_up() {}

    virtual void on_mode_kill(const Death&) {}
    // May change his health and weapons.
    virtual void adjust_spawn(Soldier&, brn::proto::SpawnRecord&) {}
    // What a blow is worth before boosts and armour.
    virtual float base_damage(const Soldier& /*attacker*/, const Blow& blow) const {
        return static_cast<float>(blow.amount);
    }
    // Whether the target shows to the viewer through walls.
    virtual bool is_revealed(const Soldier& /*viewer*/, const Soldier& /*target*/) const { return false; }
    // Fills in the mode's own counters.
    virtual void describe(brn::proto::ModeState&) const {}
    virtual std::optional<BotObjective> bot_objective(const Soldier& /*bot*/) const { return std::nullopt; }

    // The messages that only some modes know. All but the class choice come from a living soldier in a running round.
    virtual void choose_undead_class(Soldier&, brn::Undead) {}
    virtual void use_undead_skill(Soldier&, const brn::proto::UseUndeadSkill&) {}
    virtual void use_horror_item(Soldier&, brn::HorrorItemType) {}
    virtual void on_cannon(Soldier&, const brn::proto::CannonCommand&) {}
};

std::unique_ptr<ModeRules> make_mode_rules(const ModeContext& context);

}  // namespace brns
