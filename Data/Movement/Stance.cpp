/*
 * Turns a stance into the size of the box and the height of the eye, measured from the feet. Flags
 * give whole stances, while a MoveState gives eased amounts for the eye; both go through the same
 * helpers.
 */
#include "Data/Movement/Stance.h"

#include <algorithm>

namespace brn {
namespace {

bool is_crouched(uint16_t flags) {
    return (flags & StanceFlags::crouched) != 0;
}

bool is_tucked(uint16_t flags) {
    // Tucking is worked out from two flags: crouched and off the ground.
    return is_crouched(flags) && (flags & StanceFlags::on_ground) == 0;
}

float hull_height(const MoveParams& params, bool crouched, bool tucked) {
    if (!crouched) return params.stand_height;
    return tucked ? params.tuck_height : params.crouch_height;
}

float eye_above_feet(const MoveParams& params, float crouch_amount, float tuck_amount) {
    // Tucking raises the feet by this same height difference, so subtracting it holds the eye
    // still. With crouch_eye 110, crouch_height 120 and tuck_height 90, a full tuck gives 80.
    return params.stand_eye + (params.crouch_eye - params.stand_eye) * std::clamp(crouch_amount, 0.0f, 1.0f) -
           (params.crouch_height - params.tuck_height) * std::clamp(tuck_amount, 0.0f, 1.0f);
}

}  // namespace

float stance_height(const MoveParams& params, uint16_t flags) {
    return hull_height(params, is_crouched(flags), is_tucked(flags));
}

float eye_height(const MoveParams& params, uint16_t flags) {
    return eye_above_feet(params, is_crouched(flags), is_tucked(flags));
}

eng::Vec3 eye_position(const MoveParams& params, const MoveState& state) {
    return state.position + eng::Vec3{0, eye_above_feet(params, state.crouch_amount, state.tuck_amount), 0};
}

eng::Vec3 hull_half_extents(const MoveParams& params, bool crouched, bool tucked) {
    return {params.radius, hull_height(params, crouched, tucked) / 2, params.radius};
}

eng::Vec3 hull_centre(const MoveParams& params, const eng::Vec3& feet, bool crouched, bool tucked) {
    return feet + eng::Vec3{0, hull_height(params, crouched, tucked) / 2, 0};
}

}  // namespace brn
