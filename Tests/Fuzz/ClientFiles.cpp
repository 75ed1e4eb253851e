// The client's smaller inputs, as the game reads them: Quorvale's motion lists, sound list and lobby sprite lists,
// a talker's voice frames through his decoder into his jitter buffer, and the player's own settings.cfg and memos.cfg
// read as values, written and read again (what the first reading made of a file must come back word for word). The
// first byte picks; the rest is the file, or for voice a run of frames: a byte of codec and lateness, then the frame.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "Data/Lobby/LobbyAtlas.h"
#include "Data/Lobby/LobbyText.h"
#include "Data/Models/Motions.h"
#include "Data/Sounds/SoundList.h"
#include "Engine/Core/Files.h"
#include "Game/Audio/VoiceCodecs.h"
#include "Game/Audio/VoiceStream.h"
#include "Game/Screens/Recordings/LocalRecordings.h"
#include "Game/Settings/Settings.h"
#include "Tests/Fuzz/FuzzFolder.h"
#include "Tests/Fuzz/FuzzInput.h"

namespace {

namespace fs = std::filesystem;

enum class File : uint8_t { motion_list, sound_list, sprite_list, voice, settings, memos, count };

const fs::path& work_folder() {
    return fuzz::own_folder("client-files");
}

void read_motion_list(std::span<const uint8_t> bytes) {
    const qv::MotionSpeeds speeds = qv::parse_motion_list(bytes);
    for (const auto& [name, speed] : speeds)
        qv::motion_speed(speeds, name);
}

void read_sound_list(std::string_view text) {
    qv::SoundList list;
    std::string error;
    if (!list.parse(text, error)) return;
    for (const qv::WeaponSoundRow& row : list.weapons()) {
        list.find_weapon(row.name);
        qv::weapon_sound_key(list, row.code, row.key);
    }
    for (const char* name : {"walk", "run", "land", "hit"}) {
        list.find(name);
        list.files(name, "metal");
    }
}

// The lists are in the makers' Korean code page, as the atlas reads them.
void read_sprite_list(std::span<const uint8_t> bytes) {
    qv::LobbyAtlas atlas;
    if (!atlas.add_list("fuzz", qv::korean_to_utf8(bytes))) return;
    for (const qv::AtlasSprite& sprite : atlas.sprites())
        atlas.find_sprite(sprite.name, "fuzz");
}

// Frames of one talker: each byte says the codec and how many frames were lost before it.
void hear(fuzz::Input& input) {
    brn::VoiceDecoder decoder;
    brn::VoiceStream stream;
    uint16_t sequence = 0;
    std::vector<float> played(2 * 480);
    while (!input.empty()) {
        const uint8_t how = input.byte();
        const auto codec = static_cast<brn::proto::VoiceCodec>(how % 3);
        sequence = static_cast<uint16_t>(sequence + 1 + ((how >> 2) & 7) - (how & 0x80 ? 9 : 0));
        const brn::VoiceDecoder::Speech speech = decoder.decode(codec, sequence, input.piece(700));
        if (!speech.samples.empty()) stream.push(speech.samples);
        stream.read(played.data(), played.size() / 2);
    }
}

std::string settings_round(const std::string& text) {
    brn::Settings settings;
    const fs::path path = work_folder() / "settings.cfg";
    eng::write_text_file(path, text);
    settings.load(path);
    fs::remove(path);
    settings.save(path);
    return eng::read_text_file(path).value_or(std::string());
}

std::string memos_round(const std::string& text) {
    const fs::path folder = work_folder() / "replays";
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    fs::create_directories(folder, ignored);
    eng::write_text_file(folder / "memos.cfg", text);
    brn::RecordingsState state;
    brn::scan_local_recordings(state, folder);
    brn::save_memos(state, folder);
    return eng::read_text_file(folder / "memos.cfg").value_or(std::string());
}

// Whatever the first round wrote, a second round writes again word for word.
void same_when_read_again(const std::string& text, std::string (*round)(const std::string&)) {
    const std::string written = round(text);
    if (round(written) != written) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    fuzz::Input input(data + 1, size - 1);
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (static_cast<File>(data[0] % static_cast<uint8_t>(File::count))) {
        case File::motion_list: read_motion_list(input.rest()); break;
        case File::sound_list: read_sound_list(text); break;
        case File::sprite_list: read_sprite_list(input.rest()); break;
        case File::voice: hear(input); break;
        case File::settings: same_when_read_again(std::string(text), settings_round); break;
        case File::memos: same_when_read_again(std::string(text), memos_round); break;
        case File::count: break;
    }
    return 0;
}
