// Asking soldiers into the room, and answering when the player is asked into one.
#include <algorithm>

#include "Common/Rules/Modes.h"
#include "Common/Rules/Ranks.h"
#include "Engine/Core/Text.h"
#include "Game/Client/FrameClock.h"
#include "Game/Client/MapList.h"
#include "Game/Screens/Context/ScreenContext.h"
#include "Game/Screens/Context/ScreenState.h"
#include "Game/Screens/Social/InviteCandidates.h"
#include "Game/Screens/Social/Social.h"
#include "Game/Screens/Social/SocialTexts.h"
#include "Game/Session/Session.h"
#include "Game/Ui/ImageStore.h"
#include "Game/Ui/Kit.h"

namespace brn {
namespace {

using ui::kit::Box;
namespace c = social_colours;

// The comparison is strict: an invitation sent at 100 s still counts at 109.9 s and no longer at
// 110 s.
constexpr double recent_seconds = 10;

constexpr Box dialog_box = {292, 150, 732, 618};
constexpr Box candidates_box = {310, 208, 714, 494};
constexpr Box nobody_box = {322, 260, 702, 320};
constexpr Box invite_button_box = {310, 502, 440, 526};
constexpr Box name_label_box = {310, 536, 400, 556};
constexpr Box name_edit_box = {400, 536, 618, 556};
constexpr Box name_button_box = {624, 534, 714, 558};
constexpr Box dialog_close_box = {641, 568, 714, 609};
constexpr int candidates_id = 9500;
constexpr int invite_button_id = 9501;
constexpr int name_edit_id = 9502;
constexpr int name_button_id = 9503;
constexpr int dialog_close_id = 9504;

constexpr Box popup_box = {302, 262, 722, 486};
constexpr Box picture_frame = {320, 300, 452, 399};
// 128 by 95, set 2 inside picture_frame on each side, so the dark box shows as a thin border.
constexpr Box picture_box = {322, 302, 450, 397};
constexpr Box yes_button_box = {424, 442, 507, 471};
constexpr Box no_button_box = {517, 442, 600, 471};
constexpr int yes_id = 9510;
constexpr int no_id = 9511;
// The highest mode the popup looks up; a larger value in an invitation is lowered to it.
constexpr auto last_mode = GameMode{11};

bool in_room_named(const proto::RoomState& room, const std::string& name) {
    return std::ranges::any_of(room.members, [&](const proto::RoomMember& member) { return member.code_name == name; });
}

// One row of the dialog's list: rank icon, name, and on the right one remark. A recent invitation
// outranks the friend and place text, so the row reads "invited" until recent_seconds have passed
// and then goes back by itself. The 18-pixel icon sits 4 below the row's top, which centres it in
// the list's 26-pixel rows.
void candidate_row(ScreenContext& context, const InviteCandidate& candidate, Box row) {
    const float x = row.left;
    const float y = row.top;
    ui::kit::image(context.images.rank_icon(rank_for_xp(candidate.xp)), {x + 6, y + 4, x + 24, y + 22}, ui::white(),
                   true);
    ui::kit::text({x + 30, y, x + 170, row.bottom}, candidate.name, candidate.is_friend ? c::lime : c::text_white);
    const Box where = {x + 170, y, row.right - 6, row.bottom};
    if (invited_recently(context.state.social, candidate.name, context.clock.now)) {
        ui::kit::text(where, "invited", c::gold, ui::Align::right, true, 11);
    } else if (candidate.is_friend) {
        ui::kit::text(where, "Friend  -  " + candidate.where, c::label_grey, ui::Align::right, false, 11);
    } else {
        ui::kit::text(where, candidate.where, c::hint_grey, ui::Align::right, false, 11);
    }
}

// Sends the request and notes the time under the name. That time is what invited_recently reads,
// so skipping it would leave the row and the Invite button unchanged after a click. A second
// invitation overwrites the first time.
void invite(ScreenContext& context, const std::string& name) {
    context.session.social.room_invite(name);
    context.state.social.invited_at[name] = context.clock.now;
}

}  // namespace

// Friends who are online and in no room come first, then the lobby's players in no room. Built
// anew on each call from the Session, so row numbers are good for one frame only. Empty when the
// player has no room.
std::vector<InviteCandidate> invite_candidates(const Session& session) {
    std::vector<InviteCandidate> found;
    if (!session.lobby.room) return found;
    const proto::RoomState& room = *session.lobby.room;
    // Names identify people across the two sources, so this keeps a soldier from getting two rows.
    const auto listed = [&](const std::string& name) {
        return std::ranges::any_of(found, [&](const InviteCandidate& each) { return each.name == name; });
    };
    // Friends go first on purpose: a friend who also stands in the lobby keeps the friend row with
    // its own place text, and the lobby pass below skips the name. The list may not be there yet,
    // in which case only lobby players are offered.
    if (session.contacts.friends) {
        for (const proto::Friend& entry : session.contacts.friends->entries) {
            // Requests still pending and blocked entries are in the same list, so the state has to
            // be tested as well as the presence.
            if (entry.state != proto::FriendState::friends || !entry.online || entry.room != 0) continue;
            if (in_room_named(room, entry.name) || listed(entry.name)) continue;
            found.push_back({entry.name, entry.where, entry.clan, entry.xp, true});
        }
    }
    for (const auto& [id, player] : session.lobby.players) {
        if (id == session.joined.my_id || player.room != 0) continue;
        if (in_room_named(room, player.code_name) || listed(player.code_name)) continue;
        found.push_back({player.code_name, "Lobby", player.clan, player.xp, false});
    }
    return found;
}

// A name that was never invited has no entry and counts as not recent.
bool invited_recently(const SocialState& state, const std::string& name, double now) {
    const auto found = state.invited_at.find(name);
    return found != state.invited_at.end() && now - found->second < recent_seconds;
}

// Draws the dialog and carries out its clicks in the same pass, once per frame while invite_open
// is set. The list, the picked row and the button states are worked out afresh each time; only the
// picked name, the typed name and the invitation times live on in SocialState.
void room_invite_dialog(ScreenContext& context) {
    Session& session = context.session;
    SocialState& state = context.state.social;
    // Without a room there is nothing to invite to, and the code below dereferences the room, so
    // leaving it shuts the dialog.
    if (!session.lobby.room) {
        state.invite_open = false;
        return;
    }
    if (!ui::kit::begin_window("Invite", dialog_box, "INVITE TO THE ROOM", &state.invite_open)) return;
    // The window's own close control clears the flag through the pointer passed above.
    // begin_window answered true, so end_window is still owed before leaving.
    if (!state.invite_open) {
        ui::kit::end_window();
        return;
    }
    const std::vector<InviteCandidate> candidates = invite_candidates(session);
    // The pick is remembered by name because the list can shift between frames. If that soldier is
    // no longer free, picked stays -1 and the button asks for a pick again.
    int picked = -1;
    for (size_t i = 0; i < candidates.size(); ++i) {
        if (candidates[i].name == state.picked_candidate) picked = static_cast<int>(i);
    }
    ui::kit::section_title(310, 186, 714, eng::stringf("SOLDIERS FREE TO COME  %zu", candidates.size()));
    bool double_clicked = false;
    const int clicked = ui::kit::row_list(
        candidates_id, candidates_box, static_cast<int>(candidates.size()), 26, picked,
        [&](int index, Box row, bool, bool) { candidate_row(context, candidates[static_cast<size_t>(index)], row); });
    if (clicked >= 0) {
        picked = clicked;
        state.picked_candidate = candidates[static_cast<size_t>(clicked)].name;
        // Counts only together with a click on a row this frame, so a double click elsewhere in
        // the window invites nobody.
        double_clicked = ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left);
    }
    if (candidates.empty())
        ui::kit::wrapped_text(nobody_box,
                              "Nobody is free just now: your friends who are on are in rooms, and the lobby is empty. "
                              "A code name below asks anyone.",
                              c::hint_grey, 12);

    const proto::RoomState& room = *session.lobby.room;
    const bool has_space = room.members.size() < room.settings.players;
    // Points into candidates, which stays alive and unchanged to the end of this function.
    const InviteCandidate* chosen = picked >= 0 ? &candidates[static_cast<size_t>(picked)] : nullptr;
    const bool can_invite = chosen && has_space && !invited_recently(state, chosen->name, context.clock.now);
    const char* hint = !chosen ? "Pick a soldier" : !has_space ? "The room is full" : nullptr;
    // The button comes first in the condition so that it is drawn even on a double click.
    // can_invite is tested again because a double click does not go through the button and would
    // otherwise get past its disabled state.
    if ((ui::kit::text_button(invite_button_id, invite_button_box, "Invite", can_invite, hint) || double_clicked) &&
        can_invite)
        invite(context, chosen->name);

    ui::kit::text(name_label_box, "Code name", c::label_grey);
    const bool entered = ui::kit::edit_box(name_edit_id, name_edit_box, state.invite_name, ui::kit::longest_edit_text,
                                           "anyone signed in, wherever they are", false, true, ui::kit::colours::field,
                                           ui::white(), code_name_characters);
    const bool can_name = !state.invite_name.empty() && has_space;
    // As above, can_name is repeated for the Enter path, which bypasses the button.
    if ((ui::kit::text_button(name_button_id, name_button_box, "Invite", can_name) || entered) && can_name) {
        // Surrounding blanks are dropped, so " Ann " invites "Ann" and the time is kept under that
        // same spelling. The box is emptied only after the name has been used.
        invite(context, std::string(eng::trim_view(state.invite_name)));
        state.invite_name.clear();
    }
    if (ui::kit::sprite_button(dialog_close_id, "close_1", dialog_close_box)) {
        state.invite_open = false;
        ui::kit::close_window();
    }
    ui::kit::end_window();
}

// Shows the oldest waiting invitation and answers it. social_popups calls this last, so
// invitations wait in the queue while a box opening, the options or a clan's invitation is in
// front.
void room_invitation_popup(ScreenContext& context) {
    Session& session = context.session;
    std::deque<proto::Invitation>& queue = session.lobby.invitations;
    if (queue.empty()) return;
    // A player who already has a room cannot take another, so each waiting invitation gets a no
    // and none is shown.
    if (session.lobby.room) {
        for (const proto::Invitation& waiting : queue) {
            session.lobby.answer_room_invite(waiting.room, false);
        }
        queue.clear();
        return;
    }
    // A copy, so that what is drawn and answered below does not hang on the queue's front element.
    const proto::Invitation invitation = queue.front();
    bool open = true;
    if (!ui::kit::begin_window("Room invitation", popup_box, "INVITATION", &open)) return;

    ui::kit::dark_box(picture_frame);
    ui::kit::image(context.images.map_picture(invitation.map), picture_box, ui::white(), true);
    const float x0 = 466;
    const float x1 = 704;
    ui::kit::text({x0, 300, x1, 320}, eng::stringf("%s invites you to a room", invitation.from.c_str()), c::gold,
                  ui::Align::left, true, 13);
    // Room numbers are padded to three digits: 7 shows as 007.
    ui::kit::text({x0, 324, x1, 342}, eng::stringf("%03u  %s", unsigned{invitation.room}, invitation.title.c_str()),
                  c::text_white);
    // The mode comes from the invitation, so it is limited before the lookup: a value of 14 is
    // looked up as 11.
    const GameMode mode = std::min(invitation.mode, last_mode);
    const std::string what = std::string(mode_info(mode).name) + "  -  " + context.maps.map_title(invitation.map);
    ui::kit::text({x0, 344, x1, 362}, what, c::label_grey);
    ui::kit::text({x0, 364, x1, 382},
                  eng::stringf("%u / %u soldiers, %s", unsigned{invitation.players}, unsigned{invitation.max_players},
                               invitation.playing ? "the game under way" : "waiting to start"),
                  invitation.playing ? c::orange : c::green);
    // A yes can move the player to another channel; this line warns of it, when the channel has a
    // name to show.
    if (invitation.channel != session.lobby.channel && !invitation.channel_name.empty())
        ui::kit::text({x0, 384, x1, 400}, "In " + invitation.channel_name + ": yes takes you there.", c::hint_grey,
                      ui::Align::left, true, 11);
    ui::kit::text({320, 408, 704, 424}, "The lobby's Accept Invites plate turns invitations off.", c::hint_grey,
                  ui::Align::centre, true, 11);

    const bool yes = ui::kit::sprite_button(yes_id, "yes_1", yes_button_box);
    // Closing the window counts as a no, so an invitation cannot be dismissed without an answer.
    // The button is called first and is therefore drawn in either case.
    const bool no = ui::kit::sprite_button(no_id, "no_1", no_button_box) || !open;
    if (yes || no) {
        session.lobby.answer_room_invite(invitation.room, yes);
        queue.pop_front();
        // One yes settles the whole queue, since the player can be in one room only: the others
        // are refused. After a no the rest stay, and the next one appears in a later frame.
        if (yes) {
            for (const proto::Invitation& other : queue) {
                session.lobby.answer_room_invite(other.room, false);
            }
            queue.clear();
        }
        // When open is false the window's own close control has already been used, so only the yes
        // and no buttons need to close it here.
        if (open) ui::kit::close_window();
    }
    ui::kit::end_window();
}

}  // namespace brn
