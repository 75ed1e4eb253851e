// The friends window: friends and what can be done with them, requests both ways, the block list and the inbox,
// with a whisper line along its bottom.
#include <algorithm>

#include "Common/Rules/Clans.h"
#include "Common/Rules/Ranks.h"
#include "Engine/Core/Text.h"
#include "Game/Client/FrameClock.h"
#include "Game/Screens/Context/ScreenContext.h"
#include "Game/Screens/Context/ScreenState.h"
#include "Game/Screens/Options/PrivacyPanel.h"
#include "Game/Screens/Social/FriendsTabs.h"
#include "Game/Screens/Social/Social.h"
#include "Game/Screens/Social/SocialTexts.h"
#include "Game/Session/Session.h"
#include "Game/Ui/ImageStore.h"
#include "Game/Ui/Kit.h"

namespace brn {
namespace {

using ui::kit::Box;
namespace c = social_colours;

// Draws the friends window and turns its clicks into session calls. friends_window draws the
// frame, the tab strip and the add line, hands the content box to the body of the current tab,
// then draws the whisper line and the close button. The tab bodies for friends, requests and
// blocked names each filter the one list in session.contacts by state and never edit it
// themselves: a row moves or goes when the session's list changes. SocialState carries what must
// last between frames, such as the tab, the pick, the drafts and friends_open, and open_friends
// sets part of it for callers elsewhere.
constexpr Box window_box = {142, 92, 882, 676};
constexpr Box waiting_box = {142, 352, 882, 382};
constexpr Box content_box = {162, 166, 862, 610};
constexpr Box add_edit_box = {596, 126, 770, 148};
constexpr Box add_button_box = {776, 124, 866, 150};
constexpr Box to_label_box = {162, 630, 194, 650};
constexpr Box to_edit_box = {194, 630, 342, 650};
constexpr Box whisper_edit_box = {350, 630, 672, 650};
constexpr Box send_box = {678, 628, 770, 652};
constexpr Box close_box = {791, 626, 864, 667};
// Tabs are 82 wide on a pitch of 86, which leaves gaps of 4. The fifth starts at 158 + 4 * 86 =
// 502 and ends at 584, just short of the add box at 596, so a sixth would not fit beside it.
constexpr float tab_left = 158;
constexpr float tab_width = 82;
constexpr float tab_pitch = 86;
constexpr float tab_top = 124;
constexpr float tab_bottom = 150;
// Used here only for the title of the friends tab; adding a friend is not checked against it in
// this window. It is a size_t to match the %zu it is printed with.
constexpr size_t most_friends = 100;
constexpr int whisper_characters = 120;  // counted as the player sees them, however many bytes each takes

// The base for five tab ids, 9300 to 9304, so the strip could grow to ten before it ran into
// add_edit_id.
constexpr int tab_ids = 9300;
constexpr int add_edit_id = 9310;
constexpr int add_button_id = 9311;
constexpr int to_edit_id = 9312;
constexpr int whisper_edit_id = 9313;
constexpr int send_id = 9314;
constexpr int close_id = 9315;
constexpr int friends_list_id = 9320;
constexpr int whisper_button_id = 9321;
constexpr int invite_button_id = 9322;
constexpr int join_button_id = 9323;
constexpr int clan_button_id = 9324;
constexpr int remove_button_id = 9325;
constexpr int block_button_id = 9326;
constexpr int asking_list_id = 9330;
constexpr int asked_list_id = 9331;
constexpr int blocked_list_id = 9332;
// The base for three ids a row, in the order Accept, Decline, Block: the row with index 2 has
// 9977, 9978 and 9979.
constexpr int request_button_ids = 9971;
constexpr int cancel_button_ids = 9991;
constexpr int unblock_button_ids = 10011;

// Gives pointers into the session's own list, in its order, so the result must not be kept past a
// change to that list; the tabs ask again each time they are drawn. It is empty both when nothing
// matches and when the list has not arrived, and friends_window tells those two apart before it
// draws a tab.
std::vector<const proto::Friend*> entries_in(const Session& session, proto::FriendState state) {
    std::vector<const proto::Friend*> found;
    if (!session.contacts.friends) return found;
    for (const proto::Friend& entry : session.contacts.friends->entries) {
        if (entry.state == state) found.push_back(&entry);
    }
    return found;
}

// Inbox and System share one mail list, split by the system flag, so each unread message counts
// for exactly one of the two. Until the mail has arrived the count is 0.
uint32_t unread_of(const Session& session, bool system) {
    if (!session.contacts.mail) return 0;
    return static_cast<uint32_t>(std::ranges::count_if(
        session.contacts.mail->items, [&](const proto::Mail& mail) { return !mail.read && mail.system == system; }));
}

// The tab's label with its count, or the bare label when there is nothing to count.
std::string counted(const std::string& with_count, const char* label, int count) {
    return count > 0 ? with_count : std::string(label);
}

// An entry carries experience rather than a rank, so the rank is worked out from it on each draw.
void rank_insignia(ScreenContext& context, uint32_t xp, Box box) {
    ui::kit::image(context.images.rank_icon(rank_for_xp(xp)), box, ui::white(), true);
}

void online_dot(float x, float y, float radius, ImU32 colour) {
    ImGui::GetWindowDrawList()->AddCircleFilled(ui::kit::to_screen(x, y), ui::kit::scale_y(radius), colour, 16);
}

// The columns are fixed offsets from the row's left, except the location, which takes the rest and
// is aligned right. The insignia is 18 high with 4 above and below, which fits the row height of
// 26 that friends_list_tab asks for; change them together.
void friend_row(ScreenContext& context, const proto::Friend& entry, Box row) {
    const float x = row.left;
    const float y = row.top;
    online_dot(x + 10, row.centre_y(), 4, entry.online ? c::green : c::dot_grey);
    rank_insignia(context, entry.xp, {x + 20, y + 4, x + 38, y + 22});
    ui::kit::text({x + 44, y, x + 190, row.bottom}, entry.name, entry.online ? c::text_white : c::hint_grey);
    if (entry.clan.empty()) {
        ui::kit::text({x + 190, y, x + 300, row.bottom}, "-", c::hint_grey, ui::Align::left, true, 11);
    } else {
        ui::kit::text({x + 190, y, x + 300, row.bottom}, entry.clan, c::mint, ui::Align::left, true, 11);
    }
    const Box where = {x + 300, y, row.right - 6, row.bottom};
    if (entry.online) {
        ui::kit::text(where, entry.where, c::label_grey, ui::Align::right, false, 11);
    } else {
        const std::string seen =
            "Offline, last seen " + ago_text(context.session.status.service_time(), entry.last_seen);
        ui::kit::text(where, seen, c::hint_grey, ui::Align::right, false, 11);
    }
}

// Draws the button row in the 40 units that the list leaves free at the bottom. With nobody picked
// the buttons are still drawn, so the layout holds still, and picked is null with an empty name.
// In a content box from 162 to 862 the buttons start at 162, 288, 414, 618 and 742.
void friend_buttons(ScreenContext& context, const proto::Friend* picked, float x0, float x1, float y1) {
    Session& session = context.session;
    SocialState& state = context.state.social;
    // This is the client's frame clock, used to time invites and the two-step buttons. Last-seen
    // times are measured against the service's clock instead, and the two must not be mixed.
    const double now = context.clock.now;
    const float top = y1 - 32;
    const float bottom = y1 - 6;
    const std::string name = picked ? picked->name : std::string();

    // Sends nothing: it only fills the To box. friends_window draws that box after the tab body,
    // so the name is there in the same frame.
    if (ui::kit::text_button(whisper_button_id, {x0, top, x0 + 120, bottom}, "Whisper", picked != nullptr,
                             "Write to them below (left in their inbox if they are away)"))
        state.whisper_to = name;

    // One place serves two buttons: Invite while the player is in a room, Join while they are not.
    // Each has an id of its own.
    const Box middle = {x0 + 126, top, x0 + 246, bottom};
    if (session.lobby.room) {
        const ButtonRule rule = invite_friend_rule(picked);
        if (ui::kit::text_button(invite_button_id, middle, rule.label, rule.enabled, rule.hint)) {
            session.social.room_invite(name);
            state.invited_at[name] = now;
        }
    } else {
        const bool elsewhere = picked && on_other_server(*picked, session.joined);
        const ButtonRule rule = join_friend_rule(picked, elsewhere);
        if (ui::kit::text_button(join_button_id, middle, rule.label, rule.enabled, rule.hint)) {
            // When joins_directly allows it, the room named in the friend's entry is joined
            // straight away; otherwise the session is asked to join by the friend's name.
            if (joins_directly(*picked, elsewhere, session.lobby.channel)) {
                session.lobby.join_room(picked->room, {}, false);
            } else {
                session.social.join_friend(name);
            }
            // The flag and the kit's window are closed together, the same pair the close button
            // uses.
            state.friends_open = false;
            ui::kit::close_window();
        }
    }

    const std::optional<proto::ClanState>& clan = session.clans.clan;
    // The order matters: clan is an optional and must be known to hold a value before its fields
    // are read. The button also needs a picked friend who has no clan yet.
    const bool officer = clan && clan->member && clan_can(clan->my_rank, ClanAction::invite);
    if (ui::kit::text_button(clan_button_id, {x0 + 252, top, x0 + 372, bottom}, "Ask into clan",
                             officer && picked && picked->clan.empty(), "Ask them into your clan (Lieutenant and up)"))
        session.clans.clan_invite(name);

    // Remove and Block share one social_confirm. Each passes its own id and the friend's name
    // along with it, so a first press can be told apart from one meant for the other button or for
    // another friend.
    if (ui::kit::two_step_button(state.social_confirm, remove_button_id, name, {x1 - 244, top, x1 - 124, bottom},
                                 "Remove", "Sure? Remove", now, picked != nullptr))
        session.contacts.friend_action(proto::FriendOp::remove, name);
    if (ui::kit::two_step_button(state.social_confirm, block_button_id, name, {x1 - 120, top, x1, bottom}, "Block",
                                 "Sure? Block", now, picked != nullptr,
                                 "No requests, whispers, messages or global lines from them"))
        session.contacts.friend_action(proto::FriendOp::block, name);
}

void centred_note(Box box, const char* text) {
    ui::kit::text(box, text, c::hint_grey, ui::Align::centre, true, 12);
}

}  // namespace

// Finds the pick by name, lets the list change it, and passes the result to friend_buttons. A name
// picked in the lobby panel that is only a request matches nothing here, so the buttons get null.
void friends_list_tab(ScreenContext& context, float x0, float y0, float x1, float y1) {
    SocialState& state = context.state.social;
    const std::vector<const proto::Friend*> friends = entries_in(context.session, proto::FriendState::friends);
    int picked = -1;
    for (size_t i = 0; i < friends.size(); ++i) {
        if (friends[i]->name == state.picked_friend) picked = static_cast<int>(i);
    }
    const auto online = std::ranges::count_if(friends, [](const proto::Friend* entry) { return entry->online; });
    ui::kit::section_title(
        x0, y0, x1,
        eng::stringf("FRIENDS  %d online of %zu (up to %zu)", static_cast<int>(online), friends.size(), most_friends));
    privacy_panel(context, x0, y0 + 24, x1, false);

    // Starts below the title and the privacy line, and stops 40 short of the bottom, where
    // friend_buttons starts its row at 32.
    const Box list = {x0, y0 + 52, x1, y1 - 40};
    if (friends.empty()) {
        ui::kit::dark_box(list);
        centred_note({x0, list.top + 100, x1, list.top + 120}, "No friends yet: ask a soldier by code name above.");
    } else {
        const int clicked = ui::kit::row_list(
            friends_list_id, list, static_cast<int>(friends.size()), 26, picked,
            [&](int index, Box row, bool, bool) { friend_row(context, *friends[static_cast<size_t>(index)], row); });
        // The index is updated along with the stored name, so the buttons below already act on the
        // row just clicked.
        if (clicked >= 0) {
            picked = clicked;
            state.picked_friend = friends[static_cast<size_t>(clicked)]->name;
        }
    }
    friend_buttons(context, picked >= 0 ? friends[static_cast<size_t>(picked)] : nullptr, x0, x1, y1);
}

// Two lists share the height, each with its own title. For a box from 166 to 610 the middle is
// 388: the upper list runs from 188 to 376 and the lower from 410 to 610. Both pass -1 as the
// picked row and ignore the clicked one, since each row is acted on only through its own buttons.
void requests_tab(ScreenContext& context, float x0, float y0, float x1, float y1) {
    Session& session = context.session;
    const float middle = (y0 + y1) / 2;
    const std::vector<const proto::Friend*> asking = entries_in(session, proto::FriendState::incoming);
    const std::vector<const proto::Friend*> asked = entries_in(session, proto::FriendState::outgoing);

    ui::kit::section_title(x0, y0, x1, eng::stringf("ASKING YOU  %zu", asking.size()));
    {
        // Each list's buttons in a scope of their own: past the seventh request an Accept, Decline or Block id
        // would be a Cancel id of the other list.
        ImGui::PushID(asking_list_id);
        ui::kit::row_list(
            asking_list_id, {x0, y0 + 22, x1, middle - 12}, static_cast<int>(asking.size()), 28, -1,
            [&](int index, Box row, bool, bool) {
                const proto::Friend& entry = *asking[static_cast<size_t>(index)];
                const float x = row.left;
                const float X = row.right;
                const float y = row.top;
                rank_insignia(context, entry.xp, {x + 6, y + 5, x + 24, y + 23});
                ui::kit::text({x + 30, y, x + 200, row.bottom}, entry.name, c::gold);
                ui::kit::text({x + 200, y, x + 320, row.bottom}, entry.clan, c::mint, ui::Align::left, true, 11);
                // The row with index 6 gets 9989, 9990 and 9991, and 9991 is also the first Cancel
                // id below; the pushed scopes keep the two apart.
                const int id = request_button_ids + 3 * index;
                const float top = y + 3;
                const float bottom = row.bottom - 3;
                if (ui::kit::text_button(id, {X - 250, top, X - 170, bottom}, "Accept"))
                    session.contacts.friend_action(proto::FriendOp::accept, entry.name);
                if (ui::kit::text_button(id + 1, {X - 166, top, X - 86, bottom}, "Decline"))
                    session.contacts.friend_action(proto::FriendOp::decline, entry.name);
                if (ui::kit::text_button(id + 2, {X - 82, top, X - 4, bottom}, "Block"))
                    session.contacts.friend_action(proto::FriendOp::block, entry.name);
            });
        ImGui::PopID();
    }
    if (asking.empty()) centred_note({x0, y0 + 40, x1, y0 + 60}, "Nobody is asking you right now.");

    ui::kit::section_title(x0, middle, x1, eng::stringf("YOU ASKED  %zu", asked.size()));
    ImGui::PushID(asked_list_id);
    ui::kit::row_list(asked_list_id, {x0, middle + 22, x1, y1}, static_cast<int>(asked.size()), 28, -1,
                      [&](int index, Box row, bool, bool) {
                          const proto::Friend& entry = *asked[static_cast<size_t>(index)];
                          const float x = row.left;
                          const float y = row.top;
                          rank_insignia(context, entry.xp, {x + 6, y + 5, x + 24, y + 23});
                          ui::kit::text({x + 30, y, x + 200, row.bottom}, entry.name, c::text_white);
                          ui::kit::text({x + 200, y, row.right - 90, row.bottom}, "waiting for an answer", c::hint_grey,
                                        ui::Align::left, false, 11);
                          // One id a row is enough here, as Cancel is the only button.
                          if (ui::kit::text_button(cancel_button_ids + index,
                                                   {row.right - 82, y + 3, row.right - 4, row.bottom - 3}, "Cancel"))
                              session.contacts.friend_action(proto::FriendOp::cancel, entry.name);
                      });
    ImGui::PopID();
    if (asked.empty()) centred_note({x0, middle + 40, x1, middle + 60}, "You are not waiting on anyone.");
}

void blocked_tab(ScreenContext& context, float x0, float y0, float x1, float y1) {
    Session& session = context.session;
    const std::vector<const proto::Friend*> blocked = entries_in(session, proto::FriendState::blocked);
    ui::kit::section_title(x0, y0, x1, eng::stringf("BLOCKED  %zu", blocked.size()));
    ui::kit::text({x0, y0 + 20, x1, y0 + 36},
                  "Those you block cannot ask you, whisper you, leave you messages or be heard by you on global chat.",
                  c::hint_grey, ui::Align::left, true, 11);
    ui::kit::row_list(
        blocked_list_id, {x0, y0 + 42, x1, y1}, static_cast<int>(blocked.size()), 28, -1,
        [&](int index, Box row, bool, bool) {
            const proto::Friend& entry = *blocked[static_cast<size_t>(index)];
            ui::kit::text({row.left + 10, row.top, row.left + 240, row.bottom}, entry.name, c::text_white);
            // These ids start at 10011, which the Cancel button with index 20 would also reach.
            // The two lists belong to different tabs and only one tab body is drawn in a frame, so
            // they do not meet.
            if (ui::kit::text_button(unblock_button_ids + index,
                                     {row.right - 92, row.top + 3, row.right - 4, row.bottom - 3}, "Unblock"))
                session.contacts.friend_action(proto::FriendOp::unblock, entry.name);
        });
    if (blocked.empty()) centred_note({x0, y0 + 80, x1, y0 + 100}, "You block nobody.");
}

// Only sets state; the window appears when friends_window next runs. A negative tab keeps the
// current one and a number past the end gives System. An empty name keeps whatever is already in
// the To box.
void open_friends(ScreenContext& context, int tab, const std::string& whisper_name) {
    SocialState& state = context.state.social;
    state.friends_open = true;
    if (tab >= 0) state.friends_tab = static_cast<FriendsTab>(std::min(tab, static_cast<int>(FriendsTab::system)));
    if (!whisper_name.empty()) state.whisper_to = whisper_name;
}

void friends_window(ScreenContext& context) {
    Session& session = context.session;
    SocialState& state = context.state.social;
    // When begin_window returns false there is nothing to end. It is also handed the address of
    // friends_open and may clear it, so the flag is tested again, and on that path end_window must
    // still be called.
    if (!ui::kit::begin_window("Friends", window_box, "FRIENDS", &state.friends_open)) return;
    if (!state.friends_open) {
        ui::kit::end_window();
        return;
    }

    // Blocked counts every blocked name, while the other three count only what is waiting or
    // unread.
    const auto blocked = static_cast<int>(entries_in(session, proto::FriendState::blocked).size());
    const auto requests = static_cast<int>(session.contacts.friend_requests_waiting());
    const auto inbox = static_cast<int>(unread_of(session, false));
    const auto system = static_cast<int>(unread_of(session, true));
    // The order must match the values of FriendsTab, because the loop below casts its index to
    // that type. A new tab needs a label here, a higher loop bound and a case in the switch.
    const std::string labels[] = {"Friends", counted(eng::stringf("Requests (%d)", requests), "Requests", requests),
                                  counted(eng::stringf("Blocked (%d)", blocked), "Blocked", blocked),
                                  counted(eng::stringf("Inbox (%d)", inbox), "Inbox", inbox),
                                  counted(eng::stringf("System (%d)", system), "System", system)};
    for (int tab = 0; tab < 5; ++tab) {
        const float left = tab_left + tab_pitch * static_cast<float>(tab);
        // A click changes the tab before the switch below runs, so the new body is drawn in this
        // same frame.
        if (ui::kit::text_tab(tab_ids + tab, {left, tab_top, left + tab_width, tab_bottom}, labels[tab],
                              static_cast<int>(state.friends_tab) == tab))
            state.friends_tab = static_cast<FriendsTab>(tab);
    }

    const bool add_entered =
        ui::kit::edit_box(add_edit_id, add_edit_box, state.add_friend_name, ui::kit::longest_edit_text, "a code name",
                          false, true, ui::kit::colours::field, ui::white(), code_name_characters);
    const bool can_add = !state.add_friend_name.empty();
    // The box and the button are each called on a line of their own because calling them is what
    // draws them; inside one || an Enter in the box would skip the button for that frame. can_add
    // is tested again below since Enter can also come from an empty box.
    const bool add_clicked = ui::kit::text_button(add_button_id, add_button_box, "Add friend", can_add);
    if ((add_entered || add_clicked) && can_add) {
        // The name is trimmed and copied into a string of its own before the draft is cleared: "
        // Fox " is sent as "Fox".
        session.contacts.friend_action(proto::FriendOp::add, std::string(eng::trim_view(state.add_friend_name)));
        state.add_friend_name.clear();
    }
    ui::kit::fill_rect({154, 154, 870, 155}, c::rule_grey);

    // The friend list gates all five tabs, so Inbox and System also show the waiting note until it
    // arrives. The whisper line below is drawn either way.
    if (session.contacts.friends) {
        const Box& b = content_box;
        switch (state.friends_tab) {
            case FriendsTab::friends: friends_list_tab(context, b.left, b.top, b.right, b.bottom); break;
            case FriendsTab::requests: requests_tab(context, b.left, b.top, b.right, b.bottom); break;
            case FriendsTab::blocked: blocked_tab(context, b.left, b.top, b.right, b.bottom); break;
            case FriendsTab::inbox: inbox_tab(context, b.left, b.top, b.right, b.bottom, false); break;
            case FriendsTab::system: inbox_tab(context, b.left, b.top, b.right, b.bottom, true); break;
        }
    } else {
        centred_note(waiting_box, "Asking the server...");
    }

    ui::kit::fill_rect({154, 618, 870, 619}, c::rule_grey);
    ui::kit::text(to_label_box, "To", c::label_grey);
    ui::kit::edit_box(to_edit_id, to_edit_box, state.whisper_to, ui::kit::longest_edit_text, "code name", false, true,
                      ui::kit::colours::field, ui::white(), code_name_characters);
    const bool text_entered =
        ui::kit::edit_box(whisper_edit_id, whisper_edit_box, state.whisper_text, ui::kit::longest_edit_text,
                          "a whisper (left in their inbox if they are away)", false, true, ui::kit::colours::field,
                          ui::white(), whisper_characters);
    // Read after both edit boxes have run, so it reflects what was typed in this frame.
    const bool filled = !state.whisper_to.empty() && !state.whisper_text.empty();
    const bool send_clicked = ui::kit::text_button(send_id, send_box, "Send", filled);
    if ((send_clicked || text_entered) && filled) {
        // Only the name is trimmed; the text goes as typed. Afterwards only the text is cleared,
        // so a second whisper to the same person needs no new name.
        session.social.chat(proto::ChatScope::whisper, state.whisper_text,
                            std::string(eng::trim_view(state.whisper_to)));
        state.whisper_text.clear();
    }

    // There is no early return here: end_window below has to run in the closing frame too.
    if (ui::kit::sprite_button(close_id, "close_1", close_box)) {
        state.friends_open = false;
        ui::kit::close_window();
    }
    ui::kit::end_window();
}

}  // namespace brn
