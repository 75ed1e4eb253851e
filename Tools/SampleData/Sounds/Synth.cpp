/*
 * Layers float takes into one sum, which may pass 1 on the way, since only the last step scales it
 * and packs it into 16-bit mono WAV bytes.
 */
#include "Tools/SampleData/Sounds/Synth.h"

#include "Engine/Audio/SoundFile.h"

namespace sample::synth {
namespace {

constexpr float fade_out_seconds = 0.006f;

}  // namespace

void mix(Take& into, const Take& part, float at_seconds, float gain) {
    // Must not be negative; 0.5 s gives sample 11025.
    const auto start = static_cast<size_t>(at_seconds * rate);
    if (into.size() < start + part.size()) into.resize(start + part.size());
    for (size_t i = 0; i < part.size(); ++i) {
        into[start + i] += part[i] * gain;
    }
}

uint32_t seed_of(std::string_view name) {
    uint32_t seed = 2166136261u;
    for (const char letter : name) {
        // FNV-1a; the cast keeps a negative char from sign-extending into the upper bits.
        seed = (seed ^ static_cast<uint8_t>(letter)) * 16777619u;
    }
    return seed;
}

Bytes wav(Take take, float peak) {
    float loudest = 0;
    for (const float sample : take) {
        loudest = std::max(loudest, std::fabs(sample));
    }
    // A silent or empty take gets gain 0 instead of a division by zero.
    const float gain = loudest > 0 ? peak / loudest : 0;
    const auto fade = static_cast<size_t>(fade_out_seconds * rate);
    std::vector<int16_t> samples(take.size());
    for (size_t i = 0; i < take.size(); ++i) {
        const size_t left = take.size() - i;
        // fade is 132 samples, so the last one, with left at 1, keeps 1/132 of its level.
        const float tail = left < fade ? static_cast<float>(left) / static_cast<float>(fade) : 1;
        samples[i] = static_cast<int16_t>(std::lround(std::clamp(take[i] * gain * tail, -1.0f, 1.0f) * 32767));
    }
    return eng::audio::encode_wav(samples, 1, rate);
}

}  // namespace sample::synth
