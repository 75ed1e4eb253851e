/*
 * Works out from its arguments alone what the sound player should use and what the microphone line
 * says, keeping nothing between calls. The preview starts from the settings in force and takes
 * over just the sound and voice fields, so other edits in the copy have no effect on it. The note
 * is empty, an error or the level line, tested in that order.
 */
#include "Game/Screens/Options/SoundPreview.h"

#include <algorithm>

#include "Game/Audio/VoiceChat.h"

namespace brn {
namespace {

constexpr int level_marks = 20;
constexpr float highest_gain = 2;
// The meter reads a little high, so that speech fills it.
constexpr float meter_boost = 1.5f;

}  // namespace

Settings previewed_volumes(const Settings& in_force, const Settings& copy) {
    Settings heard = in_force;
    heard.master_volume = copy.master_volume;
    heard.effects_volume = copy.effects_volume;
    heard.music_volume = copy.music_volume;
    heard.ui_volume = copy.ui_volume;
    heard.voice = copy.voice;
    heard.voice_volume = copy.voice_volume;
    heard.mic_volume = copy.mic_volume;
    heard.voice_mode = copy.voice_mode;
    heard.voice_threshold = copy.voice_threshold;
    return heard;
}

std::string microphone_level_line(float microphone_level, const Settings& copy, const char* codec) {
    const float gain = std::clamp(copy.mic_volume, 0.0f, highest_gain);
    const float level = std::clamp(microphone_level * gain * meter_boost, 0.0f, 1.0f);
    // Adding 0.5 rounds to the nearest mark: a level of 0.4 at a mic volume of 1 becomes 0.4 * 1.5
    // = 0.6, and 0.6 * 20 + 0.5 = 12.5 gives 12 marks and 8 dots.
    const int marks = std::clamp(static_cast<int>(level * level_marks + 0.5f), 0, level_marks);
    std::string line = "Level  ";
    line.append(static_cast<size_t>(marks), '|');
    line.append(static_cast<size_t>(level_marks - marks), '.');
    // The threshold is compared with the boosted and clamped level that the marks show, not with
    // the raw one.
    if (copy.voice_mode == VoiceMode::activation) line += level >= copy.voice_threshold ? "  sent" : "  quiet";
    line += "  (";
    line += codec;
    line += ")";
    return line;
}

std::string microphone_note(const VoiceChat& voice, const Settings& copy, bool mic_test) {
    if (!voice.has_microphone()) return {};
    if (!voice.shown_error().empty()) return voice.shown_error();
    if (!mic_test) return {};
    return microphone_level_line(voice.microphone().level(), copy, voice.codec_name());
}

}  // namespace brn
