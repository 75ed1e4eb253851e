// Sound files to samples and back: RIFF WAVE (integer, float, IMA ADPCM) and MP3. Any thread may call these.
// After a failure `out` is meaningless and `error`, when given, says why.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "Engine/Audio/Pcm.h"

namespace eng::audio {

// Goes by the content, never by a name.
bool decode_sound(std::span<const uint8_t> file, Pcm& out, std::string* error = nullptr);
bool decode_wav(std::span<const uint8_t> file, Pcm& out, std::string* error = nullptr);
bool decode_mp3(std::span<const uint8_t> file, Pcm& out, std::string* error = nullptr);

// A 16-bit WAV file.
std::vector<uint8_t> encode_wav(std::span<const int16_t> samples, int channels, int sample_rate);
bool write_wav(const std::filesystem::path& path, std::span<const int16_t> stereo_samples, int sample_rate);

}  // namespace eng::audio
