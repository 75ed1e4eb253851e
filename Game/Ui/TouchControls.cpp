/*
 * Turns the window's touches into button presses, a movement stick and looking around, and draws
 * these controls. `update` places them with `touch_layout`, forgets touches that ended, passes new
 * ones to `start`, adds up the looking and finally lets `steer` read the stick. `start` decides
 * once, for as long as a touch lasts, whether it belongs to a button or the stick. The button
 * table, the default places and the arrays of button states share one index, so their orders have
 * to agree, with the stick last in the layout.
 */
#include "Game/Ui/TouchControls.h"

#include <algorithm>
#include <cmath>

#include "Game/Ui/Fonts.h"

namespace brn {
namespace {

// Places and radii are given for a screen 1080 pixels high and scaled from there.
constexpr float layout_lines = 1080;
constexpr float press_reach = 1.15f;  // of a button's radius
constexpr float stick_margin = 12;
constexpr float look_factor = 140.4f;
// Shares of the stick's radius: up to 0.12 the player stands still, and below 0.6 he walks.
constexpr float moving_share = 0.12f;
constexpr float walking_share = 0.6f;
// The first "FIRE" entry, the only button whose touch also turns the view.
constexpr size_t main_fire = 0;
constexpr size_t crouch = index_of(TouchControl::crouch);
constexpr size_t menu = index_of(TouchControl::menu);
constexpr size_t chat = index_of(TouchControl::chat);
// One past the last action, so it matches no real one.
constexpr int no_action = static_cast<int>(action_count);

constexpr int action(Action value) {
    return static_cast<int>(index_of(value));
}

uint32_t alpha(float b, float full) {
    return static_cast<uint32_t>(std::clamp(b * full, 0.0f, 255.0f));
}

float length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

}  // namespace

// Two buttons may share an action, as both "FIRE" entries do, so a lookup by action has to go
// through the whole table.
const std::array<TouchButton, touch_button_count> touch_buttons = {{
    {"FIRE", action(Action::shoot), TouchButtonKind::hold},
    {"FIRE", action(Action::shoot), TouchButtonKind::hold},
    {"AIM", action(Action::zoom), TouchButtonKind::hold},
    {"JUMP", action(Action::jump), TouchButtonKind::hold},
    {"CROUCH", action(Action::knee), TouchButtonKind::toggle},
    {"RELOAD", action(Action::reload), TouchButtonKind::hold},
    {"SWAP", action(Action::next_weapon), TouchButtonKind::hold},
    {"USE", action(Action::use), TouchButtonKind::hold},
    {"MENU", no_action, TouchButtonKind::tap},
    {"CHAT", no_action, TouchButtonKind::tap},
    {"SCORE", action(Action::scores), TouchButtonKind::toggle},
}};

TouchColors touch_colors(float opacity) {
    // Even at opacity 0 the controls stay faintly visible: a label's alpha is then 0.2 * 255 = 51.
    const float b = std::clamp(opacity, 0.2f, 1.0f);
    return {IM_COL32(12, 12, 10, alpha(b, 150)),    IM_COL32(12, 12, 10, alpha(b, 75)),
            IM_COL32(170, 220, 70, alpha(b, 190)),  IM_COL32(221, 219, 207, alpha(b, 210)),
            IM_COL32(240, 238, 228, alpha(b, 255)), IM_COL32(221, 219, 207, alpha(b, 70))};
}

PlacedTouchControl place_touch_control(const TouchPlace& saved, float width, float height, ImVec2 default_centre,
                                       float base_radius, float scale, bool shown) {
    PlacedTouchControl placed;
    // Saved places are shares of the window, so 0.5 on a width of 1920 is 960. A negative
    // coordinate means that none was saved, and the default centre is used.
    const bool own_place = saved.x >= 0 && saved.y >= 0;
    placed.x = own_place ? saved.x * width : default_centre.x;
    placed.y = own_place ? saved.y * height : default_centre.y;
    placed.radius = base_radius * scale * std::clamp(saved.scale, TouchPlace::min_scale, TouchPlace::max_scale);
    placed.shown = shown;
    return placed;
}

std::array<PlacedTouchControl, touch_control_count> touch_layout(const TouchScreen& screen,
                                                                 const TouchSettings& settings, bool aim_shown,
                                                                 bool aim_forced) {
    const float w = std::max(screen.width, 1.0f);
    const float h = std::max(screen.height, 1.0f);
    // At a height of 720 and a touch size of 1 this is 2/3, which makes a radius of 60 come out as
    // 40.
    const float s = h / layout_lines * settings.touch_size;
    // The right and bottom edges less the screen's insets. Defaults are measured from these, while
    // saved places go by the full window.
    const float r = w - screen.right;
    const float b = h - screen.bottom;
    struct Default {
        ImVec2 centre;
        float radius;
        bool shown;
    };
    // In the order of the buttons, then the stick. The centres are scaled here already; the radii
    // are scaled only in `place_touch_control`.
    const std::array<Default, touch_control_count> defaults = {{
        {{r - 215 * s, b - 300 * s}, 100, true},
        {{screen.left + 230 * s, b - 520 * s}, 62, settings.touch_left_fire},
        {{r - 400 * s, b - 165 * s}, 58, aim_shown || aim_forced},
        {{r - 95 * s, b - 470 * s}, 60, true},
        {{r - 85 * s, b - 120 * s}, 55, true},
        {{r - 420 * s, b - 340 * s}, 55, true},
        {{r - 290 * s, b - 520 * s}, 52, true},
        {{r - 470 * s, b - 520 * s}, 48, true},
        {{w / 2 - 320 * s, screen.top + 48 * s}, 36, true},
        {{w / 2 + 410 * s, screen.top + 48 * s}, 36, true},
        {{w / 2 + 320 * s, screen.top + 48 * s}, 36, true},
        {{screen.left + 260 * s, b - 250 * s}, 120, true},
    }};
    std::array<PlacedTouchControl, touch_control_count> placed{};
    for (size_t i = 0; i < touch_control_count; ++i) {
        placed[i] = place_touch_control(settings.touch_layout[i], w, h, defaults[i].centre, defaults[i].radius, s,
                                        defaults[i].shown);
    }
    return placed;
}

// Leaves `toggled` alone, so a crouch switched on outlasts it. `update` clears the toggles itself
// where they must go.
void TouchControls::reset() {
    touches.clear();
    held = {};
    stick_active = false;
    moving = false;
    walking = false;
    move_forward = move_right = 0;
}

void TouchControls::drop_all() {
    reset();
}

void TouchControls::start(const eng::Touch& touch, float width, float height) {
    touched = true;
    TrackedTouch tracked{.id = touch.id, .x = touch.x, .y = touch.y};
    // Where buttons overlap, the first in the table takes the touch.
    for (size_t i = 0; i < touch_button_count; ++i) {
        const PlacedTouchControl& button = buttons[i];
        // Goes by where the finger landed, not where it is now, with a little extra reach: a
        // radius of 60 accepts up to 69.
        if (!button.shown || length(touch.start_x - button.x, touch.start_y - button.y) > press_reach * button.radius) {
            continue;
        }
        tracked.kind = TrackedTouch::Kind::button;
        tracked.button = static_cast<int32_t>(i);
        // `held` lasts until the finger lifts, `pressed` only until the next `update`.
        held[i] = true;
        pressed[i] = true;
        if (touch_buttons[i].kind == TouchButtonKind::toggle) toggled[i] = !toggled[i];
        if (i == menu) menu_tap = true;
        if (i == chat) chat_tap = true;
        touches.push_back(tracked);
        return;
    }
    // One finger at a time has the stick; a second one in its area does not take it over.
    const bool stick_taken =
        std::ranges::any_of(touches, [](const TrackedTouch& other) { return other.kind == TrackedTouch::Kind::stick; });
    const bool right_half = stick.x >= width / 2;
    // The stick can be placed on either side. On a window 1000 wide with the stick on the left,
    // the touch must land left of 450; on the right, beyond 550.
    const bool beside = right_half ? touch.start_x > 0.55f * width : touch.start_x < 0.45f * width;
    // With the stick at 830, a radius of 120 and a height of 1080, the limit is the smaller of 650
    // and 302.4, so a touch may land well above the stick.
    const bool low = touch.start_y > std::min(stick.y - 1.5f * stick.radius, 0.28f * height);
    if (!stick_taken && beside && low) {
        const float margin = stick.radius + stick_margin * scale;
        tracked.kind = TrackedTouch::Kind::stick;
        // The stick's base goes to the finger, but far enough from the edges to be seen whole. The
        // inner maximum keeps the upper bound from falling below the lower one in a small window,
        // which `std::clamp` does not allow.
        tracked.anchor_x = std::clamp(touch.start_x, margin, std::max(margin, width - margin));
        tracked.anchor_y = std::clamp(touch.start_y, margin, std::max(margin, height - margin));
    }
    touches.push_back(tracked);
}

void TouchControls::steer() {
    // Cleared first, so that the player stops when no touch has the stick any more.
    stick_active = moving = walking = false;
    move_forward = move_right = 0;
    for (const TrackedTouch& touch : touches) {
        if (touch.kind != TrackedTouch::Kind::stick) continue;
        const float dx = touch.x - touch.anchor_x;
        const float dy = touch.y - touch.anchor_y;
        const float l = length(dx, dy);
        const float r = stick.radius;
        stick_active = true;
        stick_base_x = touch.anchor_x;
        stick_base_y = touch.anchor_y;
        // The knob follows the finger up to the rim and no further. A finger exactly on the anchor
        // has no direction, and dividing by its length of 0 would give no number.
        stick_knob_x = l > 0 ? touch.anchor_x + dx / l * std::min(l, r) : touch.anchor_x;
        stick_knob_y = l > 0 ? touch.anchor_y + dy / l * std::min(l, r) : touch.anchor_y;
        const float share = l / std::max(r, 1.0f);
        if (share > moving_share) {
            moving = true;
            // Screen y grows downwards, so pushing up is forward. The direction has length 1
            // however far the finger is: 60 pixels up on a radius of 120 gives forward 1 with
            // `walking`, 80 pixels the same without it.
            move_forward = -dy / l;
            move_right = dx / l;
            walking = share < walking_share;
        }
    }
}

void TouchControls::update(float width, float height, const std::vector<eng::Touch>& window_touches,
                           const TouchSettings& settings, const TouchFrame& frame) {
    // The height is divided by further down.
    width = std::max(width, 1.0f);
    height = std::max(height, 1.0f);
    const auto placed = touch_layout({width, height}, settings, frame.aim_shown, false);
    std::copy_n(placed.begin(), touch_button_count, buttons.begin());
    stick = placed.back();
    scale = height / layout_lines * settings.touch_size;
    // Without a finger on it, the stick rests at its place in the layout, and follows when that
    // changes.
    if (!stick_active) {
        stick_base_x = stick_knob_x = stick.x;
        stick_base_y = stick_knob_y = stick.y;
    }
    // These hold for one call. They are cleared ahead of the returns below, or a tap on the menu
    // would be reported again and again.
    pressed = {};
    menu_tap = chat_tap = false;
    look_dx = look_dy = 0;
    // Death ends crouching, but not the other toggles.
    if (!frame.alive) toggled[crouch] = false;
    if (!settings.touch_controls) {
        drop_all();
        touched = false;
        return;
    }
    // Another input device hides the controls until the next touch. The toggles go too, or a
    // crouch would stay on with no button in sight to end it.
    if (frame.other_input && touched) {
        reset();
        toggled = {};
        touched = false;
    }
    if (!frame.may_act) {
        // Fingers still down are forgotten and, no longer being new, do nothing when acting is
        // allowed again. They have to be lifted first.
        drop_all();
        return;
    }
    // Runs before new touches are taken in, so a finger that lands as another lifts can have the
    // stick at once.
    std::erase_if(touches, [&](const TrackedTouch& tracked) {
        const bool gone = std::ranges::none_of(window_touches, [&](const eng::Touch& t) { return t.id == tracked.id; });
        if (gone && tracked.button >= 0) held[static_cast<size_t>(tracked.button)] = false;
        return gone;
    });
    for (const eng::Touch& touch : window_touches) {
        auto tracked = std::ranges::find(touches, touch.id, &TrackedTouch::id);
        if (tracked == touches.end()) {
            if (!touch.began) continue;
            start(touch, width, height);
            // `start` always adds exactly one touch, at the end. The iterator is taken anew
            // because the vector may have moved.
            tracked = touches.end() - 1;
        }
        const bool looks = tracked->kind == TrackedTouch::Kind::look ||
                           (tracked->kind == TrackedTouch::Kind::button && tracked->button == main_fire);
        if (looks) {
            // A touch that has just started was stored with its present position, so it adds
            // nothing yet.
            look_dx += touch.x - tracked->x;
            look_dy += touch.y - tracked->y;
        }
        tracked->x = touch.x;
        tracked->y = touch.y;
    }
    // Divided by the height so that a drag over the same share of the screen turns equally far at
    // any resolution: 108 pixels of 1080 make 14.04 at a `touch_look` of 1.
    const float look = look_factor / height * settings.touch_look;
    look_dx *= look;
    look_dy *= look;
    // Last, since it needs the positions stored by the loop.
    steer();
}

// Escape is left out, so pressing it does not count as a change to the keyboard.
bool key_hides_touch_controls(const eng::InputState& input) {
    for (int code = 1; code < eng::keyboard_key_count; ++code) {
        if (code != eng::key::escape && input.was_pressed(code)) return true;
    }
    return false;
}

// A toggle that is on counts as well as a finger on the button.
bool touch_action_shown(const TouchControls& controls, int action) {
    for (size_t i = 0; i < touch_button_count; ++i) {
        if (touch_buttons[i].action == action && (controls.held[i] || controls.toggled[i])) return true;
    }
    return false;
}

// Goes by `pressed`, which `update` clears each time, so a finger that stays down counts only in
// the call that saw it land.
bool touch_action_held(const TouchControls& controls, int action) {
    for (size_t i = 0; i < touch_button_count; ++i) {
        if (touch_buttons[i].action == action && controls.pressed[i]) return true;
    }
    return false;
}

void draw_touch_button(ImDrawList* list, ImVec2 centre, float radius, const char* label, bool highlighted,
                       bool fire_style, const TouchColors& colors, float scale) {
    list->AddCircleFilled(centre, radius, highlighted ? colors.active : colors.fill, 40);
    list->AddCircle(centre, radius, colors.outline, 40, (fire_style ? 3 : 2) * scale);
    ImFont* font = ui::font_semibold();
    // Without the font the circles alone are drawn.
    if (!font || !label) return;
    // Text grows with the button within limits: at scale 1 a radius of 55 gives 17.6, and no label
    // but that of the main fire button leaves the range 12 to 26.
    const float size =
        fire_style ? std::min(40 * scale, 0.3f * radius) : std::clamp(0.32f * radius, 12 * scale, 26 * scale);
    const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0, label);
    list->AddText(font, size, {centre.x - extent.x / 2, centre.y - extent.y / 2},
                  highlighted ? IM_COL32(10, 12, 6, 255) : colors.label, label);
}

void draw_touch_stick(ImDrawList* list, ImVec2 base, float radius, ImVec2 knob, bool active, bool walking,
                      const TouchColors& colors, float scale) {
    list->AddCircleFilled(base, radius, active ? colors.fill : colors.idle_fill, 48);
    list->AddCircle(base, radius, colors.outline, 48, 2.5f * scale);
    list->AddCircle(base, 0.6f * radius, colors.faint, 40, 1.5f * scale);
    // Faint at rest, the outline's colour when walking, and otherwise the active colour.
    const ImU32 knob_colour = !active ? colors.faint : walking ? colors.outline : colors.active;
    list->AddCircleFilled(knob, 0.42f * radius, knob_colour, 32);
}

void TouchControls::draw(ImDrawList* list, const TouchSettings& settings) const {
    // Nothing shows until the first touch, or after another device took over.
    if (!touched || !list) return;
    const TouchColors colors = touch_colors(settings.touch_opacity);
    // Drawn first, so that buttons lie on top of a stick that was moved under them.
    draw_touch_stick(list, {stick_base_x, stick_base_y}, stick.radius, {stick_knob_x, stick_knob_y}, stick_active,
                     walking, colors, scale);
    for (size_t i = 0; i < touch_button_count; ++i) {
        if (!buttons[i].shown) continue;
        draw_touch_button(list, {buttons[i].x, buttons[i].y}, buttons[i].radius, touch_buttons[i].label,
                          held[i] || toggled[i], i == main_fire, colors, scale);
    }
}

}  // namespace brn
