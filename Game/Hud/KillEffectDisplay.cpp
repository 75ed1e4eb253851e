#include "Game/Hud/KillEffectDisplay.h"

#include <algorithm>
#include <cmath>

#include "Game/Hud/DownScreen.h"
#include "Game/Hud/ModeColumn.h"
#include "Game/Hud/SlantedCaption.h"
#include "Game/Hud/WallShotMark.h"
#include "Game/Ui/Colours.h"
#include "Game/Ui/Drawing.h"
#include "Game/Ui/ImageStore.h"

namespace brn {
namespace {

constexpr const char* wall_shot_effect = "WALLSHOT";
constexpr const char* wall_shot_caption = "WALL SHOT";
constexpr float table_screen_height = 768;  // the table's sizes are pixels of a screen this high
constexpr float frames_a_second = 10;
constexpr float plain_wall_shot_shown = 1.8f;
constexpr float plain_wall_shot_fade = 0.1f;

constexpr float column_gap = 8;
constexpr float deepest_shift = 0.12f;  // of the height: the effect never comes down onto the crosshair

struct Frame {
    ImDrawList* list;
    float t;
    float width;
    float height;
    float scale;
    float shift = 0;  // down, to clear the mode's column
    float highest_alpha = 0;
};

// The top of the effect as the table places it, or none when it draws no picture.
std::optional<float> effect_top(const KillEffects& table, const KillEffect& effect, const Frame& frame) {
    std::optional<float> top;
    for (const int32_t index : {effect.image_index, effect.text_index}) {
        const KillPicture* picture = table.picture(index);
        if (!picture || picture->textures.empty()) continue;
        const float picture_top = frame.height * picture->y_pos - picture->height * frame.scale / 2;
        top = top ? std::min(*top, picture_top) : picture_top;
    }
    return top;
}

void draw_kill_effect_picture(Frame& frame, const KillEffects& table, int32_t index) {
    const KillPicture* picture = table.picture(index);
    if (!picture) return;
    const std::optional<float> alpha = kill_picture_alpha(*picture, frame.t);
    const int texture = kill_picture_frame(*picture, frame.t);
    if (!alpha || texture < 0) return;
    frame.highest_alpha = std::max(frame.highest_alpha, *alpha);
    ui::ImageStore* store = ui::images();
    if (!store) return;
    const ui::ImageRef image = store->image(ui::LibraryKind::menu, picture->textures[static_cast<size_t>(texture)]);
    if (!image) return;
    const float w = picture->width * frame.scale;
    const float h = picture->height * frame.scale;
    ui::draw_image(frame.list, image,
                   {frame.width * picture->x_pos - w / 2, frame.height * picture->y_pos - h / 2 + frame.shift, w, h},
                   ui::white(static_cast<uint32_t>(std::clamp(*alpha, 0.0f, 1.0f) * 255)));
}

void draw_plain_wall_shot(Frame& frame) {
    if (frame.t > plain_wall_shot_shown + plain_wall_shot_fade) return;
    const float alpha =
        frame.t <= plain_wall_shot_shown ? 1 : 1 - (frame.t - plain_wall_shot_shown) / plain_wall_shot_fade;
    draw_slanted_outlined_text(frame.list, wall_shot_caption, frame.width / 2, 0.18f * frame.height + frame.shift,
                               40 * frame.scale, alpha);
    draw_wall_shot_mark(frame.list, frame.width / 2, 0.28f * frame.height + frame.shift, 100 * frame.scale, alpha);
}

}  // namespace

std::optional<float> kill_picture_alpha(const KillPicture& picture, float t) {
    if (t > picture.show_time + picture.fade_out_time) return std::nullopt;
    if (t <= picture.show_time) return 1.0f;
    return 1 - (t - picture.show_time) / std::max(picture.fade_out_time, 0.01f);
}

int kill_picture_frame(const KillPicture& picture, float t) {
    const int count = static_cast<int>(picture.textures.size());
    if (count == 0) return -1;
    if (picture.fade_state != kill_picture_animated || count < 2) return 0;
    const int frame = static_cast<int>(std::floor(t * frames_a_second));
    return frame >= 0 && frame < count ? frame : 0;
}

void draw_kill_effect(const HudView& view) {
    const RoundState& round = view.world.round;
    const auto t = static_cast<float>(view.now - round.kill_effect_time);
    if (t < 0 || t > kill_effect_seconds || round.kill_effect.empty()) return;
    const float height = ui::design_height();
    Frame frame{ImGui::GetForegroundDrawList(), t, ui::design_width(), height, height / table_screen_height};
    const KillEffects& table = round.kill_effects;
    // What the top of the screen already shows: the mode's column, or the spectator's banner under it.
    const float taken = std::max(mode_column_bottom(view), spectate_banner_bottom(view));
    if (const KillEffect* effect = table.find(round.kill_effect)) {
        frame.shift = kill_effect_shift(effect_top(table, *effect, frame), taken, height);
        draw_kill_effect_picture(frame, table, effect->image_index);
        draw_kill_effect_picture(frame, table, effect->text_index);
        if (round.kill_effect_wall && frame.highest_alpha > 0) {
            draw_slanted_outlined_text(frame.list, wall_shot_caption, frame.width / 2, 0.372f * height + frame.shift,
                                       24, frame.highest_alpha);
        }
        return;
    }
    if (round.kill_effect == wall_shot_effect) {
        const float caption_top = 0.18f * height - 20 * frame.scale;
        frame.shift = kill_effect_shift(caption_top, taken, height);
        draw_plain_wall_shot(frame);
    }
}

float kill_effect_shift(std::optional<float> effect_top, float column_bottom, float height) {
    if (!effect_top) return 0;
    return std::clamp(column_bottom + column_gap - *effect_top, 0.0f, deepest_shift * height);
}

}  // namespace brn
