// Everything that is true of a match at one moment. Its members' rules read and write this; it holds none itself.
#pragma once

#include <map>
#include <memory>
#include <memory_resource>
#include <random>
#include <ranges>
#include <string>
#include <vector>

#include "Data/Movement/MoveParams.h"
#include "Server/Match/MatchObject.h"
#include "Server/Match/MatchPhase.h"
#include "Server/Match/MatchSetup.h"
#include "Server/Match/Soldier.h"

namespace brns {

struct ServerMap;

// Points of wear, by weapon code.
using Wear = std::map<std::string, int32_t>;

// An account that left while the match ran.
struct Leaver {
    brn::Side side = brn::Side::none;
    bool forfeit = false;
    Wear wear;
    HorrorItemCounts horror_items_used{};
    uint8_t force = 0;
};

// A room's worth; a bigger match takes more blocks.
constexpr size_t soldiers_in_first_block = 16;

struct MatchState : MatchSetup {
    explicit MatchState(MatchSetup setup);

    const brn::ModeInfo& mode_info;
    brn::MoveParams move;
    std::shared_ptr<const ServerMap> server_map;  // null until it is built, and on a server without map data

    double now = 0;  // of the tick or the message in hand
    uint32_t tick_count = 0;
    MatchPhase state = MatchPhase::loading;
    double state_since = 0;
    double began_at = 0;
    double last_snapshot_at = 0;
    double last_scores_at = 0;
    uint64_t started_unix = 0;

    // Every pass over the soldiers runs in the order of their ids, and several run in each tick. Nobody is ever
    // taken out of the list, so their nodes are carved one after the other from blocks of the match's own: a pass
    // then reads neighbouring memory instead of nodes strewn over the heap among everything allocated meanwhile.
    std::pmr::monotonic_buffer_resource soldier_memory{soldiers_in_first_block * (sizeof(Soldier) + 64)};
    std::pmr::map<uint32_t, Soldier> soldiers{&soldier_memory};
    // Every message a soldier sends looks him up; a walk down the tree reads a node in each of several soldiers.
    // The ids and where their soldiers are, in the tree's order, made again whenever someone has come (nobody
    // goes, and the nodes never move).
    mutable std::vector<std::pair<uint32_t, Soldier*>> soldier_index;
    std::map<uint64_t, Leaver> leavers;
    std::vector<MatchObject> objects;  // oldest first
    bool objects_changed = true;       // the players are owed a new mode state
    std::vector<uint8_t> reachable;    // the navigation nodes that can be walked to from the spawns

    uint8_t round = 0;  // from 1
    double round_began_at = 0;
    double round_ends_at = 0;
    bool first_blood = false;
    uint16_t red_score = 0;  // rounds, points or kills, by mode
    uint16_t blue_score = 0;
    bool sides_swapped = false;

    bool finished = false;  // it came to its end, and has a result
    brn::Side winner = brn::Side::none;
    uint64_t winner_account = 0;  // in a mode without teams

    std::mt19937 rng;
    std::mt19937 secret_rng;

    brn::GameMode mode() const { return settings.mode; }
    bool is_training() const { return mode() == brn::GameMode::training; }
    bool is_playing() const { return state == MatchPhase::playing; }
    // Whether its result goes to the account service.
    bool counts() const { return !no_progress && !is_training(); }
    bool is_horror() const { return mode_info.family == brn::ModeFamily::horror; }
    brn::MissionKind mission() const;
    float seconds_until(double time) const { return time > now ? static_cast<float>(time - now) : 0.0f; }
    void enter(MatchPhase phase);

    // Those who have not left, and those of them who live.
    auto present() { return std::views::values(soldiers) | std::views::filter(has_not_left); }
    auto present() const { return std::views::values(soldiers) | std::views::filter(has_not_left); }
    auto living() { return std::views::values(soldiers) | std::views::filter(&Soldier::alive); }
    auto living() const { return std::views::values(soldiers) | std::views::filter(&Soldier::alive); }

    // Null when he is unknown or has left.
    Soldier* find_soldier(uint32_t id);
    const Soldier* find_soldier(uint32_t id) const;

    // The one with the lowest id who lives and passes the test, or null.
    template <class Test>
    Soldier* first_living(Test test) {
        for (Soldier& soldier : living()) {
            if (test(soldier)) return &soldier;
        }
        return nullptr;
    }

    bool are_team_mates(const Soldier& a, const Soldier& b) const { return mode_info.team && a.side == b.side; }
    bool are_enemies(const Soldier& a, const Soldier& b) const { return a.id != b.id && !are_team_mates(a, b); }

    // A player's client places him itself, so for a moment after a spawn the server still has him where he was before.
    bool just_spawned(const Soldier& soldier) const;
    eng::Vec3 eye_of(const Soldier& soldier) const;

    // Does nothing for a side that is no team.
    void add_score(brn::Side side, int points);

    auto objects_of(ObjectKind kind) { return std::views::filter(objects, OfKind{kind}); }
    auto objects_of(ObjectKind kind) const { return std::views::filter(objects, OfKind{kind}); }
    MatchObject* first_object(ObjectKind kind);
    const MatchObject* first_object(ObjectKind kind) const;

    // Adds the object; when there are then more than `most` of its kind, the oldest goes.
    void add_limited(const MatchObject& object, size_t most);

    template <class Test>
    void remove_objects(ObjectKind kind, Test test) {
        const auto goes = [&](const MatchObject& object) { return object.kind == kind && test(object); };
        if (std::erase_if(objects, goes) > 0) objects_changed = true;
    }

    // From 0 up to, but without, `count`.
    size_t random_below(size_t count) { return rng() % count; }
    // From 0 up to, but without, 1; the clients cannot work it out from the seed that they are told.
    float random_unit();

private:
    static bool has_not_left(const Soldier& soldier) { return !soldier.left; }

    struct OfKind {
        ObjectKind kind;
        bool operator()(const MatchObject& object) const { return object.kind == kind; }
    };
};

}  // namespace brns
