// Keeps the voices and sums them block by block.
#include "Engine/Audio/Mixer.h"

#include <utility>

#include "Engine/Audio/SoundFile.h"
#include "Engine/Audio/Voice.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Log.h"

namespace eng::audio {
namespace {

// Holds the playing voices and adds them into stereo blocks on request, from the output device's
// thread or from update(). A block takes its bus ramps first, then the voices, then the master
// gain, limiter, meters and recording. One mutex guards voices, gains, meters and recording, so a
// change made by a caller lands between blocks, not inside one. Voices are addressed by id,
// because the list moves them as others end.
constexpr float limiter_knee = 0.8f;

// Leaves everything up to the knee alone and bends the rest toward full scale, which it never reaches.
float soft_limit(float sample) {
    constexpr float headroom = 1 - limiter_knee;
    // Counts the excess in units of the headroom. A sample of 1.0 has an excess of 1 and comes out
    // as 0.8 + 0.2 * 1/2 = 0.9; 1.8 has 5 and gives about 0.967.
    const float over = (std::abs(sample) - limiter_knee) / headroom;
    return over > 0 ? std::copysign(limiter_knee + headroom * over / (over + 1), sample) : sample;
}

// Call it with the lock held, and drop the pointer before releasing it: adding or erasing voices
// can move them. A const list gives a const voice.
template <class Voices>
auto* find_voice(Voices& voices, VoiceId id) {
    const auto found = std::ranges::find(voices, id, &Voice::id);
    return found == voices.end() ? nullptr : &*found;
}

}  // namespace

VoiceId voice_id_after(VoiceId id) {
    // Unsigned arithmetic makes the wrap well defined: the largest positive id is followed by the
    // most negative one, and -1 plus one gives 0, which is raised to 1.
    return static_cast<VoiceId>(std::max(static_cast<uint32_t>(id) + 1, 1u));
}

Mixer::Mixer() = default;

Mixer::~Mixer() {
    // The device goes first, because its thread calls mix() on this object. After that the
    // recording can no longer grow.
    device_.reset();
    stop_capture();
}

bool Mixer::open() {
    if (!device_) device_ = open_device([this](std::span<float> block) { mix(block); });
    return has_device();
}

void Mixer::update(double seconds) {
    if (device_) return;
    std::array<float, 2 * block_frames> unheard;
    // fmax turns a negative or NaN time into 0.
    pump_owed_ += std::fmax(seconds, 0.0) * output_rate;
    while (pump_owed_ >= 1) {
        const auto frames = static_cast<size_t>(std::min(pump_owed_, double{block_frames}));
        mix(std::span(unheard).first(2 * frames));
        // The fraction of a frame stays owed: 480.48 frames mix 480 and carry 0.48 into the next
        // call, so the pace holds over time.
        pump_owed_ -= static_cast<double>(frames);
    }
}

VoiceId Mixer::play(std::shared_ptr<const Pcm> pcm, const PlayParams& params) {
    if (!pcm || pcm->frames() == 0 || pcm->sample_rate < 1) return 0;
    return add(Voice(std::move(pcm), params));
}

VoiceId Mixer::play_stream(std::shared_ptr<StreamSource> source, const PlayParams& params) {
    return source ? add(Voice(std::move(source), params)) : 0;
}

VoiceId Mixer::add(Voice voice) {
    // mix() indexes the bus ramps by this number without a check, so a bad bus must be turned away
    // here.
    if (voice.bus() >= bus_count) return 0;
    std::lock_guard guard(lock_);
    voice.id = next_id_;
    next_id_ = voice_id_after(next_id_);
    voices_.push_back(std::move(voice));
    return voices_.back().id;
}

bool Mixer::is_playing(VoiceId id) const {
    std::lock_guard guard(lock_);
    const Voice* voice = find_voice(voices_, id);
    return voice && !voice->stopping();
}

void Mixer::stop(VoiceId id, float fade_seconds) {
    std::lock_guard guard(lock_);
    if (Voice* voice = find_voice(voices_, id)) voice->stop(fade_seconds);
}

void Mixer::stop_bus(uint8_t bus, float fade_seconds) {
    std::lock_guard guard(lock_);
    for (Voice& voice : voices_) {
        if (voice.bus() == bus) voice.stop(fade_seconds);
    }
}

void Mixer::set_gain(VoiceId id, float gain, float fade_seconds) {
    std::lock_guard guard(lock_);
    if (Voice* voice = find_voice(voices_, id)) voice->set_gain(gain, fade_seconds);
}

void Mixer::set_bus_gain(uint8_t bus, float gain, float fade_seconds) {
    std::lock_guard guard(lock_);
    if (bus < bus_count) buses_[bus].fade_to(gain, fade_seconds);
}

void Mixer::set_master_gain(float gain) {
    std::lock_guard guard(lock_);
    master_gain_ = std::fmax(gain, 0.0f);
}

int Mixer::voice_count() const {
    std::lock_guard guard(lock_);
    return static_cast<int>(voices_.size());
}

bool Mixer::start_capture(const std::filesystem::path& path) {
    std::lock_guard guard(lock_);
    // Starting again during a recording discards what was gathered so far and takes the new path.
    capture_.clear();
    capture_path_ = path;
    capturing_ = true;
    return true;
}

void Mixer::stop_capture() {
    std::unique_lock guard(lock_);
    // Clearing the flag under the lock means that of two concurrent calls one writes the file and
    // the other returns.
    if (!std::exchange(capturing_, false)) return;
    const std::vector<int16_t> samples = std::exchange(capture_, {});
    const std::filesystem::path path = capture_path_;
    guard.unlock();  // mixing goes on while the file is written

    if (write_wav(path, samples, output_rate)) {
        const double seconds = static_cast<double>(samples.size()) / 2 / output_rate;
        log_print(LogLevel::info, "Audio: wrote %s (%.1f s)", path_to_utf8(path).c_str(), seconds);
    } else {
        log_print(LogLevel::warn, "Audio: could not write %s", path_to_utf8(path).c_str());
    }
}

void Mixer::take_levels(float& peak, float& rms) {
    std::lock_guard guard(lock_);
    // Reading also resets, so two callers would split the measurements between them. With no
    // frames mixed since the last call, the RMS is 0 and the division is avoided.
    const auto samples = static_cast<double>(2 * std::exchange(measured_frames_, 0));
    const double sum_squares = std::exchange(sum_squares_, 0);
    peak = std::exchange(peak_, 0.0f);
    rms = samples > 0 ? static_cast<float>(std::sqrt(sum_squares / samples)) : 0;
}

void Mixer::mix(std::span<float> block) {
    std::ranges::fill(block, 0.0f);
    const auto frames = static_cast<float>(block.size() / 2);
    std::lock_guard guard(lock_);

    std::array<BusRamp, bus_count> ramps;
    for (size_t bus = 0; bus < bus_count; ++bus) {
        const float start = buses_[bus].gain;
        buses_[bus].advance(frames);
        // The bus advances by a whole block, and the ramp spreads that change over its frames.
        // Fading from 1 to 0 over 960 frames, the first 480 go from 1 to 0.5 by -1/960 a frame. A
        // fade that would end inside a block is stretched to the block's end.
        ramps[bus] = {start, (buses_[bus].gain - start) / frames};
    }
    for (Voice& voice : voices_) {
        // The voices take turns with the one scratch buffer, so its contents do not last beyond a
        // voice's call.
        voice.mix(block, ramps[voice.bus()], stream_scratch_);
    }
    // Comes after the mixing, so a voice that ends in this block has still been heard in it.
    std::erase_if(voices_, [](const Voice& voice) { return voice.ended(); });
    finish_block(block);
}

void Mixer::finish_block(std::span<float> block) {
    for (float& sample : block) {
        // Meters and recording use the limited sample, the same one the device gets. For finite
        // input the limiter keeps it within -1..1, so the conversion below fits in 16 bits.
        sample = soft_limit(sample * master_gain_);
        peak_ = std::max(peak_, std::abs(sample));
        sum_squares_ += double{sample} * sample;
        if (capturing_) capture_.push_back(static_cast<int16_t>(std::lround(sample * INT16_MAX)));
    }
    measured_frames_ += block.size() / 2;
}

}  // namespace eng::audio
