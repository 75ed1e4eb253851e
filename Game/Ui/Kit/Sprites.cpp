// Finding and drawing sprites by name.
#include "Game/Ui/Kit/Sprites.h"

#include <algorithm>
#include <cmath>

#include "Game/Ui/ImageStore.h"
#include "Game/Ui/Kit/SharpButtons.h"

namespace brn::ui::kit {
namespace {

// Names that layout files use for sprites which the sheets may call otherwise.
constexpr std::pair<std::string_view, std::string_view> aliases[] = {
    {"friend_off", "friend_on_off_1"},
    {"ready", "ready_1"},
};

// An alias gives way to its target only when the sheets hold that target; otherwise the name stays
// as the layout file wrote it.
std::string_view without_alias(const ImageStore& store, std::string_view name) {
    for (const auto& [alias, target] : aliases) {
        if (name == alias && store.find_sprite(target)) return target;
    }
    return name;
}

}  // namespace

bool draw_sprite(ImDrawList* list, std::string_view name, int frame, int frame_count, Box box, ImU32 tint) {
    // Without the image store nothing is painted, not even a sharp button, because the alias is
    // looked up in it first.
    if (!images()) return false;
    // Must come before the sharp attempt, so that both the sharp table and the sheets are asked
    // for the resolved name.
    name = without_alias(*images(), name);
    if (draw_sharp_button(list, name, frame, frame_count, top_left(box), bottom_right(box), tint, scale_y(1)))
        return true;
    const Sprite found = images()->sprite(name, frame, frame_count);
    if (found) list->AddImage(found.texture, top_left(box), bottom_right(box), found.uv0, found.uv1, tint);
    return static_cast<bool>(found);
}

bool sprite(std::string_view name, int frame, int frame_count, Box box, ImU32 tint) {
    return draw_sprite(ImGui::GetWindowDrawList(), name, frame, frame_count, box, tint);
}

bool sprite(std::string_view name, Box box, ImU32 tint) {
    return sprite(name, 0, 1, box, tint);
}

void backdrop_sprite(std::string_view name) {
    draw_sprite(ImGui::GetBackgroundDrawList(), name, 0, 1, whole_screen);
}

int strip_frames(std::string_view name, float height) {
    if (!images() || height <= 0) return 1;
    const qv::AtlasSprite* strip = images()->find_sprite(without_alias(*images(), name));
    // Rounding absorbs a strip that is not an exact multiple: 100 high with frames of 24 gives
    // 4.17, so 4. A strip of less than half a frame would round to 0 and is raised to 1.
    return strip ? std::max(static_cast<int>(std::lround(static_cast<float>(strip->height()) / height)), 1) : 1;
}

// Draws from the sheets alone, by the exact name: neither aliases nor sharp painting apply. An
// empty bar draws nothing but still returns true if the sprite exists.
bool sprite_bar(std::string_view name, Box box, float fraction, ImU32 tint) {
    const Sprite bar = images() ? images()->sprite(name) : Sprite();
    if (bar && fraction > 0) {
        fraction = std::min(fraction, 1.0f);
        const Box filled = box.left_part(box.width() * fraction);
        // The texture is cut by the same share as the box, so the picture is uncovered and not
        // squeezed. From u 0.2 to 0.6, a fraction of 0.5 ends at 0.4.
        const ImVec2 uv1 = {bar.uv0.x + (bar.uv1.x - bar.uv0.x) * fraction, bar.uv1.y};
        ImGui::GetWindowDrawList()->AddImage(bar.texture, top_left(filled), bottom_right(filled), bar.uv0, uv1, tint);
    }
    return static_cast<bool>(bar);
}

}  // namespace brn::ui::kit
