// Motion files turned into clips for one skeleton, and the motion lists (".qvm") that say how fast each plays.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "Data/Models/Model.h"

namespace qv1::data {
class AssetManager;
}

namespace qv {

class ModelBuilder;
struct MotionPart;

// A motion that all soldiers share, "motion/<name>.lma"; nothing when it is missing. The clip's name is lower-case.
std::optional<ModelAnimation> load_motion(const qv1::data::AssetManager& assets, const Model& skeleton,
                                          std::string_view name);

// A motion of one character alone, "motion/<folder>/<folder>_<name>.fxm" or ".lma".
std::optional<ModelAnimation> load_character_motion(const qv1::data::AssetManager& assets, const Model& skeleton,
                                                    std::string_view folder, std::string_view name);

// A motion file's lower-case stem -> what its key times are divided by.
using MotionSpeeds = std::map<std::string, float, std::less<>>;

// Holds as many entries as were whole.
MotionSpeeds parse_motion_list(std::span<const uint8_t> bytes);
// As parse_motion_list; empty when the file is missing.
MotionSpeeds read_motion_list(const qv1::data::AssetManager& assets, qv1::data::LibraryKind kind,
                              std::string_view path);

// The three lists of the soldiers' motions as one. load_motion reads them once for the whole run.
MotionSpeeds read_shared_motion_lists(const qv1::data::AssetManager& assets);

// 1 for a motion that is not listed.
float motion_speed(const MotionSpeeds& speeds, std::string_view key);

// Resamples every part at the key times of all parts, so that posing looks for its pair of keys only once.
// Parts that name no node are dropped. Times are divided by `rate` unless it is 0.01 or less. A clip that would hold
// more than a million keys gets no tracks at all, and a warning.
ModelAnimation make_animation(std::span<const MotionPart> parts, const Model& model, float scale, std::string name,
                              float rate);
ModelAnimation make_animation(std::span<const MotionPart> parts, const ModelBuilder& builder, float scale,
                              std::string name, float rate);

}  // namespace qv
