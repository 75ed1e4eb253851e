// Clips from motion files, and motion lists.
#include "Data/Models/Motions.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "Data/Archives/AssetManager.h"
#include "Data/Archives/Paths.h"
#include "Data/Models/ModelBuilder.h"
#include "Data/Models/Pieces.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"

namespace qv {
namespace {

using qv1::data::AssetManager;
using qv1::data::LibraryKind;
using Key = ModelAnimation::Key;

// Turns the motion parts of a file into a clip for one skeleton, with key times divided by a speed
// that motion lists can supply. The loaders build an archive path, read the file and pass its
// parts on to make_clip. That merges the key times of all parts into one list, matches parts to
// nodes by name, samples each matched part at every merged time and only then rescales the times.
// Speeds come from lists keyed by file stem, and a motion that is not listed plays at 1.
constexpr float least_rate = 0.01f;
constexpr float still_tolerance = 1e-5f;
constexpr std::uint32_t max_listed_name_bytes = 256;

// Every moving part gets a key at every key time of the clip, so a file that is small on disk can ask for a clip of
// many gigabytes. A soldier's motion of 128 bones at 8192 key times still fits.
constexpr std::size_t max_clip_keys = std::size_t{1} << 20;

// An earlier list's speed wins.
constexpr const char* shared_motion_lists[] = {"motion/total_motion.qvm", "motion/qv_game_motion.qvm",
                                               "motion/qv_lobby_motion.qvm"};

// Parts that later match no node still add their times here. Only exactly equal times are merged,
// and sorting first brings them together for unique.
std::vector<float> all_key_times(std::span<const MotionPart> parts) {
    std::vector<float> times;
    for (const MotionPart& part : parts) {
        times.insert(times.end(), part.position_times.begin(), part.position_times.end());
        times.insert(times.end(), part.rotation_times.begin(), part.rotation_times.end());
    }
    std::ranges::sort(times);
    times.erase(std::unique(times.begin(), times.end()), times.end());
    // The result is never empty, which make_clip relies on when it divides by the size and takes
    // the last time. A part without keys so gets one sample, its base transform.
    if (times.empty()) times.push_back(0.0f);
    return times;
}

// The tolerance is absolute and applies to each component, so a quaternion and its negative count
// as different although they describe the same rotation.
bool nearly_equal(const Key& a, const Key& b) {
    const float differences[] = {a.position.x - b.position.x, a.position.y - b.position.y, a.position.z - b.position.z,
                                 a.rotation.x - b.rotation.x, a.rotation.y - b.rotation.y, a.rotation.z - b.rotation.z,
                                 a.rotation.w - b.rotation.w};
    return std::ranges::all_of(differences, [](float difference) { return std::abs(difference) <= still_tolerance; });
}

std::vector<Key> track_keys(const MotionPart& part, const std::vector<float>& times, float scale) {
    KeySweep<eng::Vec3> positions(part.position_times, part.positions);
    KeySweep<Quat> rotations(part.rotation_times, part.rotations);
    std::vector<Key> keys;
    keys.reserve(times.size());
    for (const float time : times) {
        const eng::Vec3 position = part.positions.empty() ? part.position : positions.at(time);
        const Quat rotation = part.rotations.empty() ? part.rotation : rotations.at(time);
        keys.push_back({file_position(position, scale), file_rotation(rotation)});
    }
    // Each key is compared with the first, not with its neighbour, so a slow drift is kept: steps
    // of 0.000004 pass the tolerance at the fourth key, which is 0.000012 away.
    const bool still = std::ranges::all_of(keys, [&keys](const Key& key) { return nearly_equal(key, keys.front()); });
    // A track therefore holds either a single key or one for each clip time.
    if (still) return {keys.front()};
    return keys;
}

ModelAnimation make_clip(std::span<const MotionPart> parts, const std::function<int(std::string_view)>& find_node,
                         float scale, std::string name, float rate) {
    ModelAnimation clip;
    clip.name = std::move(name);
    clip.times = all_key_times(parts);
    std::vector<std::pair<const MotionPart*, std::uint32_t>> moved;
    for (const MotionPart& part : parts) {
        if (const int node = find_node(part.name); node >= 0)
            moved.emplace_back(&part, static_cast<std::uint32_t>(node));
    }
    // Dividing avoids a product that could overflow. With 8192 times the limit is 1048576 / 8192 =
    // 128 parts: 128 still pass, 129 do not.
    if (moved.size() > max_clip_keys / clip.times.size()) {
        eng::log_print(eng::LogLevel::warn, "QV: motion %s: %zu moving parts at %zu key times are too many to play",
                       clip.name.c_str(), moved.size(), clip.times.size());
        moved.clear();
    }
    for (const auto& [part, node] : moved) {
        clip.tracks.push_back({node, track_keys(*part, clip.times, scale)});
    }

    // Only now, since the parts are sampled in the file's own time.
    const float divisor = rate > least_rate ? rate : 1.0f;
    // At a rate of 2, a key at time 3 moves to 1.5. One positive divisor for all keeps the times
    // in order, so the last is still the greatest.
    for (float& time : clip.times) {
        time /= divisor;
    }
    clip.duration = clip.times.back();
    return clip;
}

// Gives nothing when the file cannot be read or has no motion parts. A clip whose parts match no
// node is still returned, without tracks.
std::optional<ModelAnimation> read_clip(const AssetManager& assets, const Model& skeleton, const std::string& path,
                                        const std::string& name, float rate) {
    const std::optional<ModelFile> file = read_model_file(assets, LibraryKind::force, path);
    if (!file || file->motion_parts.empty()) return std::nullopt;
    return make_animation(file->motion_parts, skeleton, model_scale, name, rate);
}

}  // namespace

ModelAnimation make_animation(std::span<const MotionPart> parts, const Model& model, float scale, std::string name,
                              float rate) {
    const auto find_node = [&model](std::string_view node) { return model.find_node(node); };
    return make_clip(parts, find_node, scale, std::move(name), rate);
}

ModelAnimation make_animation(std::span<const MotionPart> parts, const ModelBuilder& builder, float scale,
                              std::string name, float rate) {
    // A negative index from the lookup makes make_clip drop the part.
    const auto find_node = [&builder](std::string_view node) { return builder.node_index(node); };
    return make_clip(parts, find_node, scale, std::move(name), rate);
}

//   u32 count | entries: u32 name length, the motion file's name, f32 speed
MotionSpeeds parse_motion_list(std::span<const uint8_t> bytes) {
    MotionSpeeds speeds;
    ByteReader reader(bytes);
    for (std::uint32_t left = reader.u32(); left > 0; --left) {
        const std::uint32_t length = reader.u32();
        // The length is checked before it is used. Stopping here keeps the entries already stored,
        // as the position of the next one is unknown.
        if (length > max_listed_name_bytes) break;
        const std::string_view name = as_text(reader.bytes(length));
        const float speed = reader.f32();
        if (!reader.ok()) break;
        // A stem that is listed twice keeps its first speed.
        speeds.try_emplace(qv1::data::leaf_stem(eng::normalize_path(name)), speed);
    }
    return speeds;
}

MotionSpeeds read_motion_list(const AssetManager& assets, LibraryKind kind, std::string_view path) {
    const std::optional<Bytes> bytes = assets.read(kind, path);
    return bytes ? parse_motion_list(*bytes) : MotionSpeeds{};
}

MotionSpeeds read_shared_motion_lists(const AssetManager& assets) {
    MotionSpeeds speeds;
    for (const char* path : shared_motion_lists) {
        // merge moves over only the keys that are not there yet, which gives the earlier list its
        // precedence.
        speeds.merge(read_motion_list(assets, LibraryKind::force, path));
    }
    return speeds;
}

float motion_speed(const MotionSpeeds& speeds, std::string_view key) {
    const auto listed = speeds.find(key);
    return listed == speeds.end() ? 1.0f : listed->second;
}

std::optional<ModelAnimation> load_motion(const AssetManager& assets, const Model& skeleton, std::string_view name) {
    // Filled on the first call, from the assets passed then; a later call with other assets still
    // uses these speeds.
    static const MotionSpeeds speeds = read_shared_motion_lists(assets);
    const std::string key = eng::lower_ascii(name);
    return read_clip(assets, skeleton, "motion/" + key + ".lma", key, motion_speed(speeds, key));
}

std::optional<ModelAnimation> load_character_motion(const AssetManager& assets, const Model& skeleton,
                                                    std::string_view folder, std::string_view name) {
    const std::string owner = eng::lower_ascii(folder);
    const std::string motion = eng::lower_ascii(name);
    const std::string stem = "motion/" + owner + "/" + owner + "_" + motion;
    // The ".lma" file is tried when the ".fxm" one is missing, unreadable or without motion parts.
    // The rate is fixed at 1, so the shared lists have no effect on these clips.
    for (const char* extension : {".fxm", ".lma"}) {
        if (auto clip = read_clip(assets, skeleton, stem + extension, motion, 1.0f)) return clip;
    }
    return std::nullopt;
}

}  // namespace qv
