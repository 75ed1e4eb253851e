// The menu on a soldier's name, in the lobby's lists and on the room's slots: all the player can do to that soldier.
#include <algorithm>

#include "Common/Rules/Clans.h"
#include "Game/Screens/Context/Actions.h"
#include "Game/Screens/Context/ScreenContext.h"
#include "Game/Screens/Context/ScreenState.h"
#include "Game/Screens/IdCard/IdCard.h"
#include "Game/Screens/Social/Social.h"
#include "Game/Session/Session.h"
#include "Game/Settings/Settings.h"
#include "Game/Ui/Kit/Windows.h"

namespace brn {
namespace {

// The UI library hides what follows "##" and uses the string as the id, so OpenPopup and
// BeginPopup must be given the same one.
constexpr const char* popup_name = "##soldier";

// The friend list's entry for this name, the later one if the name occurs twice, or null when the
// list or the name is absent. The pointer leads into the Session's list, so use it before anything
// that may change that list.
const proto::Friend* last_entry_named(const Session& session, const std::string& name) {
    if (!session.contacts.friends) return nullptr;
    const proto::Friend* found = nullptr;
    for (const proto::Friend& entry : session.contacts.friends->entries) {
        if (entry.name == name) found = &entry;
    }
    return found;
}

bool in_my_room(const Session& session, const std::string& name) {
    return session.lobby.room && std::ranges::any_of(session.lobby.room->members, [&](const proto::RoomMember& member) {
               return member.code_name == name;
           });
}

// A name in the list is muted, a name outside it is heard. The settings are saved at once, so the
// choice does not depend on a later save.
void toggle_voice_mute(ScreenContext& context, const std::string& name) {
    std::vector<std::string>& muted = context.settings.voice_muted;
    const auto found = std::ranges::find(muted, name);
    if (found == muted.end()) {
        muted.push_back(name);
    } else {
        muted.erase(found);
    }
    context.program.save_settings();
}

// Offers the one friend step that fits the current relation: add with no entry, remove a friend,
// accept an incoming request, take back an outgoing one. A blocked soldier gets no item here,
// since soldier_menu offers Unblock further down.
void friend_item(Session& session, const proto::Friend* entry, const std::string& name) {
    if (!entry) {
        if (ImGui::MenuItem("Add friend")) session.contacts.friend_action(proto::FriendOp::add, name);
        return;
    }
    switch (entry->state) {
        case proto::FriendState::friends:
            if (ImGui::MenuItem("Remove friend")) session.contacts.friend_action(proto::FriendOp::remove, name);
            break;
        case proto::FriendState::incoming:
            if (ImGui::MenuItem("Accept friend request")) session.contacts.friend_action(proto::FriendOp::accept, name);
            break;
        case proto::FriendState::outgoing:
            if (ImGui::MenuItem("Take back friend request"))
                session.contacts.friend_action(proto::FriendOp::cancel, name);
            break;
        case proto::FriendState::blocked: break;
    }
}

}  // namespace

// Only notes who the menu is for; soldier_menu does the opening. The player's own name leads
// straight to the ID card, and an empty name does nothing.
void open_soldier_menu(ScreenContext& context, uint32_t soldier_id, const std::string& name, const std::string& clan) {
    if (name.empty()) return;
    if (name == context.session.joined.profile.code_name) {
        show_id_card(context, name);
        return;
    }
    SocialState& state = context.state.social;
    state.soldier_id = soldier_id;
    state.soldier_name = name;
    state.soldier_clan = clan;
    // The popup's id depends on the window it is opened from, so OpenPopup has to run in
    // soldier_menu, beside BeginPopup, and not in whichever list was clicked.
    state.soldier_menu_pending = true;
}

// Has to be called each frame while the menu may show, as it both opens the popup and draws it.
// The items act on the soldier stored by open_soldier_menu, whose name is copied here so that it
// holds still for the whole pass.
void soldier_menu(ScreenContext& context) {
    Session& session = context.session;
    SocialState& state = context.state.social;
    // The lobby and the room draw it from inside their screen windows.
    const ui::kit::OutsideStyle outside;
    if (state.soldier_menu_pending) {
        // At the pointer, where the UI library puts a popup.
        ImGui::OpenPopup(popup_name);
        state.soldier_menu_pending = false;
    }
    // EndPopup belongs only to a BeginPopup that answered true, so this way out must not call it,
    // while the ones below must.
    if (!ImGui::BeginPopup(popup_name)) return;
    const std::string name = state.soldier_name;
    if (name.empty()) {
        ImGui::CloseCurrentPopup();
        ImGui::EndPopup();
        return;
    }
    const proto::Friend* entry = last_entry_named(session, name);
    // Worked out before any item can send a friend action; from friend_item on, only this flag is
    // used and not the entry itself.
    const bool blocked = entry && entry->state == proto::FriendState::blocked;

    ImGui::TextUnformatted(name.c_str());
    ImGui::Separator();
    if (ImGui::MenuItem("ID card")) show_id_card(context, name);
    if (ImGui::MenuItem("Whisper")) {
        context.state.lobby.chat_scope = static_cast<int>(ChatChoice::whisper);
        // The trailing space lets the player type the message straight after the name.
        context.state.lobby.chat_input = name + " ";
    }
    if (name != session.account.code_name) {
        const bool muted = std::ranges::find(context.settings.voice_muted, name) != context.settings.voice_muted.end();
        if (ImGui::MenuItem(muted ? "Unmute voice" : "Mute voice")) toggle_voice_mute(context, name);
    }
    friend_item(session, entry, name);
    // Left out altogether with no room or a blocked soldier, but shown greyed when they are
    // already in the player's room.
    if (session.lobby.room && !blocked && ImGui::MenuItem("Invite to room", nullptr, false, !in_my_room(session, name)))
        session.social.room_invite(name);
    const std::optional<proto::ClanState>& clan = session.clans.clan;
    // Needs a clan, membership in it and a rank that may invite. A soldier known to have a clan
    // leaves the item greyed.
    if (clan && clan->member && clan_can(clan->my_rank, ClanAction::invite) &&
        ImGui::MenuItem("Ask into clan", nullptr, false, state.soldier_clan.empty()))
        session.clans.clan_invite(name);
    ImGui::Separator();
    if (blocked) {
        if (ImGui::MenuItem("Unblock")) session.contacts.friend_action(proto::FriendOp::unblock, name);
    } else if (ImGui::MenuItem("Block")) {
        session.contacts.friend_action(proto::FriendOp::block, name);
    }
    // A report is addressed by id, so a soldier whose id is not known here (0) cannot be reported
    // from this menu. The item only fills in StaffState and opens the report window.
    if (state.soldier_id != 0 && ImGui::MenuItem("Report...")) {
        StaffState& staff = context.state.staff;
        staff.report_open = true;
        staff.report_target = state.soldier_id;
        staff.report_target_name = name;
    }
    ImGui::EndPopup();
}

}  // namespace brn
