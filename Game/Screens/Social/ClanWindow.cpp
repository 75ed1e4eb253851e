// The clan window: the player's clan at a glance, its notice, members, applications, log and the other clans; or,
// without a clan, the clans to join and the form to found one.
#include <algorithm>

#include "Engine/Core/Text.h"
#include "Game/Client/FrameClock.h"
#include "Game/Screens/Context/ScreenContext.h"
#include "Game/Screens/Context/ScreenState.h"
#include "Game/Screens/Social/ClanMarkView.h"
#include "Game/Screens/Social/ClanViews.h"
#include "Game/Screens/Social/Social.h"
#include "Game/Screens/Social/SocialTexts.h"
#include "Game/Session/Session.h"
#include "Game/Ui/Kit.h"

namespace brn {
namespace {

using ui::kit::Box;
namespace c = social_colours;

// Left, top, right and bottom in the Kit's layout units, not pixels. log_tab derives its layout
// from these edges: the tab content becomes 160 to 864 across (142 + 18, 882 - 18) and 308 to 616
// down (92 + 216, 676 - 60).
constexpr Box window_box = {142, 92, 882, 676};
constexpr Box asking_box = {142, 292, 882, 322};
constexpr float info_pitch = 16.5f;

constexpr int emblem_button_id = 3300;
constexpr int open_button_id = 3301;
constexpr int notice_edit_id = 3302;
constexpr int notice_save_id = 3303;
constexpr int notice_cancel_id = 3304;
constexpr int notice_edit_button_id = 3305;
// The base of a run: log_tab adds the tab index, so 3310 to 3313 are taken. A new control needs an
// id outside that run.
constexpr int tab_ids = 3310;
constexpr int log_list_id = 3320;
constexpr int leave_button_id = 3321;
constexpr int close_id = 3322;

// Rows step down by info_pitch from 60 under the window's top. Row 4 runs from 126 to 142.5, just
// short of the notice strip at 144, so a sixth row would overlap it. Values stop at R - 160 to
// leave the right edge to the officer buttons, which begin at R - 150.
void info_row(int row, float x0, float y0, float R, std::string_view label, std::string_view value, ImU32 colour) {
    const float y = y0 + 60 + info_pitch * static_cast<float>(row);
    ui::kit::text({x0 + 132, y, x0 + 202, y + info_pitch}, label, c::label_grey);
    ui::kit::text({x0 + 202, y, R - 160, y + info_pitch}, value, colour);
}

void overview(ScreenContext& context, const proto::ClanState& clan, ClanRank rank, float x0, float y0, float R) {
    ui::kit::dark_box({x0 + 18, y0 + 36, x0 + 118, y0 + 136});
    draw_clan_mark(context, clan.mark, {x0 + 22, y0 + 40, x0 + 114, y0 + 132});
    ui::kit::text({x0 + 132, y0 + 34, R - 330, y0 + 58}, clan.name, c::gold, ui::Align::left, true, 18);
    ui::kit::text({R - 330, y0 + 36, R - 160, y0 + 58}, std::string("You: ") + clan_rank_name(rank),
                  clan_rank_colour(rank), ui::Align::right);

    const auto online = std::ranges::count_if(clan.members, [](const proto::ClanMember& each) { return each.online; });
    info_row(0, x0, y0, R, "Owner", clan.master, c::gold);
    info_row(1, x0, y0, R, "Founded", clan.founded, c::text_white);
    info_row(2, x0, y0, R, "Members",
             eng::stringf("%zu / %d, %d online", clan.members.size(), clan_full_at, static_cast<int>(online)),
             c::text_white);
    info_row(3, x0, y0, R, "Joining",
             clan.open ? "Open: any soldier may join at once" : "Closed: by application or invitation",
             clan.open ? c::green : c::orange);
    // A clan with no battle of any outcome gets a hint in place of a row of zeros.
    if (clan.wins + clan.losses + clan.draws == 0) {
        info_row(4, x0, y0, R, "Battles", "None fought yet: meet another clan in a Clan War channel", c::hint_grey);
    } else {
        info_row(4, x0, y0, R, "Battles",
                 eng::stringf("%u won, %u lost, %u drawn   Clan Point %s   Clan Rank %u", clan.wins, clan.losses,
                              clan.draws, eng::group_digits(clan.points).c_str(), unsigned{clan.rank}),
                 c::gold);
    }
}

// Each button is drawn just for ranks that clan_can allows, so a recruit may see an empty corner
// here rather than greyed buttons. The two places are fixed: with the first button missing, the
// second does not move up.
void officer_buttons(ScreenContext& context, const proto::ClanState& clan, ClanRank rank, float y0, float R) {
    Session& session = context.session;
    if (clan_can(rank, ClanAction::mark) &&
        ui::kit::text_button(emblem_button_id, {R - 150, y0 + 36, R, y0 + 58},
                             clan.mark.emblem.empty() ? "Make an emblem" : "Change emblem", true,
                             "The emblem maker: the clan's own mark, from shapes you place, size, turn and colour")) {
        // The maker is opened before this window is closed, so the player goes from one straight
        // to the other.
        open_emblem_maker(context, clan.mark, true);
        ui::kit::close_window();
    }
    if (clan_can(rank, ClanAction::open) &&
        ui::kit::text_button(open_button_id, {R - 150, y0 + 62, R, y0 + 84},
                             clan.open ? "Close the clan" : "Open the clan", true,
                             clan.open ? "Closed: soldiers apply and an officer answers, or are asked in"
                                       : "Open: any soldier may join at once (those waiting on an answer are let in)"))
        session.clans.clan_action(proto::ClanOp::set_open, {}, clan.open ? "closed" : "open");
}

// Shows either the edit row or the notice as it stands. The draft lives in SocialState's
// notice_edit, apart from clan.notice, so a fresh clan state arriving while the player types does
// not overwrite the text.
void notice_strip(ScreenContext& context, const proto::ClanState& clan, ClanRank rank, float x0, float y0, float R) {
    SocialState& state = context.state.social;
    const float top = y0 + 144;
    const float bottom = y0 + 167;
    ui::kit::sprite("clan_notice_title", {x0 + 18, y0 + 147, x0 + 76, y0 + 164});
    const bool may_edit = clan_can(rank, ClanAction::notice);
    // The rank is checked on each frame as well as the flag, so a player who loses the right in
    // the middle of an edit falls back to the reading view.
    if (state.notice_editing && may_edit) {
        const bool entered = ui::kit::edit_box(notice_edit_id, {x0 + 82, top, R - 136, bottom}, state.notice_edit, 80,
                                               "a line for the members");
        // Enter in the box counts as Save. The button is called first in the condition, because
        // the short circuit would otherwise leave it undrawn on the frame Enter is pressed.
        if (ui::kit::text_button(notice_save_id, {R - 130, top, R - 68, bottom}, "Save") || entered) {
            context.session.clans.clan_action(proto::ClanOp::notice, {}, state.notice_edit);
            state.notice_editing = false;
        }
        if (ui::kit::text_button(notice_cancel_id, {R - 62, top, R, bottom}, "Cancel")) state.notice_editing = false;
        return;
    }
    // Without the right to edit, the box takes over the room of the Edit button and runs to R.
    const Box box = {x0 + 82, top, may_edit ? R - 68 : R, bottom};
    ui::kit::dark_box(box);
    const Box inside = box.inset(6, 0);
    if (clan.notice.empty()) {
        ui::kit::text(inside, "No notice.", c::hint_grey);
    } else {
        ui::kit::text(inside, clan.notice, c::text_white);
    }
    if (may_edit && ui::kit::text_button(notice_edit_button_id, {R - 62, top, R, bottom}, "Edit", true,
                                         "Write the clan's notice")) {
        // The draft starts from the present notice each time, so text left from a cancelled edit
        // does not come back.
        state.notice_edit = clan.notice;
        state.notice_editing = true;
    }
}

void log_list(ScreenContext& context, const proto::ClanState& clan, Box box) {
    if (clan.log.empty()) {
        ui::kit::text({box.left, box.top + 80, box.right, box.top + 100}, "Nothing has happened yet.", c::hint_grey,
                      ui::Align::centre);
        return;
    }
    // Read once before the list, so all rows measure their age from the same moment.
    const uint64_t now = context.session.status.service_time();
    ui::kit::row_list(log_list_id, box, static_cast<int>(clan.log.size()), 20, -1, [&](int index, Box row, bool, bool) {
        const proto::ClanLogLine& line = clan.log[static_cast<size_t>(index)];
        ui::kit::text({row.left + 8, row.top, row.left + 110, row.bottom}, ago_text(now, line.time), c::hint_grey,
                      ui::Align::left, false, 11);
        ui::kit::text({row.left + 114, row.top, row.right - 6, row.bottom}, line.text, c::text_white, ui::Align::left,
                      false, 12);
    });
}

// An owner is offered disbanding in place of leaving. Both forms share the place, the id and
// clan_confirm, and are told apart by the words "disband" and "leave"; the early return keeps the
// second from being drawn over the first. Neither request is sent until two_step_button answers
// true.
void leave_button(ScreenContext& context, ClanRank rank, float x0, float y1) {
    SocialState& state = context.state.social;
    const double now = context.clock.now;
    const Box place = {x0 + 18, y1 - 42, x0 + 168, y1 - 18};
    if (rank == ClanRank::owner) {
        if (ui::kit::two_step_button(state.clan_confirm, leave_button_id, "disband", place, "Disband the clan",
                                     "Sure? Disband it", now, true,
                                     "Every member is let go and the clan is gone. To leave it standing, hand it "
                                     "over first (Members, Make Owner)"))
            context.session.clans.clan_action(proto::ClanOp::disband, {}, {});
        return;
    }
    if (ui::kit::two_step_button(state.clan_confirm, leave_button_id, "leave", place, "Leave the clan", "Sure? Leave",
                                 now))
        context.session.clans.leave_clan();
}

}  // namespace

ClanRank clamped_rank(ClanRank rank) {
    return std::min(rank, ClanRank::owner);
}

// The switch names each rank and has no default, so a compiler that warns about unhandled values
// can point here when a rank is added. Owner leaves the switch to reach the final return, which
// keeps a value on every path.
ImU32 clan_rank_colour(ClanRank rank) {
    switch (clamped_rank(rank)) {
        case ClanRank::recruit: return c::label_grey;
        case ClanRank::member: return c::text_white;
        case ClanRank::lieutenant: return c::mint;
        case ClanRank::co_owner: return c::lime;
        case ClanRank::owner: break;
    }
    return c::gold;
}

void log_tab(ScreenContext& context, const proto::ClanState& clan, float x0, float y0, float x1, float y1) {
    SocialState& state = context.state.social;
    const float R = x1 - 18;
    // Clamped once here and handed on. With a raw rank above the Owner's, the test for the owner
    // in leave_button would fail and offer "Leave the clan".
    const ClanRank rank = clamped_rank(clan.my_rank);
    overview(context, clan, rank, x0, y0, R);
    officer_buttons(context, clan, rank, y0, R);
    notice_strip(context, clan, rank, x0, y0, R);

    // The count appears just for ranks that may answer, and when someone is waiting; in other
    // cases the tab reads plain "Applications".
    const bool answers = clan_can(rank, ClanAction::answer) && !clan.applicants.empty();
    const std::string labels[] = {
        eng::stringf("Members (%zu)", clan.members.size()),
        answers ? eng::stringf("Applications (%zu)", clan.applicants.size()) : std::string("Applications"), "Log",
        "Other clans"};
    // Runs before the switch below, so a click changes the content within the same frame. Tabs are
    // 132 wide on a pitch of 136: tab 2 begins at x0 + 18 + 272.
    for (int tab = 0; tab < 4; ++tab) {
        const float left = x0 + 18 + 136 * static_cast<float>(tab);
        if (ui::kit::text_tab(tab_ids + tab, {left, y0 + 178, left + 132, y0 + 204}, labels[tab],
                              state.clan_tab == tab))
            state.clan_tab = tab;
    }
    ui::kit::fill_rect({x0 + 12, y0 + 208, x1 - 12, y0 + 209}, c::rule_grey);

    const Box content = {x0 + 18, y0 + 216, R, y1 - 60};
    switch (state.clan_tab) {
        case 0: members_tab(context, clan, rank, content.left, content.top, content.right, content.bottom); break;
        case 1: applications_tab(context, clan, rank, content.left, content.top, content.right, content.bottom); break;
        case 2: log_list(context, clan, content); break;
        // Tab 3. The listing that clans_list returns is dropped, since no join button is drawn in
        // this view.
        default: clans_list(context, content.left, content.top, content.right, content.bottom); break;
    }

    leave_button(context, rank, x0, y1);
    if (ui::kit::sprite_button(close_id, "close_1", {x1 - 91, y1 - 50, R, y1 - 9})) {
        state.clan_open = false;
        ui::kit::close_window();
    }
}

// Picks one of three views: the waiting line while the session holds no clan state, the in-clan
// view for a member, and the joining view for a state whose member flag is off. Once begin_window
// has answered true, each way out goes through end_window.
void clan_window(ScreenContext& context) {
    SocialState& state = context.state.social;
    const std::optional<proto::ClanState>& clan = context.session.clans.clan;
    const bool in_clan = clan && clan->member;
    if (!ui::kit::begin_window("Clan", window_box, in_clan ? "CLAN" : "CLANS", &state.clan_open)) return;
    // clan_open was passed by address, so it can be cleared during begin_window. The window is
    // then ended without drawing its content.
    if (!state.clan_open) {
        ui::kit::end_window();
        return;
    }
    const Box& b = window_box;
    if (!clan) {
        ui::kit::text(asking_box, "Asking the server about your clan...", c::hint_grey, ui::Align::centre);
    } else if (in_clan) {
        // clan_tab is shared by both views: 0 to 3 belong to a member, 3 and up to a player
        // without a clan. Someone let in while on tab 4 lands on Members, and someone who leaves
        // from tab 1 lands on tab 3.
        if (state.clan_tab > 3) state.clan_tab = 0;
        log_tab(context, *clan, b.left, b.top, b.right, b.bottom);
    } else {
        if (state.clan_tab < 3) state.clan_tab = 3;
        clanless_view(context, *clan, b.left, b.top, b.right, b.bottom);
    }
    ui::kit::end_window();
}

}  // namespace brn
