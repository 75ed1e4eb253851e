// Where the guns are, as they are drawn this frame: each soldier's muzzle and case port from the weapon in his hands,
// and the start of each new tracer at the gun it left.
#pragma once

#include "Engine/Math/Mat4.h"
#include "Engine/Math/Vec3.h"

namespace eng {
struct PixelSize;
}

namespace brn {

struct MatchModels;
struct Settings;
class ViewModel;
struct WorldState;

class GunPoints {
public:
    GunPoints(WorldState& world, MatchModels& models, const ViewModel& view, const Settings& settings,
              const eng::PixelSize& picture_size)
        : world_(world), models_(models), view_(view), settings_(settings), picture_size_(picture_size) {}

    // Where each soldier's gun flames and throws its cases, for his shots that arrive.
    void place_soldier_guns(double now);
    // A tracer starts at the gun it left, as that gun is drawn. `aspect` is the picture's width over its height.
    void place_tracers(double now, float aspect);

    // How far from the drawn barrel the newest own tracer began, in pixels of the picture (0 = at the muzzle); -1
    // before any, or when no gun was drawn.
    float barrel_gap_px() const { return barrel_gap_px_; }

private:
    WorldState& world_;
    MatchModels& models_;  // weapons first seen are prepared as they are placed
    const ViewModel& view_;
    const Settings& settings_;
    const eng::PixelSize& picture_size_;
    float barrel_gap_px_ = -1;

    float picture_gap(const eng::Mat4& lens, const eng::Vec3& seen, const eng::Vec3& point) const;
};

}  // namespace brn
