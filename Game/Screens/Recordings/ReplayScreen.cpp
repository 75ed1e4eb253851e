// Watching a recorded match: the match world plays it back, and a bar at the foot pauses, speeds and seeks.
#include <cmath>

#include "Common/Rules/Modes.h"
#include "Engine/Core/Text.h"
#include "Engine/Platform/Window.h"
#include "Game/Client/FrameClock.h"
#include "Game/Client/MapList.h"
#include "Game/Client/ReplayFeed.h"
#include "Game/Hud/HudFrame.h"
#include "Game/Screens/Context/Actions.h"
#include "Game/Screens/Context/ScreenState.h"
#include "Game/Screens/Recordings/Recordings.h"
#include "Game/Ui/Client.h"
#include "Game/Ui/ImageStore.h"
#include "Game/Ui/Kit.h"
#include "Game/World/GameWorld.h"

namespace brn {
namespace {

// speed_index and both speed controls work on positions in this table, so the values must stay in
// ascending order, speed_count must equal their number, and normal_speed must point at x1.
constexpr float speed_steps[] = {0.25f, 0.5f, 1, 2, 4, 8};
constexpr int speed_count = 6;
constexpr int normal_speed = 2;

constexpr int play_id = 9701;
constexpr int speed_id = 9702;
constexpr int seek_id = 9703;
constexpr int leave_id = 9704;

constexpr ui::kit::Box bar_box = {0, 706, 1024, 768};
constexpr float load_bar_seconds = 0.25f;
constexpr int free_flight = 2;  // the spectator camera's mode in which Space lifts the camera

// Turns a playing speed back into its position in speed_steps. The small tolerance spares an exact
// float comparison, and a speed that is not in the table counts as x1, so the next step starts
// from there.
int speed_index(float speed) {
    for (int index = 0; index < speed_count; ++index) {
        if (std::fabs(speed_steps[index] - speed) <= 0.01f) return index;
    }
    return normal_speed;
}

// Whole seconds, rounded down: 125900 ms is 125 s and reads "2:05". Minutes run on past an hour,
// so 3725000 ms reads "62:05".
std::string clock_text(double milliseconds) {
    const int seconds = static_cast<int>(milliseconds / 1000);
    return eng::stringf("%d:%02d", seconds / 60, seconds % 60);
}

void loading_view(ScreenContext& context, const ReplayFeed& feed, const GameWorld& world) {
    // The layout flag is shared ui state, so the old value is kept here and put back on the last
    // line. A return added in between would leave later drawing in the fluid layout.
    const bool fluid = ui::fluid_layout();
    ui::set_fluid_layout(true);
    ui::draw_backdrop(context.images.image(qv1::data::LibraryKind::lobby, "qv.jpg"), 0.4f);
    ImDrawList* list = ImGui::GetForegroundDrawList();
    const ui::Palette& palette = ui::palette();
    const float width = ui::design_width();
    ui::draw_text(list, ui::font_black(), 36, 60, 720, ui::color_u32(palette.light_gold),
                  eng::stringf("MATCH #%u", feed.match_id), ui::Align::left, true);
    ui::draw_text(
        list, ui::font_semibold(), 18, 60, 770, ui::color_u32(palette.yellow),
        std::string(mode_info(static_cast<GameMode>(feed.mode)).name) + " on " + context.maps.map_title(feed.map),
        ui::Align::left, true);
    ui::draw_progress_bar(list, ui::tween("replayload", world.load_progress(), load_bar_seconds),
                          {60, 846, width - 120, 12});
    ui::draw_text(list, ui::font_regular(), 14, width - 60, 818, ui::color_u32(palette.muted), world.load_step(),
                  ui::Align::right, true);
    ui::set_fluid_layout(fluid);
}

// An open options or staff panel, or a text field being typed in, has the keyboard to itself.
// ImGui sets WantTextInput while a text field is active.
bool keys_free(ScreenContext& context) {
    const ScreenState& state = context.state;
    return !state.options.open && !state.staff.staff_open && !ImGui::GetIO().WantTextInput;
}

// False when the replay has ended.
bool replay_keys(ScreenContext& context, ReplayFeed& feed, const GameWorld& world, bool loaded) {
    // True because the replay goes on: the keys are only ignored for this frame.
    if (!keys_free(context)) return true;
    const eng::InputState& input = context.window.input;
    // Escape comes before the test of loaded, so that it still works when the world has failed to
    // load and the other keys mean nothing.
    if (input.was_pressed(eng::key::escape)) {
        context.match.stop_replay();
        return false;
    }
    if (!loaded) return true;
    // In free flight Space already moves the camera, so the test keeps one press from pausing as
    // well.
    if (input.was_pressed(eng::key::space) && world.state().watch.view_mode != free_flight) feed.paused = !feed.paused;
    // Both brackets step from this one position, and the ends hold: at x8 the position is 5, and
    // min(6, 5) leaves it there. From x1, position 2, the left bracket gives x0.5 and the right
    // one x2.
    const int index = speed_index(feed.speed);
    if (input.was_pressed(eng::key::left_bracket)) feed.speed = speed_steps[std::max(index - 1, 0)];
    if (input.was_pressed(eng::key::right_bracket)) feed.speed = speed_steps[std::min(index + 1, speed_count - 1)];
    return true;
}

// Over the bar only, so that a click on the match beside it is the replay camera's.
void replay_bar(ScreenContext& context, ReplayFeed& feed) {
    // end_screen is due even when the part is not drawn, so each way out of this function calls it
    // once.
    if (!ui::kit::begin_screen_part("##replaybar", bar_box)) {
        ui::kit::end_screen();
        return;
    }
    ui::kit::fill_rect(bar_box, 0xaa000000);
    if (ui::kit::text_button(play_id, {12, 712, 92, 738}, feed.paused ? "Play" : "Pause")) feed.paused = !feed.paused;
    const int index = speed_index(feed.speed);
    // The selector gives 0 when untouched; otherwise its step is added to the position and clamped
    // to the table, as with the bracket keys.
    if (const int step = ui::kit::arrow_selector(speed_id, {100, 714, 200, 736}, eng::stringf("x%g", feed.speed)))
        feed.speed = speed_steps[std::clamp(index + step, 0, speed_count - 1)];
    const double length = feed.replay_length();
    // A copy for the slider to write into. The feed's clock is not set here: the new position goes
    // through seek_replay. The upper end is at least 1, so a replay of no length still gives the
    // slider a range.
    float position = static_cast<float>(feed.clock);
    if (ui::kit::track_bar(seek_id, {212, 714, 850, 736}, &position, 0, static_cast<float>(std::max(length, 1.0))))
        context.match.seek_replay(position);
    ui::kit::text({856, 716, 940, 734}, clock_text(feed.clock) + " / " + clock_text(length), 0xffe8ecec);
    // The screen part is closed before the replay is stopped, and the return follows at once so
    // that nothing below reads the feed of a stopped replay.
    if (ui::kit::text_button(leave_id, {944, 712, 1012, 738}, "Leave")) {
        ui::kit::end_screen();
        context.match.stop_replay();
        return;
    }
    ui::kit::text({12, 742, 1012, 756},
                  eng::stringf("Match #%u  -  %s on %s%s.  Space: pause   [ ]: speed   Esc: leave", feed.match_id,
                               mode_info(static_cast<GameMode>(feed.mode)).name,
                               context.maps.map_title(feed.map).c_str(), feed.complete ? "" : "  (cut short)"),
                  0xff98a0a0, ui::Align::left, false, 11);
    ui::kit::end_screen();
}

}  // namespace

void replay_screen(ScreenContext& context) {
    // Both are fetched anew each frame and either may be null. Stopping a replay does not change
    // the screen by itself in this code; this check is what leads to the lobby once there is
    // nothing to play.
    ReplayFeed* feed = context.match.replay();
    GameWorld* world = context.match.world();
    if (!feed || !world) {
        context.navigation.go(Screen::lobby);
        return;
    }
    if (!world->ready()) {
        loading_view(context, *feed, *world);
        // A world that cannot load would otherwise hold the player here for good.
        if (world->load_failed()) replay_keys(context, *feed, *world, false);
        return;
    }
    {
        // The inner block ends the fluid layout before the bar is drawn, as the bar's boxes are
        // fixed coordinates in a 1024 by 768 layout.
        const ui::FluidLayoutScope fluid;
        const ImVec4 viewport = ui::viewport_rect();
        draw_hud({.world = world->state(),
                  .settings = context.settings,
                  .now = context.clock.now,
                  .picture = {viewport.z, viewport.w},
                  .map_title = context.maps.map_title(world->state().room.map)});
    }
    // The keys come before the bar: after Escape the replay has been stopped, and the bar must not
    // be drawn from its feed.
    if (!replay_keys(context, *feed, *world, true)) return;
    replay_bar(context, *feed);
}

}  // namespace brn
