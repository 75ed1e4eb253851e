// The clan's people: the members with the officers' tools, the applications to a closed clan, and the popup that
// answers an invitation from a clan.
#include "Common/Rules/Ranks.h"
#include "Engine/Core/Text.h"
#include "Game/Client/FrameClock.h"
#include "Game/Screens/Context/ScreenContext.h"
#include "Game/Screens/Context/ScreenState.h"
#include "Game/Screens/Social/ClanMarkView.h"
#include "Game/Screens/Social/ClanViews.h"
#include "Game/Screens/Social/Social.h"
#include "Game/Screens/Social/SocialTexts.h"
#include "Game/Session/Session.h"
#include "Game/Ui/ImageStore.h"
#include "Game/Ui/Kit.h"

namespace brn {
namespace {

using ui::kit::Box;
namespace c = social_colours;

constexpr int members_list_id = 3330;
constexpr int promote_id = 3331;
constexpr int demote_id = 3332;
constexpr int remove_id = 3333;
constexpr int hand_over_id = 3334;
constexpr int ask_edit_id = 3335;
constexpr int ask_button_id = 3336;
constexpr int applicants_list_id = 3340;
// Each applicant's row takes two ids from here on, so the numbers above 3400 must stay free for as
// many rows as the list can have.
constexpr int applicant_button_ids = 3400;

// The contents of the popup are placed in the same coordinates, not relative to this box, so
// moving it means moving them as well.
constexpr Box invitation_box = {302, 280, 722, 470};
constexpr int yes_id = 3350;
constexpr int no_id = 3351;

// Doesn't check the range. Callers ask clan_can first, and only an allowed step is turned into a
// rank and its name.
ClanRank rank_after(ClanRank rank, int step) {
    return static_cast<ClanRank>(static_cast<int>(rank) + step);
}

void insignia(ScreenContext& context, uint32_t xp, Box box) {
    ui::kit::image(context.images.rank_icon(rank_for_xp(xp)), box, ui::white(), true);
}

// now must be the service's time, as the joined time is compared with it; a joined time of 0 is
// shown as a dash. The columns have to match the headings in members_tab.
void member_row(ScreenContext& context, const proto::ClanMember& member, Box row, uint64_t now) {
    const float x = row.left;
    const float X = row.right;
    const float y = row.top;
    const float Y = row.bottom;
    insignia(context, member.xp, {x + 4, y + 3, x + 22, y + 21});
    const bool mine = member.name == context.session.joined.profile.code_name;
    ui::kit::text({x + 28, y, x + 200, Y}, member.name, mine ? c::yellow : c::text_white);
    ui::kit::text({x + 200, y, x + 350, Y}, rank_name(rank_for_xp(member.xp)), c::label_grey, ui::Align::left, false,
                  11);
    // The member's rank goes through clamped_rank before it picks a name and a colour, just as
    // members_tab does before asking for permissions.
    const ClanRank rank = clamped_rank(member.rank);
    ui::kit::text({x + 350, y, x + 460, Y}, clan_rank_name(rank), clan_rank_colour(rank));
    ui::kit::text({x + 460, y, X - 90, Y}, member.joined == 0 ? std::string("-") : ago_text(now, member.joined),
                  c::hint_grey, ui::Align::left, false, 11);
    ui::kit::text({X - 86, y, X - 6, Y}, member.online ? "Online" : "Offline", member.online ? c::green : c::hint_grey,
                  ui::Align::right, true, 11);
}

}  // namespace

// Draws the member list, then a row of tools that act on the picked member. The viewer's rank and
// the target's decide through clan_can which tools are enabled; a press only sends a request, and
// the list changes once the clan state passed in does.
void members_tab(ScreenContext& context, const proto::ClanState& clan, ClanRank own, float x0, float y0, float x1,
                 float y1) {
    Session& session = context.session;
    SocialState& state = context.state.social;
    // Two clocks are in use: this one times the "Sure?" buttons, while service_now below serves
    // for the ages of memberships.
    const double now = context.clock.now;
    // The headings use the same offsets as the columns of member_row; change both together.
    const auto head = [&](float left, float right, const char* title) {
        ui::kit::text({left, y0, right, y0 + 18}, title, c::hint_grey, ui::Align::left, true, 11);
    };
    head(x0 + 28, x0 + 200, "Soldier");
    head(x0 + 200, x0 + 350, "Level");
    head(x0 + 350, x0 + 460, "Clan rank");
    head(x0 + 460, x1 - 90, "Joined");

    int picked = -1;
    for (size_t i = 0; i < clan.members.size(); ++i) {
        // The pick is kept by name, so it follows the member when the list is reordered and lapses
        // when they leave.
        if (clan.members[i].name == state.picked_member) picked = static_cast<int>(i);
    }
    const uint64_t service_now = session.status.service_time();
    const int clicked =
        ui::kit::row_list(members_list_id, {x0, y0 + 20, x1, y1 - 36}, static_cast<int>(clan.members.size()), 24,
                          picked, [&](int index, Box row, bool, bool) {
                              member_row(context, clan.members[static_cast<size_t>(index)], row, service_now);
                          });
    // Taken over before the tools are drawn, so that they already act on the new pick in this
    // frame.
    if (clicked >= 0) {
        picked = clicked;
        state.picked_member = clan.members[static_cast<size_t>(clicked)].name;
    }

    const proto::ClanMember* target = picked >= 0 ? &clan.members[static_cast<size_t>(picked)] : nullptr;
    // False without a pick and for the viewer's own row, which disables every tool that acts on a
    // member.
    const bool other = target && target->name != session.joined.profile.code_name;
    const std::string name = target ? target->name : std::string();
    // Recruit merely fills the gap when nobody is picked: other is false then, and clan_can isn't
    // asked.
    const ClanRank theirs = target ? clamped_rank(target->rank) : ClanRank::recruit;
    const float top = y1 - 30;
    const float bottom = y1 - 6;

    const bool may_promote = other && clan_can(own, ClanAction::promote, theirs);
    // The next rank is worked out only when the promotion is allowed, so rank_after never steps
    // past the end here. Otherwise the hint gives the rule.
    const std::string promote_hint = may_promote ? "Make " + name + " a " + clan_rank_name(rank_after(theirs, 1))
                                                 : std::string("You promote up to the rank below your own");
    if (ui::kit::text_button(promote_id, {x0, top, x0 + 84, bottom}, "Promote", may_promote, promote_hint.c_str()))
        session.clans.clan_action(proto::ClanOp::promote, name, {});

    // The same pattern one rank down: rank_after with -1 runs only if clan_can allows the
    // demotion.
    const bool may_demote = other && clan_can(own, ClanAction::demote, theirs);
    const std::string demote_hint = may_demote ? "Make " + name + " a " + clan_rank_name(rank_after(theirs, -1))
                                               : std::string("You demote those below your own rank");
    if (ui::kit::text_button(demote_id, {x0 + 90, top, x0 + 174, bottom}, "Demote", may_demote, demote_hint.c_str()))
        session.clans.clan_action(proto::ClanOp::demote, name, {});

    const bool may_remove = other && clan_can(own, ClanAction::remove, theirs);
    // Removing can't be taken back with one click, so the button asks "Sure?" first. It shares
    // clan_confirm with the hand-over button, and each passes its own id and the member's name.
    if (ui::kit::two_step_button(
            state.clan_confirm, remove_id, name, {x0 + 180, top, x0 + 280, bottom}, "Remove", "Sure? Remove", now,
            may_remove,
            may_remove ? "Put them out of the clan" : "Lieutenants and above remove those below their own rank"))
        session.clans.clan_kick(name);

    // Only the Owner gets this button at all: for others the first test fails and it isn't even
    // drawn. For the Owner it is enabled when another member is picked.
    if (own == ClanRank::owner &&
        ui::kit::two_step_button(state.clan_confirm, hand_over_id, name, {x0 + 286, top, x0 + 396, bottom},
                                 "Make Owner", "Sure? Hand over", now, other,
                                 "Hand the clan to them: you become a Co-Owner"))
        session.clans.clan_action(proto::ClanOp::transfer, name, {});

    const bool may_invite = clan_can(own, ClanAction::invite);
    // The field's result counts like a press of the button beside it, and the box gets the same
    // permission as that button.
    const bool entered = ui::kit::edit_box(ask_edit_id, {x1 - 250, y1 - 28, x1 - 92, y1 - 8}, state.clan_invite_name,
                                           16, "a code name", false, may_invite);
    const bool can_ask = may_invite && !state.clan_invite_name.empty();
    // The button is evaluated before entered, so it is drawn in every frame. can_ask stands
    // outside the brackets and so holds for both ways in.
    if ((ui::kit::text_button(
             ask_button_id, {x1 - 86, top, x1, bottom}, "Ask in", can_ask,
             may_invite ? "Ask this soldier into the clan" : "Lieutenants and above ask soldiers in") ||
         entered) &&
        can_ask) {
        session.clans.clan_invite(std::string(eng::trim_view(state.clan_invite_name)));
        // Empties the field after sending, which also disables the button until another name is
        // typed.
        state.clan_invite_name.clear();
    }
}

// Shows who has applied, with two buttons in each row. Without the right to answer, the viewer
// sees neither the applicants nor their number, only a note on who may.
void applications_tab(ScreenContext& context, const proto::ClanState& clan, ClanRank own, float x0, float y0, float x1,
                      float y1) {
    Session& session = context.session;
    const bool may = clan_can(own, ClanAction::answer);
    ui::kit::section_title(x0, y0, x1,
                           may ? eng::stringf("ASKING TO JOIN  %zu", clan.applicants.size()) : "APPLICATIONS");
    ui::kit::text({x0, y0 + 20, x1, y0 + 36},
                  clan.open ? "The clan is open: soldiers join at once, and nobody waits here."
                            : "The clan is closed: soldiers apply, and a Lieutenant, a Co-Owner or the Owner answers.",
                  c::hint_grey, ui::Align::left, true, 11);
    const Box note = {x0, y0 + 110, x1, y0 + 130};
    if (!may) {
        ui::kit::dark_box({x0, y0 + 42, x1, y1});
        ui::kit::text(note, "Lieutenants and above see and answer applications.", c::hint_grey, ui::Align::centre);
        return;
    }
    const uint64_t now = session.status.service_time();
    // The -1 means that no row is ever selected: the buttons in a row act on that row's applicant
    // directly, and the click result of the list isn't used.
    ui::kit::row_list(applicants_list_id, {x0, y0 + 42, x1, y1}, static_cast<int>(clan.applicants.size()), 28, -1,
                      [&](int index, Box row, bool, bool) {
                          const proto::ClanApplicant& applicant = clan.applicants[static_cast<size_t>(index)];
                          const float x = row.left;
                          const float X = row.right;
                          const float y = row.top;
                          // Goes straight to the ImGui draw list, so position and radius must be
                          // converted to screen units here; the kit's calls take layout units.
                          ImGui::GetWindowDrawList()->AddCircleFilled(ui::kit::to_screen(x + 10, row.centre_y()),
                                                                      ui::kit::scale_y(4),
                                                                      applicant.online ? c::green : c::dot_grey, 16);
                          insignia(context, applicant.xp, {x + 20, y + 5, x + 38, y + 23});
                          ui::kit::text({x + 44, y, x + 210, row.bottom}, applicant.name, c::gold);
                          ui::kit::text({x + 210, y, x + 360, row.bottom}, rank_name(rank_for_xp(applicant.xp)),
                                        c::label_grey, ui::Align::left, false, 11);
                          ui::kit::text({x + 360, y, X - 180, row.bottom}, "asked " + ago_text(now, applicant.time),
                                        c::hint_grey, ui::Align::left, false, 11);
                          // Accept gets the even id and Decline the odd one after it: row 3 has
                          // 3406 and 3407. A step of 1 would give neighbouring rows the same id.
                          const int id = applicant_button_ids + 2 * index;
                          if (ui::kit::text_button(id, {X - 172, y + 3, X - 92, row.bottom - 3}, "Accept", true,
                                                   "Let them in, as a Recruit"))
                              session.clans.clan_action(proto::ClanOp::accept, applicant.name, {});
                          if (ui::kit::text_button(id + 1, {X - 86, y + 3, X - 6, row.bottom - 3}, "Decline", true,
                                                   "Turn the application down"))
                              session.clans.clan_action(proto::ClanOp::decline, applicant.name, {});
                      });
    // Drawn after the list and inside its box, since an empty list has no rows to say so.
    if (clan.applicants.empty())
        ui::kit::text(note, "Nobody is asking to join right now.", c::hint_grey, ui::Align::centre);
}

// Handles one invitation at a time, the first in the list, and does nothing when there is none.
void clan_invitation_popup(ScreenContext& context) {
    Session& session = context.session;
    if (session.clans.clan_invites.empty()) return;
    // A copy, not a reference, so the texts and the answer stay valid whatever answer_clan_invite
    // does to the list.
    const proto::ClanInvite invite = session.clans.clan_invites.front();
    bool open = true;
    // When the window doesn't begin, the function leaves without end_window; every path after this
    // line reaches it.
    if (!ui::kit::begin_window("Clan invitation", invitation_box, "CLAN INVITATION", &open)) return;
    ui::kit::dark_box({320, 318, 404, 402});
    draw_clan_mark(context, invite.mark, {322, 320, 402, 400});
    ui::kit::text({418, 320, 704, 342}, invite.clan, c::gold, ui::Align::left, true, 16);
    ui::kit::text({418, 348, 704, 366}, eng::stringf("%s asks you to join.", invite.from.c_str()), c::text_white);
    ui::kit::text({418, 370, 704, 388},
                  eng::stringf("%u member%s", unsigned{invite.members}, invite.members == 1 ? "" : "s"), c::hint_grey);
    const bool yes = ui::kit::sprite_button(yes_id, "yes_1", {424, 426, 507, 455});
    // Closing the window by its own control clears open and counts as a no, so the invitation is
    // answered, not left waiting.
    const bool no = ui::kit::sprite_button(no_id, "no_1", {517, 426, 600, 455}) || !open;
    if (yes || no) {
        session.clans.answer_clan_invite(invite.clan, yes);
        // Needed only after a click on yes or no; if open is already false, the window is closing
        // by itself.
        if (open) ui::kit::close_window();
    }
    ui::kit::end_window();
}

}  // namespace brn
