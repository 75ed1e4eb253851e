// The settings that are one of a few named choices, with their words in the file and their labels in the options.
#pragma once

#include <array>
#include <span>

namespace brn {

// In the options' order, which is not that of eng::DeviceKind.
enum class Renderer { automatic, direct3d12, direct3d11, opengl };
constexpr int renderer_count = 4;
const char* renderer_key(Renderer renderer);    // "dx12"
const char* renderer_label(Renderer renderer);  // "DirectX 12"

// What becomes of a picture of another shape than the screen.
enum class Scaling { stretch, bars };

// Soldiers' shadows: none, a soft shade under the feet, or also cast from the map's sun.
enum class Shadows { off, feet, sun };
constexpr int shadows_count = 3;
const char* shadows_name(Shadows shadows);

enum class VoiceMode { push_to_talk, activation, open_microphone };
constexpr int voice_mode_count = 3;

enum class RadioVoice { english, german, korean, spanish };
constexpr int radio_voice_count = 4;
const char* radio_voice_key(RadioVoice voice);       // "english"
const char* radio_voice_language(RadioVoice voice);  // "eng", as in the radio sounds' file names
const char* radio_voice_label(RadioVoice voice);     // "English"

struct AspectChoice {
    const char* key;
    const char* label;
    int width;  // 0 and 0 for "Any"
    int height;
};
constexpr int aspect_count = 6;
constexpr int any_aspect = 0;
const AspectChoice& aspect_choice(int index);  // the index is clamped
int aspect_of(int width, int height);          // any_aspect for a size of none of the shapes

inline constexpr std::array antialiasing_levels{1, 2, 4, 8};
inline constexpr std::array texture_filter_levels{1, 2, 4, 8, 16};

// The allowed value that is closest; of two, the earlier.
int nearest_of(int value, std::span<const int> allowed);

}  // namespace brn
