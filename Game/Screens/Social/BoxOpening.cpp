// What came out of a box: the box shakes for a moment, then the prize shows with a burst. The account service has
// decided it; this only shows the Session's box result, and offers the next box of the kind.
#include <algorithm>
#include <cmath>

#include "Common/Rules/Parts.h"
#include "Common/Rules/Rewards/Boxes.h"
#include "Common/Rules/Weapons.h"
#include "Engine/Core/Text.h"
#include "Game/Client/FrameClock.h"
#include "Game/Screens/Context/ScreenContext.h"
#include "Game/Screens/Context/ScreenState.h"
#include "Game/Screens/Frame/WeaponIcon.h"
#include "Game/Screens/Social/RewardTexts.h"
#include "Game/Screens/Social/Social.h"
#include "Game/Session/Session.h"
#include "Game/Ui/ImageStore.h"
#include "Game/Ui/Kit.h"

namespace brn {
namespace {

using ui::kit::Box;

constexpr Box window_box = {312, 200, 712, 520};
constexpr ImU32 refused_colour = 0xffc8cece;
constexpr ImU32 grey = 0xff848c8c;
constexpr ImU32 light = 0xffe8ecec;
// These constants are ready-made ImU32 values with the bytes as alpha, blue, green, red. This one
// is 0xECC860 in the order ui::rgb takes, the same gold as the burst.
constexpr ImU32 gold_label = 0xff60c8ec;
constexpr int another_id = 9800;
constexpr int close_id = 9801;
// Tied to the angle in reveal: 16 steps of 0.3927 make 6.283, one full turn. Change one and the
// other must follow.
constexpr int burst_lines = 16;

// Clamped while still a float, because casting a negative float to an unsigned type is undefined.
ImU32 with_alpha(uint32_t rgb, float alpha) {
    return ui::rgb(rgb, static_cast<uint32_t>(std::clamp(alpha, 0.0f, 255.0f)));
}

// The part and weapon cases use the definition without a null test, so they rely on
// prize_picture_of naming those kinds just for ids that can be looked up.
ui::ImageRef prize_picture(ScreenContext& context, const proto::BoxOpened& result) {
    switch (prize_picture_of(result)) {
        case PrizePicture::part:
            return context.images.image(qv1::data::LibraryKind::lobby, part_def(result.item)->icon);
        case PrizePicture::box:
            return context.images.image(qv1::data::LibraryKind::lobby,
                                        box_info(static_cast<uint8_t>(result.item)).picture);
        case PrizePicture::weapon: return weapon_icon(context.assets, context.images, *weapon_def(result.item));
        case PrizePicture::none: break;
    }
    // An empty picture tests false, which makes reveal write the amount instead.
    return {};
}

// Draws the burst and the prize over it. `t` is the seconds since the window first showed the
// result and turns the lines; `k` is the growth. At k = 0.5 the disc has radius 24, the lines run
// from 30 to 56 and the picture is 80 by 50.
void reveal(ScreenContext& context, const proto::BoxOpened& result, float t, float k) {
    ImDrawList* list = ImGui::GetWindowDrawList();
    const ImVec2 centre = ui::kit::to_screen(512, 320);
    list->AddCircleFilled(centre, ui::kit::scale_y(48 * k), with_alpha(0xECC860, 60 * k), 48);
    for (int i = 0; i < burst_lines; ++i) {
        // The second term turns the whole burst by 0.4 radians a second.
        const float angle = 0.3927f * static_cast<float>(i) + 0.4f * t;
        const ImVec2 way(std::cos(angle), std::sin(angle));
        const float from = ui::kit::scale_y(30);
        const float to = ui::kit::scale_y(30 + 52 * k);
        list->AddLine(ImVec2(centre.x + way.x * from, centre.y + way.y * from),
                      ImVec2(centre.x + way.x * to, centre.y + way.y * to), with_alpha(0xECC860, 120 * k),
                      ui::kit::scale_y(3));
    }
    const ui::ImageRef picture = prize_picture(context, result);
    if (picture) {
        ui::kit::image(picture, {512 - 80 * k, 320 - 50 * k, 512 + 80 * k, 320 + 50 * k}, ui::white(), true);
    } else {
        // Without a picture nothing grows: the number keeps its size and fades in with k.
        ui::kit::text({312, 296, 712, 340}, format_thousands(result.amount), with_alpha(0xFFE68C, 255 * k),
                      ui::Align::centre, true, 34);
        ui::kit::text({312, 340, 712, 360}, result.kind == RewardKind::xp ? "XP" : "SP", gold_label, ui::Align::centre,
                      true, 14);
    }
    ui::kit::text({328, 396, 696, 422}, "You got " + result.text + ".", light, ui::Align::centre, true, 14);
}

// The two go together. A start time left behind would make the next result begin part of the way
// through its show.
void clear_result(ScreenContext& context) {
    context.session.rewards.box_result.reset();
    context.state.social.box_opened_at = -1;
}

}  // namespace

void box_opening_window(ScreenContext& context) {
    Session& session = context.session;
    SocialState& state = context.state.social;
    if (!session.rewards.box_result) return;
    // A copy and not a reference, since clear_result empties the Session's result while result.box
    // is still needed for the next box.
    const proto::BoxOpened result = *session.rewards.box_result;
    // The clock starts at the first frame that sees the result, so the shaking is shown from its
    // start.
    if (state.box_opened_at < 0) state.box_opened_at = context.clock.now;
    const double seconds = context.clock.now - state.box_opened_at;
    const auto t = static_cast<float>(seconds);
    // The look is worked out anew each frame from the time passed and the boxes of this kind that
    // are left, so no phase is stored.
    const BoxOpeningLook look = box_opening_look(result, seconds, boxes_left(session.rewards.rewards, result.box));

    bool open = true;
    const BoxInfo& info = box_info(result.box);
    if (!ui::kit::begin_window("Box opened", window_box, result.ok ? info.name : "BOX", &open)) return;
    switch (look.phase) {
        case BoxOpeningLook::Phase::refused:
            ui::kit::text({332, 320, 692, 350}, result.text, refused_colour, ui::Align::centre, true, 13);
            break;
        case BoxOpeningLook::Phase::shaking: {
            const float s = look.shake;
            // The shake moves both edges alike, so the box slides sideways and keeps its width of
            // 220.
            ui::kit::image(context.images.image(qv1::data::LibraryKind::lobby, info.picture),
                           {402 + s, 270, 622 + s, 380}, ui::white(), true);
            ui::kit::text({312, 400, 712, 422}, "Opening...", grey, ui::Align::centre, true, 13);
            break;
        }
        case BoxOpeningLook::Phase::revealing: reveal(context, result, t, look.grown); break;
    }

    if (ui::kit::text_button(another_id, {332, 478, 502, 504}, look.another, look.another_enabled)) {
        // The old result goes before the new request, so clearing cannot wipe out anything that
        // open_box sets.
        clear_result(context);
        session.rewards.open_box(result.box);
    }
    if (ui::kit::sprite_button(close_id, "close_1", {621, 470, 694, 511}) || !open) {
        clear_result(context);
        // When the window was closed by other means `open` is already false, and just the result
        // needs clearing.
        if (open) ui::kit::close_window();
    }
    ui::kit::end_window();
}

}  // namespace brn
