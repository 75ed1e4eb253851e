/*
 * Draws the effect of the latest own kill from the time since it began. draw_kill_effect looks the
 * effect up in the round's table and draws its image and then its text picture through a shared
 * Frame, which gathers the highest opacity for the wall shot caption. A wall shot without a table
 * entry gets a caption and mark drawn in code. Nothing is kept between frames: opacity and texture
 * follow from the elapsed time alone.
 */
#include "Game/Hud/KillEffectDisplay.h"

#include <algorithm>
#include <cmath>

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
// Full opacity until 1.8 s, then gone within 0.1 s: at 1.85 s the alpha is 0.5.
constexpr float plain_wall_shot_shown = 1.8f;
constexpr float plain_wall_shot_fade = 0.1f;

struct Frame {
    ImDrawList* list;
    float t;
    float width;
    float height;
    float scale;
    // Raised by each picture that is still showing; 0 after both means that neither is.
    float highest_alpha = 0;
};

void draw_kill_effect_picture(Frame& frame, const KillEffects& table, int32_t index) {
    const KillPicture* picture = table.picture(index);
    if (!picture) return;
    const std::optional<float> alpha = kill_picture_alpha(*picture, frame.t);
    const int texture = kill_picture_frame(*picture, frame.t);
    if (!alpha || texture < 0) return;
    // Noted before the image is looked up, so the wall shot caption appears even when the picture
    // itself cannot be drawn.
    frame.highest_alpha = std::max(frame.highest_alpha, *alpha);
    ui::ImageStore* store = ui::images();
    if (!store) return;
    const ui::ImageRef image = store->image(ui::LibraryKind::menu, picture->textures[static_cast<size_t>(texture)]);
    if (!image) return;
    const float w = picture->width * frame.scale;
    const float h = picture->height * frame.scale;
    // x_pos and y_pos are fractions of the screen and name the picture's centre, hence the half
    // width and height taken off.
    ui::draw_image(frame.list, image,
                   {frame.width * picture->x_pos - w / 2, frame.height * picture->y_pos - h / 2, w, h},
                   ui::white(static_cast<uint32_t>(std::clamp(*alpha, 0.0f, 1.0f) * 255)));
}

void draw_plain_wall_shot(Frame& frame) {
    if (frame.t > plain_wall_shot_shown + plain_wall_shot_fade) return;
    const float alpha =
        frame.t <= plain_wall_shot_shown ? 1 : 1 - (frame.t - plain_wall_shot_shown) / plain_wall_shot_fade;
    draw_slanted_outlined_text(frame.list, wall_shot_caption, frame.width / 2, 0.18f * frame.height, 40 * frame.scale,
                               alpha);
    draw_wall_shot_mark(frame.list, frame.width / 2, 0.28f * frame.height, 100 * frame.scale, alpha);
}

}  // namespace

// With 2 s shown and 0.5 s of fading, t = 2.25 gives 0.5, and anything past 2.5 gives no value.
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
    // A negative t means that the effect's time lies ahead of the view's clock.
    if (t < 0 || t > kill_effect_seconds || round.kill_effect.empty()) return;
    const float height = ui::design_height();
    // Scales the table's sizes to the design height: at 900 units a 100 pixel picture becomes
    // about 117 wide.
    Frame frame{ImGui::GetForegroundDrawList(), t, ui::design_width(), height, height / table_screen_height};
    const KillEffects& table = round.kill_effects;
    if (const KillEffect* effect = table.find(round.kill_effect)) {
        draw_kill_effect_picture(frame, table, effect->image_index);
        draw_kill_effect_picture(frame, table, effect->text_index);
        // Takes the pictures' highest opacity, so the caption fades with the longer lasting one
        // and goes when both are gone.
        if (round.kill_effect_wall && frame.highest_alpha > 0) {
            draw_slanted_outlined_text(frame.list, wall_shot_caption, frame.width / 2, 0.372f * height, 24,
                                       frame.highest_alpha);
        }
        return;
    }
    if (round.kill_effect == wall_shot_effect) draw_plain_wall_shot(frame);
}

}  // namespace brn
