/*
 * Works out muzzle and case port positions from the carried weapon models, then moves new tracers
 * to start there. place_soldier_guns stamps each muzzle with the time it was placed, and
 * place_tracers trusts a soldier's muzzle only while that stamp is under 0.25 seconds old.
 * Soldiers should therefore be placed before tracers within a frame. For own tracers the distance
 * between drawn barrel and tracer start is also measured, which barrel_gap_px reports.
 */
#include "Game/World/GunPoints.h"

#include <array>
#include <cmath>
#include <optional>

#include "Engine/Math/Angles.h"
#include "Engine/Platform/Window.h"
#include "Game/Render/Camera.h"
#include "Game/Settings/Settings.h"
#include "Game/World/CarriedWeapons.h"
#include "Game/World/MatchLoader.h"
#include "Game/World/ViewModel.h"
#include "Game/World/WorldState.h"

namespace brn {
namespace {

// The picture's size before the first frame has given it.
constexpr float unknown_picture_width = 1280;
constexpr float unknown_picture_height = 720;

}  // namespace

void GunPoints::place_soldier_guns(double now) {
    for (auto& [id, soldier] : world_.soldiers) {
        // Cleared before the early exits, so a dead, hidden or unarmed soldier keeps no old case
        // port. The muzzle is not cleared; its time stamp ages instead.
        soldier.has_eject_point = false;
        if (!soldier.alive || soldier.hidden || soldier.bones.empty()) continue;
        const PreparedCarried* weapon = models_.carried.carried_model(soldier.weapon);
        if (!weapon) continue;
        const std::optional<eng::Mat4> place = weapon_in_hand_matrix(soldier, *weapon);
        if (!place) continue;
        if (weapon->flame) {
            // Matrices here act on row vectors: the flame's place on the weapon comes first, then
            // the weapon's place in the world, and row 3 of the product is the position.
            soldier.muzzle = (*weapon->flame * *place).row(3);
            const eng::Vec3 along = soldier.muzzle - place->row(3);
            const float length = eng::length(along);
            // The direction runs from the weapon's origin to its flame. When the two coincide it
            // stays zero, which avoids dividing by zero.
            soldier.muzzle_dir = length < 1e-8f ? eng::Vec3{} : along / length;
            soldier.muzzle_time = now;
        }
        if (weapon->cartridge) {
            soldier.has_eject_point = true;
            soldier.eject_point = (*weapon->cartridge * *place).row(3);
        }
    }
}

void GunPoints::place_tracers(double now, float aspect) {
    for (Tracer& tracer : world_.effects.tracers) {
        // An own tracer waits with muzzle_pending set until a frame can place it. The flag is
        // cleared whichever branch runs, so the start is set once and does not follow the gun
        // afterwards.
        if (tracer.muzzle_pending) {
            const WorldSoldier* self = world_.find(world_.own_id);
            if (world_.third_person && self && now - self->muzzle_time < 0.25) {
                tracer.from = self->muzzle;
                // Both points are the same and go through the same matrix, so this gives 0, or -1
                // when the muzzle is behind the eye.
                barrel_gap_px_ = picture_gap(world_.camera.view_proj, self->muzzle, tracer.from);
            } else if (view_.muzzle_valid) {
                tracer.from = view_.apparent_muzzle;
                // The gun is drawn through a lens of its own: its flame point is seen where that lens puts it.
                const eng::Mat4 lens =
                    world_.camera.view *
                    perspective(std::tan(eng::radians(settings_.viewmodel_fov) / 2), aspect, 1, 1000);
                barrel_gap_px_ = picture_gap(lens, view_.muzzle, tracer.from);
            } else {
                // No gun was drawn, so the tracer keeps the start it already had.
                barrel_gap_px_ = -1;
            }
            tracer.muzzle_pending = 0;
        }
        // A nonzero soldier marks a tracer still to be moved to that soldier's gun. Setting it to
        // 0 below means each such tracer is counted once, as placed or as unplaced.
        if (tracer.soldier != 0) {
            const WorldSoldier* shooter = world_.find(tracer.soldier);
            if (shooter && now - shooter->muzzle_time < 0.25) {
                tracer.from = shooter->muzzle;
                world_.effects.tracers_from_muzzle += 1;
            } else {
                world_.effects.tracers_unplaced += 1;
            }
            tracer.soldier = 0;
        }
    }
}

// How far apart, in pixels of the picture, a point seen through `lens` and a point of the world show; -1 when
// either is behind the eye.
float GunPoints::picture_gap(const eng::Mat4& lens, const eng::Vec3& seen, const eng::Vec3& point) const {
    const auto on_picture = [](const eng::Mat4& matrix, const eng::Vec3& p) -> std::optional<std::array<float, 2>> {
        const float x = p.x * matrix.at(0, 0) + p.y * matrix.at(1, 0) + p.z * matrix.at(2, 0) + matrix.at(3, 0);
        const float y = p.x * matrix.at(0, 1) + p.y * matrix.at(1, 1) + p.z * matrix.at(2, 1) + matrix.at(3, 1);
        const float w = p.x * matrix.at(0, 3) + p.y * matrix.at(1, 3) + p.z * matrix.at(2, 3) + matrix.at(3, 3);
        // Rejects points behind the eye or almost level with it, where dividing by w would flip or
        // blow up the result.
        if (w <= 0.01f) return std::nullopt;
        return std::array<float, 2>{x / w, y / w};
    };
    const auto a = on_picture(lens, seen);
    const auto b = on_picture(world_.camera.view_proj, point);
    if (!a || !b) return -1;
    const eng::PixelSize& size = picture_size_;
    const float width = size.width > 0 ? static_cast<float>(size.width) : unknown_picture_width;
    const float height = size.height > 0 ? static_cast<float>(size.height) : unknown_picture_height;
    // Picture coordinates run from -1 to 1, two units across, hence the halving. A difference of
    // 0.1 across a picture 1280 wide is 64 pixels.
    return std::hypot(((*a)[0] - (*b)[0]) * width / 2, ((*a)[1] - (*b)[1]) * height / 2);
}

}  // namespace brn
