// The constant buffers of Shaders/World.hlsl, which says what each component means.
#pragma once

#include <array>

#include "Engine/Math/Mat4.h"
#include "Game/Render/Float4.h"

namespace brn {

// Lays out in memory what the shader reads as constant buffers, so the order and size of the
// fields must match it. The pipeline copies these structs to the card whole.
struct FrameConstants {
    eng::Mat4 view_proj;
    Float4 camera_pos;
    Float4 sun_dir;
    Float4 sun_colour;
    Float4 ambient;
    Float4 fog_colour;
    Float4 params;
    Float4 grade_sun;
    Float4 grade_shade;
    Float4 grade_fill;
    Float4 grade_misc;
    Float4 sky_zenith;
    Float4 sky_horizon;
    Float4 sky_extra;
    Float4 moon_dir;
    float cloud_cover = 0;
    float water = 0;
    float has_sky_top = 0;
    float unused = 0;
    eng::Mat4 sun_view_proj;
    Float4 shadow;
};
// 64 + 14 * 16 + 16 + 64 + 16 bytes. This catches a changed size, but not two swapped fields.
static_assert(sizeof(FrameConstants) == 384);

// No alpha lies below -1, so no pixel is dropped.
constexpr float no_alpha_test = -1;

struct ObjectConstants {
    eng::Mat4 world;
    Float4 tint = no_tint;
    float lightmapped = 0;
    float alpha_threshold = no_alpha_test;
    float unlit = 0;
    float skinned_or_water = 0;
    float rim = 0;
    float flash = 0;
    float shine = 0;
    float roughness = 0;
};
static_assert(sizeof(ObjectConstants) == 112);

// upload_bones ignores bones beyond this number.
constexpr size_t max_bones = 128;
using BoneConstants = std::array<eng::Mat4, max_bones>;

}  // namespace brn
