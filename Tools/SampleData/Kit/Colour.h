// Colours as an artist thinks of them: sRGB shares in 0..1, with alpha not premultiplied.
#pragma once

#include <algorithm>
#include <cstdint>

namespace sample {

struct Colour {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Colour with_alpha(float alpha) const { return {r, g, b, alpha}; }

    // Darker below 1 and brighter above; alpha stays.
    constexpr Colour shaded(float factor) const { return {r * factor, g * factor, b * factor, a}; }
};

// From 0xRRGGBB.
constexpr Colour rgb(uint32_t code, float alpha = 1) {
    const auto share = [code](int shift) { return static_cast<float>((code >> shift) & 0xFF) / 255.0f; };
    return {share(16), share(8), share(0), alpha};
}

constexpr Colour grey(float level, float alpha = 1) {
    return {level, level, level, alpha};
}

constexpr Colour black = grey(0);
constexpr Colour white = grey(1);
constexpr Colour clear = grey(0, 0);

constexpr float mix(float from, float to, float share) {
    return from + (to - from) * share;
}

constexpr Colour mix(Colour from, Colour to, float share) {
    return {mix(from.r, to.r, share), mix(from.g, to.g, share), mix(from.b, to.b, share), mix(from.a, to.a, share)};
}

// 0 at `from`, 1 at `to`, and an S between them; `to` may be the smaller.
constexpr float smoothstep(float from, float to, float value) {
    const float share = std::clamp((value - from) / (to - from), 0.0f, 1.0f);
    return share * share * (3 - 2 * share);
}

}  // namespace sample
