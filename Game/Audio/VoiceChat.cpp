// Decides what is sent and whose voice is played.
#include "Game/Audio/VoiceChat.h"

#include <algorithm>

#include "Engine/Audio/Samples.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Game/Audio/Buses.h"
#include "Game/Settings/Settings.h"

namespace brn {
namespace {

// The key in speakers_ for the player's own test, which keeps its decoder and stream apart from
// those of real talkers. No real peer may have this id.
constexpr uint32_t echo_peer_id = UINT32_MAX;
constexpr const char* echo_name = "You (microphone test)";

constexpr float microphone_boost = 1.5f;
constexpr float loudest_mic_volume = 2;

// Seconds.
constexpr double microphone_kept_open = 30;  // opening it takes long enough to cut off a first word
constexpr double gate_held_open = 0.4;
constexpr double talking_shown_for = 0.25;
constexpr double talker_shown_for = 0.35;
constexpr double speaker_kept_for = 3;
constexpr float speaker_fade = 0.05f;

// Goes by name without regard to case, not by peer id, so muting "Bob" also mutes "bob".
bool is_muted(const std::string& name, const Settings& settings) {
    return std::ranges::any_of(settings.voice_muted,
                               [&name](const std::string& muted) { return eng::equal_nocase(muted, name); });
}

void amplify(std::span<int16_t> samples, float gain) {
    for (int16_t& sample : samples) {
        // Clamped before the cast, since converting a float beyond the range of int16_t is
        // undefined. A sample of 20000 at gain 3 becomes 32767 instead of 60000.
        sample = static_cast<int16_t>(std::clamp<float>(sample * gain, INT16_MIN, INT16_MAX));
    }
}

}  // namespace

VoiceChat::VoiceChat(eng::audio::Mixer* mixer, proto::VoiceCodec codec, eng::audio::CaptureOpener open_microphone)
    : mixer_(mixer), microphone_(std::move(open_microphone)), encoder_(codec) {}

VoiceChat::~VoiceChat() {
    // The mixer outlives this object, so voices still playing there have to be stopped here.
    for (const auto& [peer_id, speaker] : speakers_) {
        mixer_->stop(speaker.voice, 0);
    }
}

void VoiceChat::update(double now, VoiceLink& link, const Settings& settings, bool talk_key_held, bool mic_test) {
    // Comes before the microphone's early returns, so others are heard whether or not the player
    // can talk.
    receive_relayed(now, link, settings);
    drop_silent_speakers(now);

    const bool push_to_talk = settings.voice_mode == VoiceMode::push_to_talk;
    const bool on_air = settings.voice && link.joined() && link.in_room() && (!push_to_talk || talk_key_held);
    talking_ = false;
    if (!on_air && !mic_test) return rest_microphone(now);
    if (!wake_microphone(now)) return;

    // Nothing that was said before the key went down is sent.
    if (!transmitting_ && push_to_talk && !mic_test) microphone_.clear();
    // Stays set until rest_microphone(), so the clear above happens only as the key goes down.
    // Clearing on every update would throw away speech still waiting to fill a frame.
    transmitting_ = true;
    send_captured(now, link, settings, mic_test);
    // Many updates pass without a full frame to send, so the sign stays on for a moment after the
    // last one instead of flickering.
    talking_ = now - last_sent_ < talking_shown_for;
}

void VoiceChat::set_test_tone(bool tone, bool bursts) {
    microphone_.stop();
    microphone_.test_tone = tone;
    microphone_.bursts = bursts;
}

std::vector<VoiceChat::Talker> VoiceChat::talkers(double now) const {
    std::vector<Talker> talkers;
    for (const auto& [peer_id, speaker] : speakers_) {
        if (now - speaker.last_heard < talker_shown_for) talkers.push_back(speaker.talker);
    }
    return talkers;
}

std::vector<std::string> VoiceChat::overlay_lines(double now, bool mic_test) const {
    std::vector<std::string> lines;
    if (talking_ && !mic_test) lines.emplace_back("You are talking");
    for (const Talker& talker : talkers(now)) {
        lines.push_back(talker.echo ? talker.name : talker.name + " is talking");
    }
    return lines;
}

void VoiceChat::receive_relayed(double now, VoiceLink& link, const Settings& settings) {
    for (const proto::VoiceRelay& frame : link.take_voice_frames()) {
        // An echo skips both the voice setting and the mute list, which apply to other people.
        if (frame.echo) {
            receive_frame(now, frame, echo_name);
            continue;
        }
        if (!settings.voice) continue;
        std::string name = link.member_name(frame.speaker).value_or("?");
        if (is_muted(name, settings)) {
            // Muted frames do not refresh last_heard, so someone muted in mid-sentence is dropped
            // as silent soon after.
            ++counters_.muted;
        } else {
            receive_frame(now, frame, std::move(name));
        }
    }
}

void VoiceChat::receive_frame(double now, const proto::VoiceRelay& frame, std::string name) {
    // The first frame from a talker creates his entry. Each has a decoder of his own, because
    // decoding depends on the frames that came before in the same stream.
    Speaker& speaker = speakers_[frame.echo ? echo_peer_id : frame.speaker];
    speaker.talker = {std::move(name), frame.echo};
    speaker.last_heard = now;

    const VoiceDecoder::Speech speech = speaker.decoder.decode(frame.codec, frame.sequence, frame.data);
    counters_.heard += speech.heard;
    counters_.recovered += speech.recovered;
    if (!speech.samples.empty()) feed(speaker, speech.samples);
}

void VoiceChat::feed(Speaker& speaker, std::span<const int16_t> samples) {
    counters_.peak_heard = std::max(counters_.peak_heard, eng::audio::peak_of(samples));
    // True for a new speaker, whose voice is 0, and for one whose voice has ended in the mixer.
    // Either way a fresh stream is started.
    if (!mixer_->is_playing(speaker.voice)) {
        speaker.stream = std::make_shared<VoiceStream>();
        speaker.voice = mixer_->play_stream(speaker.stream, {.bus = bus::voice});
    }
    speaker.stream->push(samples);
}

void VoiceChat::drop_silent_speakers(double now) {
    std::erase_if(speakers_, [&](const auto& entry) {
        const Speaker& speaker = entry.second;
        if (now - speaker.last_heard <= speaker_kept_for) return false;
        // The voice id is lost with the entry, so the stop has to come before the erase.
        mixer_->stop(speaker.voice, speaker_fade);
        return true;
    });
}

void VoiceChat::rest_microphone(double now) {
    transmitting_ = false;
    preroll_.reset();  // or it would open the next room's first sentence
    // The microphone stays open for a while after its last use, and what it picks up meanwhile is
    // discarded below on every update.
    if (now - last_needed_ > microphone_kept_open) microphone_.stop();
    microphone_.clear();
}

bool VoiceChat::wake_microphone(double now) {
    last_needed_ = now;
    const bool started = microphone_.start();
    const std::string& error = microphone_.error();
    // update() tries again every frame while the microphone fails, so an error is logged only when
    // its text changes.
    if (!started && error != shown_error_) eng::log_print(eng::LogLevel::error, "voice: %s", error.c_str());
    shown_error_ = error;
    return started;
}

void VoiceChat::send_captured(double now, VoiceLink& link, const Settings& settings, bool mic_test) {
    // A setting of 1 amplifies by 1.5, and the highest, 2, by 3.
    const float gain = std::clamp(settings.mic_volume, 0.0f, loudest_mic_volume) * microphone_boost;
    Frame frame;
    // Only whole frames are taken. Of 100 ms waiting, two frames of 40 ms go now and 20 ms stay
    // for a later update.
    while (microphone_.available() >= frame.size()) {
        microphone_.read(frame.data(), frame.size());
        // Done before the threshold is tested, so a higher microphone volume also opens the voice
        // gate sooner.
        amplify(frame, gain);
        if (settings.voice_mode == VoiceMode::activation && !mic_test) {
            send_if_spoken(now, link, frame, settings.voice_threshold);
        } else {
            send_frame(now, link, frame, mic_test);
        }
        // Stored after sending, so that send_if_spoken() still finds the previous frame here.
        preroll_ = frame;
    }
}

// The frame before the first loud one goes out too, since it holds the word's soft beginning.
void VoiceChat::send_if_spoken(double now, VoiceLink& link, const Frame& frame, float threshold) {
    if (eng::audio::peak_of(frame) >= threshold) {
        // While the gate is open the previous frame has already gone out, so it is sent only when
        // the gate was shut. A loud frame at 10.0 s opens it until 10.4: a quiet one at 10.3 is
        // still sent, one at 10.5 is not.
        if (open_until_ <= now && preroll_) send_frame(now, link, *preroll_, false);
        open_until_ = now + gate_held_open;
    }
    if (open_until_ > now) send_frame(now, link, frame, false);
}

void VoiceChat::send_frame(double now, VoiceLink& link, const Frame& frame, bool test) {
    proto::VoiceFrame message = encoder_.encode(frame);
    last_sent_ = now;
    ++counters_.sent;
    // Off the server a test frame goes straight to receive_frame(), still encoded, so the player
    // hears what the codec makes of his voice. On a server it is marked as an echo and sent.
    if (test && !link.joined()) {
        receive_frame(now, {echo_peer_id, true, message.sequence, message.codec, std::move(message.data)}, echo_name);
        return;
    }
    message.echo = test;
    message.team_only = link.in_team_match();
    link.send_voice(message);
}

}  // namespace brn
