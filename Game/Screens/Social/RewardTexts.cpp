/*
 * Turns the reward state held by the session into the words, colours and small decisions that the
 * reward screens draw. The functions keep no state and send no requests: each result follows from
 * the arguments and the fixed tables of boxes, parts and weapons, so they can be called every
 * frame and in any order. In the payment and event texts a box kind at or past box_count means
 * that there is no box.
 */
#include "Game/Screens/Social/RewardTexts.h"
#include "Game/Ui/Kit/Odds.h"

#include <algorithm>
#include <cmath>

#include "Common/Rules/Parts.h"
#include "Common/Rules/Rewards/Boxes.h"
#include "Common/Rules/Weapons.h"
#include "Engine/Core/Text.h"

namespace brn {
namespace {

constexpr ImU32 accent = 0xff50e4ca;
constexpr const char* effect_gap = "     ";

}  // namespace

std::string format_thousands(uint32_t number) {
    return eng::group_digits(number);
}

// Units are cut down, not rounded: 172800 gives "2 days", 172799 "47 h 59 min", 3600 "1 h 0 min"
// and 59 "59 s".
std::string format_countdown(uint64_t seconds) {
    const auto whole = [](uint64_t value) { return static_cast<unsigned>(value); };
    if (seconds >= 172800) return eng::stringf("%u days", whole(seconds / 86400));
    if (seconds >= 3600) return eng::stringf("%u h %u min", whole(seconds / 3600), whole(seconds % 3600 / 60));
    if (seconds < 60) return eng::stringf("%u s", whole(seconds));
    return eng::stringf("%u min", whole(seconds / 60));
}

std::string pay_text(uint32_t sp, uint8_t box) {
    std::string text = sp != 0 ? format_thousands(sp) + " SP" : std::string();
    if (box < box_count) text += (text.empty() ? "" : " + ") + std::string(box_info(box).name);
    return text.empty() ? "-" : text;
}

ImU32 event_theme_colour(EventTheme theme) {
    switch (static_cast<int>(theme)) {
        case 1: return 0xff4854e8;
        case 2: return 0xff2892f0;
        case 3: return 0xffec9cb4;
        case 4: return 0xffaa6ef0;
        case 5: return 0xffecc850;
        case 6: return 0xff60c8ec;
        case 8: return 0xffffaa78;
        default: return accent;
    }
}

// Once today is signed, week_at already points at the next day, so today is one cell back. Adding
// 6 and taking the remainder by 7 steps back without going below 0: week_at 3 gives cell 2, and
// week_at 0 gives cell 6.
int todays_cell(const proto::Rewards& rewards) {
    return rewards.signed_today ? (rewards.week_at + 6) % 7 : rewards.week_at;
}

bool day_collected(const proto::Rewards& rewards, int day) {
    return day < rewards.week_at || (rewards.signed_today && day == todays_cell(rewards));
}

std::string event_effects(const proto::RunningEvent& event) {
    std::string text;
    const auto add = [&](const std::string& effect) {
        if (!text.empty()) text += effect_gap;
        text += effect;
    };
    // 100 percent is ordinary pay and goes unmentioned; 150 reads "SP x1.5".
    if (event.sp_pct > 100) add(eng::stringf("SP x%.2g", event.sp_pct / 100.0));
    if (event.xp_pct > 100) add(eng::stringf("XP x%.2g", event.xp_pct / 100.0));
    if (event.drop_box < box_count && event.drop_permille != 0)
        add(ui::kit::odds_percent(event.drop_permille, 1000,
                                  (std::string(box_info(event.drop_box).name) + ": ").c_str(), " a match"));
    if (event.sign_in_sp != 0) add("+" + format_thousands(event.sign_in_sp) + " SP signing in");
    return text.empty() ? "Quests of its own." : text;
}

int boxes_left(const std::optional<proto::Rewards>& rewards, uint8_t box) {
    if (!rewards) return 0;
    return rewards->boxes[std::min<size_t>(box, box_count - 1)];
}

BoxOpeningLook box_opening_look(const proto::BoxOpened& result, double seconds, int boxes_left) {
    constexpr double shake_seconds = 0.9;
    constexpr double grow_seconds = 0.35;
    constexpr float widest_shake = 7;
    BoxOpeningLook look;
    const auto t = static_cast<float>(seconds);
    if (!result.ok) {
        look.phase = BoxOpeningLook::Phase::refused;
    } else if (seconds < shake_seconds) {
        look.phase = BoxOpeningLook::Phase::shaking;
        // The swing widens as time passes: none at the start, up to 3.5 units either way at 0.45
        // s, and close to 7 at the end.
        look.shake = std::sin(48 * t) * widest_shake * t / static_cast<float>(shake_seconds);
    } else {
        look.phase = BoxOpeningLook::Phase::revealing;
        // Half size comes at 1.075 s, and from 1.25 s on the share stays at 1.
        look.grown = std::min(static_cast<float>((seconds - shake_seconds) / grow_seconds), 1.0f);
    }
    look.another = boxes_left > 0 ? eng::stringf("Open another (%d)", boxes_left) : std::string("None left");
    // Opens as the prize begins to grow, not when it is full size. A refused result never opens
    // it.
    look.another_enabled = result.ok && boxes_left > 0 && seconds > shake_seconds;
    return look;
}

PrizePicture prize_picture_of(const proto::BoxOpened& result) {
    switch (result.kind) {
        case RewardKind::boost:
        case RewardKind::part: {
            // Boosts are looked up in the same table as parts. An entry without an icon counts as
            // having no picture.
            const PartDef* part = part_def(result.item);
            return part && !part->icon.empty() ? PrizePicture::part : PrizePicture::none;
        }
        // A kind past the table is no box: its amount shows rather than another box's picture.
        case RewardKind::box: return result.item < box_count ? PrizePicture::box : PrizePicture::none;
        case RewardKind::weapon: return weapon_def(result.item) ? PrizePicture::weapon : PrizePicture::none;
        default: return PrizePicture::none;
    }
}

}  // namespace brn
