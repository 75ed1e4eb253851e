// The fixed-function states of a draw: blending, rasterising, depth and sampling.
#pragma once

#include <cstdint>

namespace eng {

enum class BlendFactor : uint8_t { zero, one, src_color, src_alpha, inv_src_alpha, dst_color };
enum class BlendOp : uint8_t { add, reverse_subtract };

constexpr uint8_t write_first_target = 0x1;
constexpr uint8_t write_all_targets = 0xF;

// Blend into the first target only: what happens to the others differs between the back ends.
struct BlendDesc {
    bool enable = false;
    BlendFactor src_color = BlendFactor::one;
    BlendFactor dst_color = BlendFactor::zero;
    BlendOp color_op = BlendOp::add;
    BlendFactor src_alpha = BlendFactor::one;
    BlendFactor dst_alpha = BlendFactor::zero;
    BlendOp alpha_op = BlendOp::add;
    uint8_t write_mask = write_all_targets;  // bit i lets colour target i be written
    bool alpha_to_coverage = false;

    bool operator==(const BlendDesc&) const = default;
};

// Front faces are wound clockwise on the screen.
enum class Cull : uint8_t { none, back, front };

struct RasterDesc {
    Cull cull = Cull::back;
    bool wireframe = false;  // Direct3D only
    float slope_scaled_depth_bias = 0;
    float depth_bias_clamp = 0;  // Direct3D only

    bool operator==(const RasterDesc&) const = default;
};

// The comparison is always less-or-equal.
struct DepthDesc {
    bool test = true;
    bool write = true;

    bool operator==(const DepthDesc&) const = default;
};

enum class Filter : uint8_t { point, linear, anisotropic };
enum class Address : uint8_t { wrap, clamp, border };  // the border is opaque white

constexpr int anisotropy_limit = 16;

struct SamplerDesc {
    Filter filter = Filter::linear;
    Address address = Address::wrap;
    uint8_t max_anisotropy = 1;
    bool compare = false;  // a filtered less-or-equal comparison with a depth texture

    int anisotropy() const {
        return max_anisotropy == 0 ? 1 : max_anisotropy > anisotropy_limit ? anisotropy_limit : max_anisotropy;
    }
    bool operator==(const SamplerDesc&) const = default;
};

// A state as a device keeps it. The device owns it until its shutdown.
template <class Desc>
class StateObject {
public:
    explicit StateObject(const Desc& description) : desc(description) {}
    StateObject(const StateObject&) = delete;
    StateObject& operator=(const StateObject&) = delete;
    virtual ~StateObject() = default;

    const Desc desc;
};

using BlendState = StateObject<BlendDesc>;
using RasterState = StateObject<RasterDesc>;
using DepthState = StateObject<DepthDesc>;
using Sampler = StateObject<SamplerDesc>;

}  // namespace eng
