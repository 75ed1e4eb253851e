// The lobby's friend panel: friends and those asking to be, in one of the lobby page's list boxes, with whisper,
// join and the door to the friends window.
#include "Engine/Core/Text.h"
#include "Game/Screens/Context/ScreenContext.h"
#include "Game/Screens/Context/ScreenState.h"
#include "Game/Screens/Social/Social.h"
#include "Game/Screens/Social/SocialTexts.h"
#include "Game/Session/Session.h"
#include "Game/Ui/Kit.h"
#include "Game/Ui/Page.h"

namespace brn {
namespace {

using ui::kit::Box;
namespace c = social_colours;

// Redraws the panel on each call from the session's friend list and acts on clicks at once.
// friend_panel filters the list, finds the picked row by the name kept in SocialState, lets a
// click move that pick, then draws three buttons, the first two for whoever is picked. Answers to
// requests and joins go out through the session, while whispering only fills in the lobby's chat
// line and the last button only raises friends_open. The friends window reads the same
// picked_friend, so a pick made here carries over.
constexpr int list_id = 9400;
constexpr int first_button_id = 9401;
const std::string column_titles[] = {"Codename", "Location"};

// A request the player sent is outgoing and does not count.
bool is_request(const proto::Friend& entry) {
    return entry.state == proto::FriendState::incoming;
}

// The request test comes before the online test in all three choices, so someone asking stays gold
// and shows no location even while online.
void panel_row(const proto::Friend& entry, Box row, uint64_t now) {
    const float x = row.left;
    const ImU32 dot = is_request(entry) ? c::gold : entry.online ? c::green : c::dot_grey;
    // The draw list works in screen pixels and the boxes do not, so both centre and radius are
    // converted.
    ImGui::GetWindowDrawList()->AddCircleFilled(ui::kit::to_screen(x + 9, row.centre_y()), ui::kit::scale_y(3.5f), dot,
                                                16);
    const ImU32 name = is_request(entry) ? c::gold : entry.online ? c::text_white : c::hint_grey;
    ui::kit::text({x + 18, row.top, x + 150, row.bottom}, entry.name, name);
    const Box where = {x + 150, row.top, row.right - 4, row.bottom};
    if (is_request(entry)) {
        ui::kit::text(where, "asks to be your friend", c::gold, ui::Align::right, false, 11);
    } else if (entry.online) {
        ui::kit::text(where, entry.where, c::label_grey, ui::Align::right, false, 11);
    } else {
        ui::kit::text(where, "Offline, " + ago_text(now, entry.last_seen), c::hint_grey, ui::Align::right, false, 11);
    }
}

// Replaces whatever was on the chat line: for Fox it becomes "Fox ", ready for the message.
void start_whisper(LobbyScreensState& lobby, const std::string& name) {
    lobby.chat_scope = static_cast<int>(ChatChoice::whisper);
    lobby.chat_input = name + " ";
}

}  // namespace

void friend_panel(ScreenContext& context, const ui::Page& page, int element) {
    Session& session = context.session;
    SocialState& state = context.state.social;
    // The rows scroll with a bar of their own, above the buttons: the list box draws no bar of its own here.
    if (!page.draw_list_frame(element, column_titles)) return;
    const std::optional<Box> place = page.element_rect(element);
    if (!place) return;
    const float x0 = place->left;
    const float y0 = place->top;
    const float x1 = place->right;
    const float y1 = place->bottom;

    // Pointers into the session's list, in its order, gathered anew on each call because a change
    // to that list could leave them dangling.
    std::vector<const proto::Friend*> shown;
    if (session.contacts.friends) {
        for (const proto::Friend& entry : session.contacts.friends->entries) {
            if (entry.state == proto::FriendState::friends || is_request(entry)) shown.push_back(&entry);
        }
    }
    // Matching by name keeps the pick on the same friend when the list changes order; a name no
    // longer shown leaves -1.
    int picked = -1;
    for (size_t i = 0; i < shown.size(); ++i) {
        if (shown[i]->name == state.picked_friend) picked = static_cast<int>(i);
    }

    if (shown.empty()) {
        ui::kit::wrapped_text({x0 + 10, y0 + 42, x1 - 10, y0 + 112},
                              session.contacts.friends ? "No friends yet. Open Friends below and ask a soldier by code "
                                                         "name, or right-click a name in the All list."
                                                       : "Asking the server...",
                              c::hint_grey, 12);
    } else {
        const uint64_t now = session.status.service_time();
        const int clicked = ui::kit::row_list(
            list_id, {x0 + 2, y0 + 22, x1 - 2, y1 - 34}, static_cast<int>(shown.size()), 24, picked,
            [&](int index, Box row, bool, bool) { panel_row(*shown[static_cast<size_t>(index)], row, now); });
        // Moving picked here makes the buttons below act on the new row in this same frame.
        // Double-clicking a request only picks it.
        if (clicked >= 0) {
            picked = clicked;
            const proto::Friend& entry = *shown[static_cast<size_t>(clicked)];
            state.picked_friend = entry.name;
            if (ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left) && entry.state == proto::FriendState::friends)
                start_whisper(context.state.lobby, entry.name);
        }
    }

    const proto::Friend* chosen = picked >= 0 ? shown[static_cast<size_t>(picked)] : nullptr;
    // The 16 is four gaps of 4: a box 316 wide gives buttons 100 wide, starting 4, 108 and 212
    // from its left.
    const float width = (x1 - x0 - 16) / 3;
    const auto button_box = [&](int index) {
        const float left = x0 + 4 + static_cast<float>(index) * (width + 4);
        return Box{left, y1 - 30, left + width, y1 - 6};
    };
    // Both branches use the same two button ids, which works because only one of them is drawn in
    // a frame.
    if (chosen && is_request(*chosen)) {
        if (ui::kit::text_button(first_button_id, button_box(0), "Accept", true, "Be friends"))
            session.contacts.friend_action(proto::FriendOp::accept, chosen->name);
        if (ui::kit::text_button(first_button_id + 1, button_box(1), "Decline"))
            session.contacts.friend_action(proto::FriendOp::decline, chosen->name);
    } else {
        if (ui::kit::text_button(first_button_id, button_box(0), "Whisper", chosen != nullptr,
                                 "Whisper them (left in their inbox if they are away)") &&
            chosen)
            start_whisper(context.state.lobby, chosen->name);
        const bool in_room = session.lobby.room.has_value();
        const bool elsewhere = chosen && on_other_server(*chosen, session.joined);
        const char* hint = "Into their room, beside them";
        if (!chosen)
            hint = "Pick a friend";
        else if (in_room)
            hint = "Leave your room first";
        else if (elsewhere)
            hint = "Switch servers to join them (you are asked first)";
        // A friend on another server needs only to be online, as joinable is asked only of one on
        // this server. Being in a room rules out both.
        const bool can_join = chosen && chosen->online && (elsewhere || chosen->joinable) && !in_room;
        if (ui::kit::text_button(first_button_id + 1, button_box(1), "Join", can_join, hint) && chosen) {
            if (joins_directly(*chosen, elsewhere, session.lobby.channel)) {
                session.lobby.join_room(chosen->room, {}, false);
            } else {
                session.social.join_friend(chosen->name);
            }
        }
    }
    const uint32_t waiting = session.contacts.social_badge_count();
    const std::string label = waiting > 0 ? eng::stringf("Friends (%u)", waiting) : std::string("Friends");
    // friends_tab is left alone, so the window keeps the tab it was on.
    if (ui::kit::text_button(first_button_id + 2, button_box(2), label, true,
                             "Your friends, requests, whom you block, and your inbox"))
        state.friends_open = true;
}

}  // namespace brn
