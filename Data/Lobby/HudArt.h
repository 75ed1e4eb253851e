// The names of the older client's HUD pictures in the menu library. The sample data generator paints them under
// these same names, so the two cannot drift apart.
#pragma once

#include <array>

namespace brn::hud_art {

// The digits 0 to 9, then the slash.
inline constexpr std::array<const char*, 11> digits = {"inf/0.tga", "inf/1.tga", "inf/2.tga",    "inf/3.tga",
                                                       "inf/4.tga", "inf/5.tga", "inf/6.tga",    "inf/7.tga",
                                                       "inf/8.tga", "inf/9.tga", "inf/slash.tga"};
inline constexpr const char* red_team = "inf/r.bmp";
inline constexpr const char* blue_team = "inf/b.bmp";

// Clockwise from straight ahead, in eighths; on black.
inline constexpr std::array<const char*, 8> damage_directions = {
    "inf/up.jpg",   "inf/up_right.jpg",  "inf/right.jpg", "inf/down_right.jpg",
    "inf/down.jpg", "inf/down_left.jpg", "inf/left.jpg",  "inf/up_left.jpg"};

// hitzone_<zone><frame>.tga with the frames 1 to 5, and one figure with no zone lit.
inline constexpr const char* hit_zone_pattern = "inf/hitzone/hitzone_%s%d.tga";
inline constexpr std::array<const char*, 4> hit_zones = {"head", "body", "arm", "leg"};
inline constexpr int hit_zone_frames = 5;
inline constexpr const char* hit_zone_basic = "inf/hitzone/hitzone_basic.tga";

// Won, lost, drawn; and the board's picture while the result is awaited.
inline constexpr std::array<const char*, 3> round_results = {"inf/tab/icon/win.tga", "inf/tab/icon/lose.tga",
                                                             "inf/tab/icon/draw.tga"};
inline constexpr const char* result_wait = "inf/tab/icon/wait.tga";

inline constexpr const char* underbar_normal = "inf/tab/base/tab_underbar_normal.tga";
inline constexpr const char* underbar_result = "inf/tab/base/tab_underbar_result.tga";
// Good, middling and poor.
inline constexpr std::array<const char*, 3> ping_pictures = {"inf/ui_ping_green.tga", "inf/ui_ping_orange.tga",
                                                             "inf/ui_ping_red.tga"};

inline constexpr const char* head_shot_mark = "inf/killeffect/icon_headshot1.tga";
inline constexpr const char* rebirth = "ui/texture/common/ui_image_zombieitem_rebirth.tga";

// A built-in force's badge is "inf/" + its key + ".tga".
inline constexpr const char* force_badge_folder = "inf/";

}  // namespace brn::hud_art
