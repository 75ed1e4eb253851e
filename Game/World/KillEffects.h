// The centre kill effects as the older client's table `killimage.txt` describes them: effects by name, each naming a
// main picture and a caption picture; pictures with their place, size, timing and textures. Without a usable table
// a built-in set of seven effects stands in.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Bytes.h"

namespace qv1::data {
class AssetManager;
}

namespace brn {

struct KillEffect {
    std::string name;
    int32_t image_index = -1;  // picture numbers; -1 for none
    int32_t text_index = -1;
    int32_t kill_snd_kind = -1;  // kept as read; the announcement goes by the kill's flags
    int32_t kill_sound = -1;
};

// Sizes are pixels of a screen 768 high; places are fractions of the screen.
struct KillPicture {
    float x_pos = 0.5f;
    float y_pos = 0.28f;
    float width = 94;
    float height = 94;
    float show_time = 1.8f;
    float fade_out_time = 0.1f;
    int32_t fade_state = 2;  // 7 steps through the textures at ten a second
    std::vector<std::string> textures;
};

// fade_state that animates a picture.
constexpr int32_t kill_picture_animated = 7;

class KillEffects {
public:
    static constexpr const char* table_path = "inf/killeffect/killimage.txt";

    // Whether a path lies in the menu archives.
    using ArchiveCheck = std::function<bool(std::string_view path)>;

    std::vector<KillEffect> effects;
    std::vector<KillPicture> pictures;
    bool loaded = false;

    // Reads the client's table, or builds the built-in set when it does not read.
    void load(const qv1::data::AssetManager& assets);
    // True when at least one effect and one picture were read. Textures are kept only when `in_archive` knows them.
    bool parse(eng::ByteSpan bytes, const ArchiveCheck& in_archive);
    void build_built_in();

    const KillEffect* find(std::string_view name) const;
    const KillPicture* picture(int32_t index) const;
};

}  // namespace brn
