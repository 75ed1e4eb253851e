// The match, drawn by its world, and the result: the player's pay over the scoreboard, then back to the room.
#include <imgui.h>

#include "Common/Rules/Parts.h"
#include "Common/Rules/Rewards/Boxes.h"
#include "Engine/Core/Text.h"
#include "Engine/Platform/Window.h"
#include "Game/Client/Controller.h"
#include "Game/Client/FrameClock.h"
#include "Game/Client/MapList.h"
#include "Game/Hud/HudActions.h"
#include "Game/Hud/HudFrame.h"
#include "Game/Hud/ScoreBoard.h"
#include "Game/Screens/Context/Actions.h"
#include "Game/Screens/Context/ScreenContext.h"
#include "Game/Screens/Context/ScreenState.h"
#include "Game/Screens/Frame/ChatBox.h"
#include "Game/Screens/Frame/Words.h"
#include "Game/Screens/Match/Match.h"
#include "Game/Screens/Options/OptionsWindow.h"
#include "Game/Session/Session.h"
#include "Game/Ui/Client.h"
#include "Game/World/GameWorld.h"

namespace brn {
namespace {

// Counted from result_since, so a result that comes late still leaves on the same clock as one
// that was there at once.
constexpr double result_seconds = 12;
constexpr double no_result_seconds = 2;
// Seconds after the screen opens in which result_screen keeps moving the countdown's start to now.
// At 60 frames a second that is about the first three frames.
constexpr double entry_window = 0.05;
// Percentages here are whole numbers with 100 as the plain rate; only a value above it gets an
// "Event" entry.
constexpr uint16_t usual_pct = 100;
// At this many levels left, or more, nothing of the day's allowance is used and result_note stays
// silent. Its text spells out the 25 by itself, so the two must change together.
constexpr uint8_t all_levels = 25;
constexpr float crosshair_recoil_factor = 0.6f;  // how much of the recoil opens the crosshair

// Points into the session's own match_result, so the row is good only until result_screen resets
// that. Null when there is no result yet, or when no row carries the player's id; the screen then
// shows its countdown and button without any pay.
const proto::ResultRow* own_row(const Session& session) {
    const std::optional<proto::MatchResult>& result = session.match.match_result;
    if (!result) return nullptr;
    for (const proto::ResultRow& row : result->results) {
        if (row.soldier == session.joined.my_id) return &row;
    }
    return nullptr;
}

// The XP line sits 36 units below `top`, the extras at 68 and the note at 88. With no extras the
// note moves up to 68, so no gap is left.
void draw_pay(const proto::ResultRow& row, float x, float top) {
    ImDrawList* list = ImGui::GetForegroundDrawList();
    const float line = top + 36;
    ui::draw_text(list, ui::font_display(), 24, x, line, ui::color_u32(ui::palette().yellow),
                  eng::stringf("+%u XP", row.xp), ui::Align::left, true);
    ui::draw_text(list, ui::font_display(), 24, x + 150, line, ui::color_u32(ui::palette().light_gold),
                  eng::stringf("+%u SP", row.sp), ui::Align::left, true);
    if (row.ranked_up)
        ui::draw_text(list, ui::font_display(), 24, x + 300, line, ui::color_u32(ui::palette().warning), "PROMOTED!",
                      ui::Align::left, true);
    const std::string bonus = result_bonus_line(row);
    if (!bonus.empty())
        ui::draw_text(list, ui::font_regular(), 14, x, top + 68, ui::color_u32(ui::palette().light_gold), bonus);
    // Must outlive `note`, which may point into this string.
    std::string storage;
    if (const char* note = result_note(row, storage)) {
        // Repeats the order of result_note, where pending beats capped: a row with both flags
        // shows the counting text, which must not take the warning colour.
        const bool limit = row.xp_capped && !row.pending;
        ui::draw_text(list, ui::font_regular(), 13, x, bonus.empty() ? top + 68 : top + 88,
                      ui::color_u32(limit ? ui::palette().warning : ui::palette().muted), note);
    }
}

// What the HUD's chat box and match menu ask of the match screen.
class MatchHudActions final : public HudActions {
public:
    // Keeps references only. draw_match_hud builds one on the stack for each frame, so neither the
    // context nor the world may go away before draw_hud returns.
    MatchHudActions(ScreenContext& context, GameWorld& world) : context_(context), world_(world) {}

    std::string& chat_draft() override { return world_.hud_input().chat_text; }
    void send_chat(std::string_view line, proto::ChatScope plain) override { submit_chat(context_, line, plain); }
    // Drops the draft along with the box; otherwise the unsent text would still be there when the
    // chat is opened again.
    void close_chat() override {
        InputState& input = world_.hud_input();
        input.chat_open = false;
        input.chat_text.clear();
    }
    // The brn:: is needed: without it the name finds this member first and the call would recurse
    // for ever.
    ui::LogLine format_chat_line(const LoggedLine& line) override { return brn::format_chat_line(line); }

    void close_match_menu() override { world_.hud_input().menu_open = false; }
    // Qualified for the same reason: the member of this name takes no arguments and would hide the
    // free function.
    void open_options() override { brn::open_options(context_, -1, -1); }
    void open_report() override { context_.state.staff.open_report(); }
    void open_kick_vote() override { context_.state.staff.open_vote_call(); }
    void open_staff_panel() override { context_.state.staff.open_staff_panel(); }
    void leave_match() override { context_.match.leave_match(); }

private:
    ScreenContext& context_;
    GameWorld& world_;
};

// Where the pay is laid: over the score board's result bar when the world shows one, else low in the middle.
BoardRect result_panel(const std::optional<BoardRect>& board) {
    if (board) return *board;
    // Centred but for half a unit. On a design width of 1024 the panel runs from 190 to 835, and
    // it is 140 units high.
    const float left = ui::design_width() / 2 - 322;
    return {left, 657, left + 645, 797};
}

}  // namespace

// Entries are appended in a fixed order and each is left out at its neutral value. The found box
// comes last and adds no blanks after its name.
std::string result_bonus_line(const proto::ResultRow& row) {
    std::string line;
    // Two significant digits are printed, so 150 reads x1.5 and 200 reads x2.
    if (row.sp_pct > usual_pct) line += eng::stringf("Event SP x%.2g   ", row.sp_pct / 100.0);
    if (row.xp_pct > usual_pct) line += eng::stringf("Event XP x%.2g   ", row.xp_pct / 100.0);
    if (row.clan_points > 0) line += eng::stringf("Clan Point : +%u   ", row.clan_points);
    if (row.special > 0) line += eng::stringf("Special points +%u SP   ", row.special);
    // The set is looked up before the test for 0, so part_set is also called for a row without a
    // set.
    const PartSet& set = part_set(static_cast<PartSetId>(row.set));
    if (row.set != 0 && set.bonus > 0) line += eng::stringf("%s set: XP +%d%%   ", set.name, set.bonus);
    if (row.bags > 0) line += eng::stringf("%u Duffle Bag%s   ", row.bags, row.bags == 1 ? "" : "s");
    // A value of box_count or above stands for no box; the test also keeps box_info from being
    // asked for an entry past the last.
    if (row.dropped < box_count) line += std::string("Found: ") + box_info(row.dropped).name;
    return line;
}

// The first case that applies wins: pay still pending, then the daily limit, then the levels left.
// Only the last one writes `storage`, and the pointer returned then lasts as long as that string
// is left alone. With 7 levels left the note is "7 of today's 25 levels left".
const char* result_note(const proto::ResultRow& row, std::string& storage) {
    if (row.pending) return "Ploverkin is counting this match's pay...";
    if (row.xp_capped) return "Daily experience limit reached: SP still counts; resets at 00:00 UTC";
    if (row.levels_left >= all_levels) return nullptr;
    storage = eng::stringf("%u of today's 25 levels left", row.levels_left);
    return storage.c_str();
}

namespace {

// The HUD's frame, as the match screen and the result screen hand it over.
void draw_match_hud(ScreenContext& context, GameWorld& world) {
    const eng::PixelSize picture = context.program.picture_size();
    // Handed to the HUD by address, so it has to be a named object that lives past the draw_hud
    // call.
    MatchHudActions actions(context, world);
    const WorldState& state = world.state();
    // Designated initialisers must follow the order in which the struct declares its members, so a
    // new field goes in at its declared place. The pointers are borrowed from the context for this
    // one frame.
    draw_hud({.world = state,
              .settings = context.settings,
              .now = context.clock.now,
              .spread = world.spread(crosshair_recoil_factor),
              .picture = {static_cast<float>(picture.width), static_cast<float>(picture.height)},
              .score_board_test = state.test.scores_shown,
              .touch_controls = context.settings.touch.touch_controls,
              .map_title = context.maps.map_title(state.room.map),
              .net_graph = &context.state.net_graph,
              .ping_ms = static_cast<float>(context.session.link.ping_ms()),
              .frame_rate = context.clock.fps,
              .keys = &context.window.input,
              .chat_lines = &context.session.chat_log.room_chat,
              .staff_role = static_cast<int>(context.session.joined.profile.role),
              .actions = &actions,
              .mode_description = mode_description(state.room.mode),
              .map_entry = context.maps.find_map(state.room.map),
              .mission_kind = context.maps.map_mission(state.room.map),
              .pad_active = context.controller.pad_active,
              .pad_kind = context.controller.state().kind,
              .test_undead = static_cast<uint8_t>(state.test.undead),
              .test_undead_choosing = state.test.undead_choosing,
              .horror_items = &context.session.inventory.held.horror_items,
              .cannon_ball_model = world.cannon_ball_model()});
}

}  // namespace

// Three cases: with no world it goes back to the room, or to the server list when there is no
// room; with a world still loading it shows the loading screen; otherwise it draws the HUD.
void match_screen(ScreenContext& context) {
    GameWorld* world = context.match.world();
    if (!world) {
        context.navigation.go(context.session.lobby.room ? Screen::room : Screen::servers);
        return;
    }
    if (!world->ready()) {
        // Every match loads first: the net graph starts afresh with it rather than showing the last match's bars.
        context.state.net_graph = NetGraphSamples{};
        // This opens a fluid layout scope of its own, which is why the one below starts only after
        // the early return.
        loading_screen(context);
        return;
    }
    const ui::FluidLayoutScope fluid;
    draw_match_hud(context, *world);
}

void result_screen(ScreenContext& context) {
    ui::FluidLayoutScope fluid;
    Session& session = context.session;
    // A reference into the lobby state, since the countdown's start has to last from frame to
    // frame.
    double& since = context.state.lobby.result_since;
    const double now = context.clock.now;
    // Overwrites the start left by an earlier result. With frames at 100.00, 100.02 and 100.04 the
    // start ends at 100.04 and the screen leaves at 112.04.
    if (now - context.navigation.screen_since() < entry_window) since = now;

    // The world's end-of-match view: its score board with the result underbar, which the pay is laid over.
    GameWorld* world = context.match.world();
    if (world && world->ready()) draw_match_hud(context, *world);

    // A result may still arrive within two seconds of the screen opening; after that the match is
    // left without one. The countdown is not started again for it: a result that comes after 1.5
    // seconds has about 10.5 left.
    if (!session.match.match_result) {
        if (now - context.navigation.screen_since() > no_result_seconds) context.match.leave_match();
        return;
    }
    const BoardRect panel = result_panel(world ? score_board_frame(world->state()) : std::nullopt);
    const float x0 = panel.left;
    const float y0 = panel.top;
    const float x1 = panel.right;
    const float y1 = panel.bottom;
    // Only the pay slides in. The countdown and the button are placed from y1 and stand still.
    const float top = y0 - 4 + ui::slide_offset("result.panel", 30, 0.4f);
    // The left edge of the text scales with the panel: on the fallback panel, 645 wide, it lies
    // about 170 units in.
    const float x = x0 + 152 * (x1 - x0) / 576;
    if (const proto::ResultRow* row = own_row(session)) draw_pay(*row, x, top);

    // Held at 0 so that a late frame can't print a negative time; the test below still sees the
    // end.
    const double left = std::max(0.0, result_seconds - (now - since));
    ui::draw_text(ImGui::GetForegroundDrawList(), ui::font_regular(), 13, x, y1 - 30,
                  ui::color_u32(ui::palette().muted), eng::stringf("Back to the room in %.0f s", left));
    // The braces hold x, y, width and height, not two corners: the button ends 16 units from the
    // panel's right edge and 12 above its bottom.
    const bool back =
        ui::floating_button("##backroom", "Back to the room", {x1 - 236, y1 - 52, 220, 40}, ui::ButtonStyle::gold);
    if (back || left <= 0) {
        // Both are cleared before leaving, so that the next result screen can't find this match's
        // pay and show it as its own.
        session.match.match_result.reset();
        session.match.match_rewards.reset();
        context.match.leave_match();
    }
}

}  // namespace brn
