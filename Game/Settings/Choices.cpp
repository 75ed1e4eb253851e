// The words and labels of the named choices.
#include "Game/Settings/Choices.h"

#include <cmath>
#include <cstdint>

#include "Game/Settings/Tables.h"

namespace brn {
namespace {

// Turns the named choices into their file words and labels, and matches sizes and numbers to the
// choices on offer. Each table is indexed by its enum's value, so its rows must keep the enum's
// order. The lookups bring a bad index back into the table, so a caller gets a valid row for
// whatever value it casts.
struct RendererNames {
    const char* key;
    const char* label;
};

constexpr RendererNames renderers[renderer_count] = {
    {"auto", "Automatic"},
    {"dx12", "DirectX 12"},
    {"dx11", "DirectX 11"},
    {"opengl", "OpenGL"},
};

const RendererNames& names_of(Renderer renderer) {
    // The cast may give a number outside the enum; such a value reads as row 0, "Automatic".
    const int index = static_cast<int>(renderer);
    return renderers[index >= 0 && index < renderer_count ? index : 0];
}

struct RadioVoiceNames {
    const char* key;
    const char* language;
    const char* label;
};

constexpr RadioVoiceNames radio_voices[radio_voice_count] = {
    {"english", "eng", "English"},
    {"german", "ger", "German"},
    {"korean", "kor", "Korean"},
    {"spanish", "spa", "Spanish"},
};

constexpr AspectChoice aspects[aspect_count] = {
    {"auto", "Any", 0, 0},      {"4:3", "4:3", 4, 3},    {"5:4", "5:4", 5, 4},
    {"16:10", "16:10", 16, 10}, {"16:9", "16:9", 16, 9}, {"21:9", "21:9", 21, 9},
};

// Narrow enough to keep 5:4 (1.25) and 4:3 (1.333) apart, yet 1366 by 768 (1.779) still counts as
// 16:9 (1.778).
constexpr float aspect_tolerance = 0.02f;
constexpr float ultrawide_tolerance = 0.09f;  // screens sold as 21:9 run from 2.33 to 2.40

}  // namespace

const char* renderer_key(Renderer renderer) {
    return names_of(renderer).key;
}

const char* renderer_label(Renderer renderer) {
    return names_of(renderer).label;
}

const char* shadows_name(Shadows shadows) {
    if (shadows == Shadows::off) return "off";
    return shadows == Shadows::feet ? "feet" : "sun";
}

const char* radio_voice_key(RadioVoice voice) {
    return clamped_row(radio_voices, voice).key;
}

const char* radio_voice_language(RadioVoice voice) {
    return clamped_row(radio_voices, voice).language;
}

const char* radio_voice_label(RadioVoice voice) {
    return clamped_row(radio_voices, voice).label;
}

const AspectChoice& aspect_choice(int index) {
    return clamped_row(aspects, index);
}

int aspect_of(int width, int height) {
    if (width <= 0 || height <= 0) return any_aspect;
    const auto ratio = [](int across, int down) { return static_cast<float>(across) / static_cast<float>(down); };
    // Starts after "Any", whose 0 by 0 has no ratio.
    for (int index = any_aspect + 1; index < aspect_count; ++index) {
        // The wide tolerance goes to the last row, so 21:9 must stay last. 2560 by 1080 is 2.370,
        // which is 0.037 from 2.333: too far for the usual tolerance, but within this one.
        const float tolerance = index == aspect_count - 1 ? ultrawide_tolerance : aspect_tolerance;
        const AspectChoice& shape = aspects[index];
        if (std::abs(ratio(width, height) - ratio(shape.width, shape.height)) < tolerance) return index;
    }
    return any_aspect;
}

int nearest_of(int value, std::span<const int> allowed) {
    if (allowed.empty()) return value;
    // The difference is taken in 64 bits so that extreme values cannot overflow. For 3 among 1, 2,
    // 4 and 8, both 2 and 4 are one away and the earlier, 2, is returned.
    return std::ranges::min(allowed, {}, [value](int candidate) { return std::abs(int64_t{candidate} - value); });
}

}  // namespace brn
