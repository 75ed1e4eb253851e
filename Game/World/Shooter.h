// The own soldier's shots: the round spent, the pellets spread and traced against the map and the other soldiers as
// they are drawn, the marks, blood and tracers, the recoil, and the claims that the server checks.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Common/Protocol/MatchActions.h"
#include "Data/Movement/HitZone.h"
#include "Engine/Math/Vec3.h"

namespace eng {
class CollisionWorld;
}

namespace qv {
struct Model;
}

namespace brn {

class WorldHooks;
struct MoveParams;
struct WeaponDef;
struct WorldSoldier;
struct WorldState;

// How far a pellet left the view (without the kick) and the aim (with it), in degrees; for the test run.
struct ShotDeviation {
    float from_view = 0;
    float from_aim = 0;
};
constexpr size_t max_shot_log = 4096;

struct SoldierPick {
    uint32_t soldier = 0;
    HitZone zone = HitZone::none;
    float distance = 0;
};

// Each triangle's zone, by the bone that weighs most on its first corner.
std::vector<HitZone> triangle_zones(const qv::Model& model);
// The nearest triangle of his posed body (`points`, as soldier_points gives them) that the ray meets from either
// side, before `best` lengths of the direction.
std::optional<SoldierPick> ray_hits_mesh(const WorldSoldier& soldier, const std::vector<eng::Vec3>& points,
                                         const std::vector<HitZone>& zones, const eng::Vec3& origin,
                                         const eng::Vec3& direction, float best);

// The old hit shapes: head, body and legs as three boxes that do not turn, for a soldier `height` tall.
std::optional<SoldierPick> ray_hits_boxes(const WorldSoldier& soldier, const eng::Vec3& origin,
                                          const eng::Vec3& direction, float height);

// A point in his frame as drawn: `side` cm across his facing, `up` cm above his feet, `forward` cm along his facing.
eng::Vec3 point_beside(const WorldSoldier& soldier, float side, float up, float forward);
// The point of him that the hit test aims at: as point_beside, at the `up` share of his stance's height.
eng::Vec3 test_aim_point(const WorldSoldier& soldier, const MoveParams& move, float side, float up, float forward);

class ViewModel;

class Shooter {
public:
    Shooter(WorldState& world, WorldHooks& hooks, const eng::CollisionWorld* const& collision)
        : world_(world), hooks_(hooks), collision_(collision) {}

    std::vector<ShotDeviation> shot_log;  // at most max_shot_log, until cleared
    std::string shot_text;                // on the latest shot's first pellet
    const ViewModel* view = nullptr;      // the gun in hand, whose cases fly in first person
    uint32_t swing_count = 0;             // melee swings of a weapon with a gun in hand, to alternate its motions
    uint32_t shots_fired = 0;             // calls of fire

    // One shot of the weapon in hand; returns the record that was sent.
    proto::Shoot fire(const WeaponDef& weapon, float spread, double now);
    // The nearest enemy along the ray, within `max_distance`.
    std::optional<SoldierPick> pick_soldier(const eng::Vec3& origin, const eng::Vec3& direction,
                                            float max_distance) const;
    // The zone of each of the model's triangles, worked out on the first shot that reaches him and kept.
    const std::vector<HitZone>& zones_of(const qv::Model& model) const;

private:
    float random_fraction();
    std::string shot_clip(const WeaponDef& weapon);
    void recoil(const WeaponDef& weapon, double now);
    void count_shot(proto::Shoot& shoot);
    void throw_case(const WeaponDef& weapon, const eng::Vec3& d, const eng::Vec3& r, double now);

    WorldState& world_;
    WorldHooks& hooks_;
    const eng::CollisionWorld* const& collision_;
    // The models live as long as the match, and so do their zones.
    mutable std::unordered_map<const qv::Model*, std::vector<HitZone>> zones_;
};

}  // namespace brn
