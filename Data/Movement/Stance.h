// How tall a soldier is, and where his box and his eye are, standing, crouched and tucked.
#pragma once

#include <concepts>

#include "Data/Movement/MoveParams.h"
#include "Data/Movement/MoveState.h"

namespace brn {

// `flags` are a snapshot's: see StanceFlags.
float stance_height(const MoveParams& params, uint16_t flags);
float eye_height(const MoveParams& params, uint16_t flags);
// A crouch amount would silently turn into flags.
template <std::floating_point Amount>
float eye_height(const MoveParams& params, Amount) = delete;

// Follows the eased amounts, so it glides between stances.
eng::Vec3 eye_position(const MoveParams& params, const MoveState& state);

// The box is axis-aligned: it does not turn with him.
eng::Vec3 hull_half_extents(const MoveParams& params, bool crouched, bool tucked);
eng::Vec3 hull_centre(const MoveParams& params, const eng::Vec3& feet, bool crouched, bool tucked);

}  // namespace brn
