// Without a clan: every clan of the account service to join or apply to, and the form that founds a new one with
// its mark.
#include "Data/Lobby/ClanMarks.h"
#include "Engine/Core/Text.h"
#include "Game/Client/FrameClock.h"
#include "Game/Screens/Context/ScreenContext.h"
#include "Game/Screens/Context/ScreenState.h"
#include "Game/Screens/Social/ClanMarkView.h"
#include "Game/Screens/Social/ClanViews.h"
#include "Game/Screens/Social/SocialTexts.h"
#include "Game/Session/Session.h"
#include "Game/Ui/ImageStore.h"
#include "Game/Ui/Kit.h"

namespace brn {
namespace {

using ui::kit::Box;
namespace c = social_colours;

// Also caps how often the service is asked: clans_list sends at most one request per interval by
// itself, and the Refresh button gets round the wait by moving the stored time back.
constexpr double clans_refresh_seconds = 5;
constexpr int join_tab_id = 3360;
constexpr int found_tab_id = 3361;
constexpr int withdraw_id = 3362;
constexpr int clans_list_id = 3363;
constexpr int join_id = 3364;
constexpr int refresh_id = 3365;
constexpr int close_id = 3366;
// First of three ids in a row: the radio of layer n uses 3370 + n, so 3370 to 3372 must stay free
// for them.
constexpr int layer_radio_ids = 3370;
constexpr int surprise_id = 3373;
constexpr int own_emblem_id = 3374;
constexpr int quorvale_mark_id = 3375;
constexpr int pieces_id = 3376;
constexpr int name_edit_id = 3377;
constexpr int notice_edit_id = 3378;
constexpr int confirm_id = 3379;
constexpr int cancel_id = 3380;

// Indexed by layer, in the order layer_id and the image store's clan_mark_image use: 0, 1, 2.
constexpr const char* layer_names[] = {"Background", "Frame", "Symbol"};
constexpr ImU32 faint = ui::white(90);

// Gives 0 while clan_marks is null, so callers must cope with an empty layer, above all before a
// modulo.
int piece_count(ScreenContext& context, int layer) {
    return context.images.clan_marks ? context.images.clan_marks->count(layer) : 0;
}

// Returns a reference into the mark, so assigning to the result changes the mark itself. Any layer
// other than 0 and 1 ends at the symbol.
uint8_t& layer_id(ClanMark& mark, int layer) {
    return layer == 0 ? mark.background : layer == 1 ? mark.frame : mark.symbol;
}

// The left columns are measured from the row's left edge and the right ones from its right edge;
// the notice takes what lies between x + 250 and X - 214. The mark ends 33 below the top, which
// fits the row height of 36 that clans_list passes.
void clan_row(ScreenContext& context, const proto::ClanListing& clan, Box row) {
    const float x = row.left;
    const float X = row.right;
    const float y = row.top;
    const float Y = row.bottom;
    draw_clan_mark(context, clan.mark, {x + 4, y + 3, x + 34, y + 33});
    ui::kit::text({x + 42, y + 1, x + 250, y + 19}, clan.name, c::gold, ui::Align::left, true, 13);
    // A clan that has played nothing would show only zeros, so its owner stands there instead of
    // rank, results and points.
    if (clan.wins + clan.losses + clan.draws == 0) {
        ui::kit::text({x + 42, y + 18, x + 250, Y - 1}, "Owner  " + clan.owner, c::label_grey, ui::Align::left, false,
                      11);
    } else {
        ui::kit::text({x + 42, y + 18, x + 250, Y - 1},
                      eng::stringf("Rank %u   %u-%u-%u   %s pts", unsigned{clan.rank}, clan.wins, clan.losses,
                                   clan.draws, eng::group_digits(clan.points).c_str()),
                      c::gold, ui::Align::left, false, 11);
    }
    ui::kit::text({x + 250, y, X - 214, Y}, clan.notice, c::hint_grey, ui::Align::left, false, 11);
    // The same test as in clan_join_button, so the orange count and the disabled button agree. A
    // count above the limit is full too.
    const bool full = clan.members >= clan_full_at;
    ui::kit::text({X - 210, y + 1, X - 80, y + 19},
                  eng::stringf("%u / %d members", unsigned{clan.members}, clan_full_at),
                  full ? c::orange : c::text_white, ui::Align::right, true, 11);
    ui::kit::text({X - 210, y + 18, X - 80, Y - 1}, eng::stringf("%u online", unsigned{clan.online}),
                  clan.online > 0 ? c::green : c::hint_grey, ui::Align::right, false, 11);
    ui::kit::text({X - 74, y, X - 6, Y}, clan.open ? "OPEN" : "CLOSED", clan.open ? c::green : c::orange,
                  ui::Align::centre, true, 11);
}

// Shows the pieces of the chosen layer as tiles and writes a click straight into found_mark. Frame
// and symbol may be left out, so their grid starts with a "none" tile and tile n is piece n. A
// background is required: its grid has no such tile, and tile n is piece n + 1.
void mark_pieces(ScreenContext& context, float x0, float t, float W) {
    SocialState& state = context.state.social;
    // The layer indexes layer_names below, so it is held to 0 to 2 first.
    const int layer = std::clamp(state.found_layer, 0, 2);
    const int count = piece_count(context, layer);
    ui::kit::section_title(x0 + 184, t + 34, W, eng::stringf("%s  (%d)", layer_names[layer], count));
    const bool has_none = layer != 0;
    const int tiles = has_none ? count + 1 : count;
    uint8_t& current = layer_id(state.found_mark, layer);
    // Piece 5 selects tile 5 among the frames but tile 4 among the backgrounds. A background of 0
    // gives -1, which matches no tile.
    const int selected = has_none ? current : current - 1;
    const ClanMark& mark = state.found_mark;
    const int clicked =
        ui::kit::tile_grid(pieces_id, {x0 + 184, t + 54, W, t + 284}, tiles, 44, selected, [&](int index, Box tile) {
            const int piece = has_none ? index : index + 1;
            if (piece == 0) {
                ui::kit::text(tile, "none", c::hint_grey, ui::Align::centre, true, 11);
                return;
            }
            // The chosen background lies faintly under each frame or symbol, to show how the two
            // go together.
            if (has_none) ui::kit::image(context.images.clan_mark_image(0, mark.background), tile, faint);
            ui::kit::image(context.images.clan_mark_image(layer, piece), tile);
        });
    // The reverse of the mapping above: a click on background tile 4 stores piece 5. A negative
    // value means that no tile was clicked in this frame.
    if (clicked >= 0) current = static_cast<uint8_t>(has_none ? clicked : clicked + 1);
}

// Derives all three layers from one number made of the clock's milliseconds, so two calls within
// the same millisecond give the same mark.
void surprise_mark(ScreenContext& context) {
    ClanMark& mark = context.state.social.found_mark;
    const auto milliseconds = static_cast<uint64_t>(context.clock.now * 1000);
    // The unsigned product wraps at 32 bits, which is well defined; it spreads neighbouring
    // milliseconds far apart. The layers then read it from bit 0, bit 8 and bit 16, so that they
    // don't move in step.
    const uint32_t s = static_cast<uint32_t>(milliseconds) * 2654435761u;
    const int backgrounds = piece_count(context, 0);
    const int frames = piece_count(context, 1);
    const int symbols = piece_count(context, 2);
    // With 10 backgrounds the remainder 0 to 9 becomes piece 1 to 10. The max keeps the divisor
    // from being zero when no pieces are there; the result is then 1.
    mark.background = static_cast<uint8_t>(s % static_cast<uint32_t>(std::max(backgrounds, 1)) + 1);
    // Here 0 is a wanted outcome, no frame: with 4 frames the remainder by 5 gives 0 to 4. The
    // symbol below is drawn like the background and is never 0.
    mark.frame = frames > 0 ? static_cast<uint8_t>((s >> 8) % static_cast<uint32_t>(frames + 1)) : 0;
    mark.symbol = static_cast<uint8_t>((s >> 16) % static_cast<uint32_t>(std::max(symbols, 1)) + 1);
    // draw_clan_mark prefers an own emblem to the pieces, so the new pieces would stay hidden if
    // it were kept.
    mark.emblem.clear();
}

}  // namespace

// Label, enabled state and hint for the join button. The hints are string literals, so the
// pointers in the result stay valid; nullptr means that there is nothing to explain.
JoinButton clan_join_button(const proto::ClanListing* picked, const std::string& applied) {
    if (!picked) return {"Join", false, "Pick a clan first"};
    const bool full = picked->members >= clan_full_at;
    const bool asked = picked->name == applied;
    const char* full_hint = "That clan is full";
    // Checked before the usual case, since an application already sent disables the button even
    // when the clan has room. If the clan is full as well, that hint wins.
    if (asked) {
        return {picked->open ? "Join" : "Asked", false,
                full ? full_hint : "You asked already: its officers will answer"};
    }
    return {picked->open ? "Join" : "Apply", !full, full ? full_hint : nullptr};
}

// Draws the list and returns the picked clan, or nullptr when nothing is picked or the picked clan
// is no longer listed. The pointer leads into session.clans.clans, so use it within the frame and
// don't store it.
const proto::ClanListing* clans_list(ScreenContext& context, float x0, float y0, float x1, float y1) {
    Session& session = context.session;
    SocialState& state = context.state.social;
    if (context.clock.now - state.clans_asked_at > clans_refresh_seconds) {
        session.clans.browse_clans();
        // Noted when the request goes out, not when the answer comes; otherwise every frame would
        // ask again while the answer is on its way.
        state.clans_asked_at = context.clock.now;
    }
    const Box box = {x0, y0, x1, y1};
    const std::optional<std::vector<proto::ClanListing>>& clans = session.clans.clans;
    // An unset optional means that no list has arrived yet, an empty vector that the list arrived
    // and holds no clan. The text below tells the two apart.
    if (!clans || clans->empty()) {
        ui::kit::dark_box(box);
        ui::kit::text({x0, y0 + 60, x1, y0 + 80},
                      clans ? "There are no clans yet. Found the first one." : "Asking the server for the clans...",
                      c::hint_grey, ui::Align::centre);
        return nullptr;
    }
    int picked = -1;
    for (size_t i = 0; i < clans->size(); ++i) {
        // The pick is remembered by name because a refreshed list may hold the clan at another
        // index, or not at all.
        if ((*clans)[i].name == state.picked_clan) picked = static_cast<int>(i);
    }
    const int clicked = ui::kit::row_list(
        clans_list_id, box, static_cast<int>(clans->size()), 36, picked,
        [&](int index, Box row, bool, bool) { clan_row(context, (*clans)[static_cast<size_t>(index)], row); });
    // A click replaces the pick at once, so the caller's text and button already fit the new clan
    // in this frame.
    if (clicked >= 0) {
        picked = clicked;
        state.picked_clan = (*clans)[static_cast<size_t>(clicked)].name;
    }
    return picked >= 0 ? &(*clans)[static_cast<size_t>(picked)] : nullptr;
}

// clan_tab 4 shows the founding form; any other value shows the list, with the join tab lit only
// at 3. The tabs come first, so a click changes the view in the same frame.
void clanless_view(ScreenContext& context, const proto::ClanState& clan, float x0, float y0, float x1, float y1) {
    Session& session = context.session;
    SocialState& state = context.state.social;
    const float R = x1 - 18;
    if (ui::kit::text_tab(join_tab_id, {x0 + 18, y0 + 32, x0 + 148, y0 + 58}, "Join a clan", state.clan_tab == 3))
        state.clan_tab = 3;
    if (ui::kit::text_tab(found_tab_id, {x0 + 152, y0 + 32, x0 + 282, y0 + 58}, "Found a clan", state.clan_tab == 4))
        state.clan_tab = 4;
    ui::kit::fill_rect({x0 + 12, y0 + 62, x1 - 12, y0 + 63}, c::rule_grey);
    if (state.clan_tab == 4) {
        // The form measures from its own top, 34 below the window's: its first title at t + 34
        // lands at y0 + 68, just under the rule.
        found_clan(context, x0, y0 + 34, x1, y1);
        return;
    }

    float top = y0 + 72;
    if (!clan.applied.empty()) {
        ui::kit::dark_box({x0 + 18, top, R, top + 28});
        ui::kit::text(
            {x0 + 28, top, R - 120, top + 28},
            "You asked to join " + clan.applied + ". Its officers will answer; you may wait, or take it back.",
            c::gold);
        if (ui::kit::text_button(withdraw_id, {R - 112, top + 3, R - 3, top + 25}, "Take it back", true,
                                 "Withdraw your application"))
            session.clans.clan_action(proto::ClanOp::cancel_apply, {}, {});
        // The banner pushes title and list down by 36. The list's lower edge is fixed at y1 - 100,
        // so it gets shorter and the texts and buttons below stay put.
        top += 36;
    }
    const size_t listed = session.clans.clans ? session.clans.clans->size() : 0;
    ui::kit::section_title(x0 + 18, top, R, eng::stringf("CLANS  %zu", listed));
    const proto::ClanListing* picked = clans_list(context, x0 + 18, top + 22, R, y1 - 100);

    std::string about = "Pick a clan. An open clan takes you at once; a closed one's officers answer your application.";
    if (picked && picked->open) about = picked->name + " is open: join, and you are in at once, as a Recruit.";
    if (picked && !picked->open)
        about = picked->name +
                " is closed: apply, and its Lieutenants, Co-Owners or Owner answer. You are told when they do.";
    ui::kit::wrapped_text({x0 + 18, y1 - 94, R, y1 - 60}, about, c::hint_grey, 11);

    const JoinButton join = clan_join_button(picked, clan.applied);
    // The button stands first in the condition so that it is drawn even without a pick; testing
    // picked then guards the use of its name. One operation serves open and closed clans alike.
    if (ui::kit::text_button(join_id, {x0 + 18, y1 - 42, x0 + 148, y1 - 18}, join.label, join.enabled, join.hint) &&
        picked)
        session.clans.clan_action(proto::ClanOp::apply, {}, picked->name);
    if (ui::kit::text_button(refresh_id, {x0 + 154, y1 - 42, x0 + 254, y1 - 18}, "Refresh", true,
                             "Ask the server for the list again"))
        state.clans_asked_at = -100;
    if (ui::kit::sprite_button(close_id, "close_1", {x1 - 91, y1 - 50, R, y1 - 9})) {
        state.clan_open = false;
        ui::kit::close_window();
    }
}

// The form keeps its input in SocialState: mark, layer, name and notice last from frame to frame,
// and mark is a reference to found_mark, so each control below sees what those above it just
// changed.
void found_clan(ScreenContext& context, float x0, float t, float x1, float y1) {
    SocialState& state = context.state.social;
    const float W = x1 - 18;
    ClanMark& mark = state.found_mark;

    ui::kit::section_title(x0 + 18, t + 34, x0 + 164, "MARK");
    ui::kit::dark_box({x0 + 18, t + 54, x0 + 164, t + 200});
    draw_clan_mark(context, mark, {x0 + 27, t + 63, x0 + 155, t + 191});
    for (int layer = 0; layer < 3; ++layer) {
        const float y = t + 212 + 24 * static_cast<float>(layer);
        if (ui::kit::radio(layer_radio_ids + layer, x0 + 18, y, layer_names[layer], state.found_layer == layer))
            state.found_layer = layer;
        const int id = layer_id(mark, layer);
        const std::string count =
            id == 0 ? std::string("none") : eng::stringf("%d/%d", id, piece_count(context, layer));
        ui::kit::text({x0 + 110, y, x0 + 164, y + 18}, count, c::hint_grey, ui::Align::right, true, 11);
    }

    if (ui::kit::text_button(surprise_id, {x0 + 18, t + 290, x0 + 164, t + 312}, "Surprise me")) surprise_mark(context);
    // Read after the surprise button, which may have cleared the emblem, so the labels fit at
    // once.
    const bool own = !mark.emblem.empty();
    if (ui::kit::text_button(own_emblem_id, {x0 + 184, t + 290, x0 + 384, t + 312},
                             own ? "Change your own emblem" : "Make your own emblem", true,
                             "The emblem maker: shapes you place, size, turn and colour yourself")) {
        open_emblem_maker(context, mark, false);
    }
    if (own && ui::kit::text_button(quorvale_mark_id, {x0 + 392, t + 290, W, t + 312}, "Use Quorvale's", true,
                                    "Back to the pieces of Quorvale's own mark builder"))
        mark.emblem.clear();

    // Tests the emblem anew instead of using own, because the button just above may have cleared
    // it; the piece grid then returns in this same frame.
    if (!mark.emblem.empty()) {
        ui::kit::section_title(x0 + 184, t + 34, W, "YOUR OWN EMBLEM");
        ui::kit::dark_box({x0 + 184, t + 54, W, t + 284});
        const size_t shapes = mark.emblem.size();
        ui::kit::text({x0 + 184, t + 150, W, t + 170},
                      eng::stringf("Made of %zu shape%s.", shapes, shapes == 1 ? "" : "s"), c::text_white,
                      ui::Align::centre);
        ui::kit::text({x0 + 184, t + 172, W, t + 190}, "It is the clan's mark everywhere a mark is shown.",
                      c::hint_grey, ui::Align::centre, true, 11);
    } else {
        mark_pieces(context, x0, t, W);
    }

    ui::kit::section_title(x0 + 18, t + 326, W, "CLAN");
    ui::kit::text({x0 + 18, t + 346, x0 + 110, t + 365}, "Clan name", c::label_grey);
    const bool entered = ui::kit::edit_box(name_edit_id, {x0 + 110, t + 346, W, t + 365}, state.found_name, 12,
                                           "2 to 12 letters, digits, spaces");
    ui::kit::text({x0 + 18, t + 370, x0 + 110, t + 389}, "Notice", c::label_grey);
    ui::kit::edit_box(notice_edit_id, {x0 + 110, t + 370, W, t + 389}, state.found_notice, 80,
                      "a line for the members (optional)");

    // The trimmed name is both checked and sent, so spaces at the ends neither count against the
    // rules nor reach the service.
    const std::string name(eng::trim_view(state.found_name));
    std::string why;
    const bool valid = check_clan_name(name, &why);
    const Box message = {x0 + 18, t + 396, W, t + 414};
    // An empty field gets the neutral text, not a complaint, before anything is typed. The confirm
    // button goes by valid alone.
    if (!name.empty() && !valid) {
        ui::kit::text(message, why, c::orange, ui::Align::left, true, 11);
    } else {
        ui::kit::text(message,
                      "You become the clan's Owner. It is founded closed (soldiers apply); you can open it. Its name "
                      "is kept for good.",
                      c::hint_grey, ui::Align::left, true, 11);
    }

    const float M = (x0 + x1) / 2;
    // The button comes before entered, as the other order would skip drawing it in the frame where
    // entered is true. Both ways need a valid name.
    if ((ui::kit::sprite_button(confirm_id, "confirm_1", {M - 78, y1 - 50, M - 5, y1 - 9}, valid, "Found the clan") ||
         entered) &&
        valid)
        context.session.clans.found_clan(name, state.found_notice, mark);
    if (ui::kit::sprite_button(cancel_id, "cancel_1", {M + 5, y1 - 50, M + 78, y1 - 9})) {
        state.clan_open = false;
        ui::kit::close_window();
        // Leaves here so that the window isn't closed a second time below when the emblem maker is
        // open too.
        return;
    }
    // open_emblem_maker has set this flag, so the form gives way to the maker. Unlike cancel, this
    // leaves clan_open as it is.
    if (state.emblem_open) ui::kit::close_window();
}

}  // namespace brn
