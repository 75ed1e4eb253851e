// Reads the server's in-match messages and changes the world by them. A message is applied only when it decodes to
// its last byte; anything else, and every message that is not the match's, changes nothing.
#pragma once

#include "Engine/Core/Bytes.h"

namespace eng {
class CollisionWorld;
}

namespace brn {

struct Settings;
struct WorldSoldier;
struct WorldState;
class WorldHooks;

namespace proto {
struct MatchResult;
struct Snapshot;
struct SpawnRecord;
struct Damage;
struct Kill;
struct Shot;
struct Thrown;
struct RoundStart;
struct RoundEnd;
struct Scores;
struct ScoreRow;
struct RadioLine;
struct Sprayed;
struct SlotChange;
struct SpecialPoints;
struct HorrorItemUsed;
struct CannonShot;
}  // namespace proto

class MessageApplier {
public:
    // `collision` may be null (a map without one, or a test).
    MessageApplier(WorldState& world, WorldHooks& hooks, const Settings& settings,
                   const eng::CollisionWorld* const& collision)
        : world_(world), hooks_(hooks), settings_(settings), collision_(collision) {}

    // `now` is the App's clock; `arrived` is when the message came, on the same clock, which places the other
    // soldiers' states in time.
    void on_message(eng::ByteSpan message, double now, double arrived);
    void on_message(eng::ByteSpan message, double now) { on_message(message, now, now); }

    // The numbers over a victim of the own soldier.
    void add_damage_number(uint32_t victim, int damage, bool head, double now);

    // A snapshot may not take the own soldier's life this long after he spawned: it can be older than the spawn.
    static constexpr double spawn_grace_seconds = 1;

private:
    void match_begins(double now);
    void snapshot(const proto::Snapshot& snapshot, double now, double arrived);
    void forget_missing(const proto::Snapshot& snapshot);
    void spawn(const proto::SpawnRecord& spawn);
    void damage(const proto::Damage& damage, double now);
    void kill(const proto::Kill& kill, double now);
    void shot(const proto::Shot& shot, double now);
    void thrown(const proto::Thrown& thrown, double now);
    void round_start(const proto::RoundStart& start, double now);
    void round_end(const proto::RoundEnd& end, double now);
    void scores(const proto::Scores& scores);
    void match_over(const proto::MatchResult& result, double now);
    void radio_line(const proto::RadioLine& line);
    void sprayed(const proto::Sprayed& sprayed, double now);
    void weapon_slot(const proto::SlotChange& change);
    void special_points(const proto::SpecialPoints& earned, double now);
    void horror_item_used(const proto::HorrorItemUsed& used, double now);
    void cannon_shot(const proto::CannonShot& shot, double now);

    void take_score_row(const proto::ScoreRow& row);
    bool woman_voice(const WorldSoldier* soldier) const;

    WorldState& world_;
    WorldHooks& hooks_;
    const Settings& settings_;
    const eng::CollisionWorld* const& collision_;
};

}  // namespace brn
