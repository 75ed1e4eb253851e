/*
 * Answers what the rules keep asking of a match, such as who a soldier is by id, and makes the
 * small changes they share. The const lookups do the work, and their mutable twins cast the result
 * back. Ages and phases are measured against `now`, so it must be set before these are called.
 */
#include "Server/Match/MatchState.h"

#include <algorithm>
#include <utility>

#include "Data/Movement/Stance.h"
#include "Server/Maps/ServerMap.h"

namespace brns {

// The base takes over the setup first, so `settings` and the seeds are read here from the members
// and not from the emptied parameter.
MatchState::MatchState(MatchSetup setup)
    : MatchSetup(std::move(setup)), mode_info(brn::mode_info(settings.mode)), rng(seed), secret_rng(secret_seed) {}

brn::MissionKind MatchState::mission() const {
    return server_map ? server_map->caps.mission : brn::MissionKind::none;
}

void MatchState::enter(MatchPhase phase) {
    state = phase;
    state_since = now;
}

const Soldier* MatchState::find_soldier(uint32_t id) const {
    if (soldier_index.size() != soldiers.size()) {
        soldier_index.clear();
        for (const auto& [key, soldier] : soldiers)
            soldier_index.emplace_back(key, const_cast<Soldier*>(&soldier));
    }
    // The search gives the first id not below the one sought: with ids 3 and 7, looking for 5
    // lands on 7 and is refused.
    const auto found = std::ranges::lower_bound(soldier_index, id, {}, &std::pair<uint32_t, Soldier*>::first);
    return found == soldier_index.end() || found->first != id || found->second->left ? nullptr : found->second;
}

Soldier* MatchState::find_soldier(uint32_t id) {
    return const_cast<Soldier*>(std::as_const(*this).find_soldier(id));
}

bool MatchState::just_spawned(const Soldier& soldier) const {
    constexpr double settle_seconds = 1;
    return now - soldier.spawned_at < settle_seconds;
}

eng::Vec3 MatchState::eye_of(const Soldier& soldier) const {
    return soldier.position + eng::Vec3{0, brn::eye_height(move, soldier.move_flags), 0};
}

void MatchState::add_score(brn::Side side, int points) {
    if (is_team(side)) add_to(side == brn::Side::red ? red_score : blue_score, points);
}

const MatchObject* MatchState::first_object(ObjectKind kind) const {
    const auto found = std::ranges::find(objects, kind, &MatchObject::kind);
    return found == objects.end() ? nullptr : &*found;
}

MatchObject* MatchState::first_object(ObjectKind kind) {
    return const_cast<MatchObject*>(std::as_const(*this).first_object(kind));
}

void MatchState::add_limited(const MatchObject& object, size_t most) {
    objects.push_back(object);
    objects_changed = true;
    // The newcomer is already counted. With `most` at 3 and three present, the count is 4 and the
    // frontmost goes. Pointers into the list do not survive this call.
    if (std::cmp_greater(std::ranges::count(objects, object.kind, &MatchObject::kind), most)) {
        objects.erase(std::ranges::find(objects, object.kind, &MatchObject::kind));
    }
}

float MatchState::random_unit() {
    // The 24 bits that remain fit a float exactly, so the largest result is 16777215/16777216 and
    // rounding cannot reach 1.
    return static_cast<float>(secret_rng() >> 8) * 0x1p-24f;
}

}  // namespace brns
