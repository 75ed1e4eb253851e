#include "Game/Autotest/EmblemSteps.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "Game/App/App.h"
#include "Game/Screens/Social/ClanMarkView.h"

namespace brn {

// One layer of the run's emblem from its row of values; every layer the run makes is opaque.
constexpr EmblemShape autotest_emblem_shape(uint8_t type, uint8_t x, uint8_t y, uint8_t scale_x, uint8_t scale_y,
                                            uint16_t turn, uint8_t r, uint8_t g, uint8_t b, uint8_t flags) {
    return {.type = type,
            .x = x,
            .y = y,
            .scale_x = scale_x,
            .scale_y = scale_y,
            .turn = turn,
            .r = r,
            .g = g,
            .b = b,
            .alpha = 255,
            .flags = flags};
}

namespace {

// The emblem that the run starts from, drawn from the bottom up: a dark shield with a gold rim, a chevron, and a
// snowflake that the mouse then moves and turns.
constexpr EmblemShape start_layers[] = {
    autotest_emblem_shape(23, 100, 100, 186, 190, 0, 26, 44, 96, 0),
    autotest_emblem_shape(23, 100, 100, 168, 172, 0, 224, 196, 110, 5),
    autotest_emblem_shape(20, 100, 150, 90, 40, 0, 224, 196, 110, 0),
    autotest_emblem_shape(24, 100, 84, 80, 80, 0, 255, 255, 255, 4),
};
constexpr EmblemShape skull = autotest_emblem_shape(30, 66, 92, 58, 58, 0, 236, 236, 230, 0);
constexpr size_t made_layers = std::size(start_layers) + 1;

// Canvas points, in its 200 x 200 space.
constexpr ImVec2 snowflake_start = {100, 84};
constexpr ImVec2 snowflake_end = {130, 84};
constexpr ImVec2 turn_ring = {130, 28};  // the ring above the moved snowflake
constexpr ImVec2 turn_end = {190, 84};   // straight to its right: a quarter turn
// Layout point of the maker's Confirm button.
constexpr float confirm_x = 768, confirm_y = 646;

constexpr int wanted_turn = 90;
constexpr int position_slack = 2;
constexpr int turn_slack = 3;
constexpr int pictures_page = 1;
// How near the UI's idea of the mouse must be to where the run put it, in pixels: the UI floors what it is given.
constexpr float pointer_slack = 1;

int turn_off(int turn, int wanted) {
    const int off = std::abs(turn - wanted) % 360;
    return std::min(off, 360 - off);
}

void key(ImGuiKey which, bool down) {
    ImGui::GetIO().AddKeyEvent(which, down);
}

void ctrl(bool down) {
    key(ImGuiMod_Ctrl, down);
    key(ImGuiKey_LeftCtrl, down);
}

void mouse_button(bool down) {
    ImGui::GetIO().AddMouseButtonEvent(0, down);
}

}  // namespace

bool EmblemSteps::run_step() {
    if (run_.entered) {
        pressed_ = false;
        released_ = false;
    }
    switch (run_.step) {
        case Step::emblem_open: open_maker(); break;
        case Step::emblem_press: press_on_shape(); break;
        case Step::emblem_drag: drag_shape(); break;
        case Step::emblem_turn_press: press_on_ring(); break;
        case Step::emblem_turn: turn_shape(); break;
        case Step::emblem_undo: history_key(false); break;
        case Step::emblem_redo: history_key(true); break;
        case Step::emblem_add_skull: add_skull(); break;
        case Step::emblem_confirm: confirm(); break;
        case Step::emblem_worn: worn(); break;
        default: return false;
    }
    return true;
}

bool EmblemSteps::maker_open() const {
    return run_.app.state.social.emblem_open;
}

const EmblemShape* EmblemSteps::last_shape() const {
    const std::vector<EmblemShape>& shapes = run_.app.state.social.emblem_work.emblem;
    return shapes.empty() ? nullptr : &shapes.back();
}

ImVec2 EmblemSteps::autotest_canvas_point(float a, float b) const {
    const float* canvas = run_.app.state.social.emblem_canvas;
    return {canvas[0] + (canvas[2] - canvas[0]) * a / 200, canvas[1] + (canvas[3] - canvas[1]) * b / 200};
}

void EmblemSteps::point_at_screen(ImVec2 point) {
    run_.app.display.ui_layer.test_pointer = point;
}

// The UI takes the pointer in at the start of the next frame, after any button event queued in this one: a press
// made in the frame that moved the pointer would land where it was before. One frame longer than a step's wait (the
// software rasteriser's can last seconds) is enough for that, so a press or release waits until the UI has seen the
// pointer where it is meant to act.
bool EmblemSteps::pointer_at(ImVec2 point) const {
    const ImVec2 seen = ImGui::GetIO().MousePos;
    return std::abs(seen.x - point.x) <= pointer_slack && std::abs(seen.y - point.y) <= pointer_slack;
}

ImVec2 EmblemSteps::glide(ImVec2 from, ImVec2 to) const {
    const float k = static_cast<float>(std::clamp(run_.t * 2, 0.0, 1.0));
    return autotest_canvas_point(from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k);
}

// ---- Making it

void EmblemSteps::open_maker() {
    const std::optional<proto::ClanState>& clan = run_.app.session.clans.clan;
    if (run_.t > 0.4 && clan && clan->member) {
        open_emblem_maker(run_.app.context, clan->mark, true);
        SocialState& maker = run_.app.state.social;
        maker.emblem_work.emblem.assign(std::begin(start_layers), std::end(start_layers));
        maker.emblem_selected = static_cast<int>(std::size(start_layers)) - 1;
        run_.autotest_next_step(Step::emblem_press);
    } else if (run_.t > 4) {
        run_.check(false, Severity::error, "emblem: no clan to make one for");
        run_.autotest_next_step(Step::clan_leave);
    }
}

void EmblemSteps::press_on_shape() {
    if (!maker_open() || run_.t <= 0.8) return;
    const ImVec2 start = autotest_canvas_point(snowflake_start.x, snowflake_start.y);
    point_at_screen(start);
    if (run_.t <= 1.0 || !pointer_at(start)) return;
    run_.shot("06l_emblem_maker");
    mouse_button(true);
    run_.autotest_next_step(Step::emblem_drag);
}

void EmblemSteps::drag_shape() {
    if (!maker_open()) return;
    point_at_screen(glide(snowflake_start, snowflake_end));
    if (run_.t <= 0.7 || !pointer_at(autotest_canvas_point(snowflake_end.x, snowflake_end.y))) return;
    mouse_button(false);
    const EmblemShape* shape = last_shape();
    const int x = shape ? shape->x : -1;
    const int y = shape ? shape->y : -1;
    const bool there = std::abs(x - static_cast<int>(snowflake_end.x)) <= position_slack &&
                       std::abs(y - static_cast<int>(snowflake_end.y)) <= position_slack;
    run_.check(there, Severity::noted, "emblem: dragged the snowflake to %d, %d (wanted 130, 84)", x, y);
    run_.autotest_next_step(Step::emblem_turn_press);
}

void EmblemSteps::press_on_ring() {
    if (!maker_open()) return;
    const ImVec2 ring = autotest_canvas_point(turn_ring.x, turn_ring.y);
    point_at_screen(ring);
    if (run_.t <= 0.2 || !pointer_at(ring)) return;
    mouse_button(true);
    run_.autotest_next_step(Step::emblem_turn);
}

void EmblemSteps::turn_shape() {
    if (!maker_open()) return;
    point_at_screen(glide(turn_ring, turn_end));
    if (run_.t <= 0.7 || !pointer_at(autotest_canvas_point(turn_end.x, turn_end.y))) return;
    mouse_button(false);
    const EmblemShape* shape = last_shape();
    const int turn = shape ? shape->turn : -1;
    run_.check(shape && turn_off(turn, wanted_turn) <= turn_slack, Severity::noted,
               "emblem: turned the snowflake to %d degrees (wanted 90)", turn);
    run_.autotest_next_step(Step::emblem_undo);
}

// Ctrl+Z takes the turn back; Ctrl+Y puts it back again. The keys go down once, and up once Ctrl is seen held.
void EmblemSteps::history_key(bool redo) {
    const ImGuiIO& io = ImGui::GetIO();
    // The maker reads keys queued now only in the next frame: a slow frame that both presses and passes 0.7 s must
    // not read the snowflake before it has seen them.
    bool pressed_now = false;
    if (!pressed_ && run_.t > 0.2 && !io.KeyCtrl) {
        ctrl(true);
        key(redo ? ImGuiKey_Y : ImGuiKey_Z, true);
        pressed_ = true;
        pressed_now = true;
    }
    if (!released_ && run_.t > 0.4 && io.KeyCtrl) {
        key(redo ? ImGuiKey_Y : ImGuiKey_Z, false);
        ctrl(false);
        released_ = true;
    }
    if (run_.t <= 0.7 || pressed_now) return;
    const EmblemShape* shape = last_shape();
    const int wanted = redo ? wanted_turn : 0;
    const int x = shape ? shape->x : -1;
    const int y = shape ? shape->y : -1;
    const int turn = shape ? shape->turn : -1;
    run_.check(shape && turn_off(turn, wanted) <= turn_slack && x == static_cast<int>(snowflake_end.x), Severity::noted,
               "emblem: %s: the snowflake is at %d, %d turned %d (wanted %d)", redo ? "Ctrl+Y" : "Ctrl+Z", x, y, turn,
               wanted);
    run_.autotest_next_step(redo ? Step::emblem_add_skull : Step::emblem_redo);
}

void EmblemSteps::add_skull() {
    if (run_.t <= 0.3) return;
    SocialState& maker = run_.app.state.social;
    maker.emblem_tab = pictures_page;
    maker.emblem_work.emblem.push_back(skull);
    maker.emblem_selected = static_cast<int>(maker.emblem_work.emblem.size()) - 1;
    run_.autotest_next_step(Step::emblem_confirm);
}

// A real click on Confirm: down over the button, then up, and the maker sends the emblem and closes.
void EmblemSteps::confirm() {
    run_.point_at(confirm_x, confirm_y);
    if (!pressed_ && run_.t > 0.5 && pointer_at(run_.app.display.ui_layer.test_pointer)) {
        run_.shot("06m_emblem_made");
        mouse_button(true);
        pressed_ = true;
    }
    if (pressed_ && !released_ && run_.t > 0.7 && maker_open()) {
        mouse_button(false);
        released_ = true;
    }
    if (run_.t > 0.9 && !maker_open()) {
        run_.autotest_next_step(Step::emblem_worn);
    } else if (run_.t > 3) {
        run_.check(false, Severity::error, "emblem: Confirm did not close the maker");
        if (pressed_ && !released_) mouse_button(false);
        run_.app.state.social.emblem_open = false;
        run_.autotest_next_step(Step::emblem_worn);
    }
}

void EmblemSteps::worn() {
    const Session& session = run_.app.session;
    const std::optional<proto::ClanState>& clan = session.clans.clan;
    const bool clan_wears = clan && clan->mark.emblem.size() == made_layers;
    const bool player_wears = session.joined.profile.clan_mark.emblem.size() == made_layers;
    if (clan_wears && player_wears && run_.t > 0.8) {
        run_.say("emblem: the clan wears its own emblem (%zu shapes)", clan->mark.emblem.size());
        run_.no_pointer();
        run_.shot("06n_clan_emblem");
        run_.autotest_next_step(Step::rewards_open);
    } else if (run_.t > 4) {
        run_.check(false, Severity::error, "emblem: the server never sent the new emblem back");
        run_.autotest_next_step(Step::clan_leave);
    }
}

}  // namespace brn
