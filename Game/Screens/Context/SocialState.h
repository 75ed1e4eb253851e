// What the friends, clan, invitation, emblem and rewards windows remember between frames and between openings.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Common/Rules/ClanMark.h"
#include "Game/Ui/Kit/TwoStep.h"

namespace brn {

enum class FriendsTab { friends, requests, blocked, inbox, system };

struct SocialState {
    // The friends window and its inbox tabs.
    bool friends_open = false;
    FriendsTab friends_tab = FriendsTab::friends;
    std::string picked_friend;  // also the lobby friend panel's
    std::string add_friend_name;
    std::string whisper_to;
    std::string whisper_text;
    uint32_t picked_mail = 0;
    ui::kit::TwoStep social_confirm;  // remove a friend, block, report a message

    // The soldier menu, which opens in the frame after it is asked for.
    uint32_t soldier_id = 0;
    std::string soldier_name;
    std::string soldier_clan;
    bool soldier_menu_pending = false;

    // The room's invite dialog.
    bool invite_open = false;
    std::string picked_candidate;
    std::string invite_name;
    std::map<std::string, double> invited_at;  // by code name, on the App clock

    // The clan window.
    bool clan_open = false;
    int clan_tab = 0;  // in a clan: 0 members, 1 applications, 2 log, 3 other clans; without: 3 join, 4 found
    bool notice_editing = false;
    std::string notice_edit;
    std::string picked_member;
    std::string clan_invite_name;
    std::string picked_clan;
    double clans_asked_at = -100;
    ClanMark found_mark{.background = 1, .frame = 0, .symbol = 1};
    int found_layer = 0;  // 0 background, 1 frame, 2 symbol
    std::string found_name;
    std::string found_notice;
    ui::kit::TwoStep clan_confirm;  // hand over, disband, remove, leave

    // The emblem maker.
    bool emblem_open = false;
    bool emblem_for_clan = false;
    ClanMark emblem_work;
    int emblem_selected = -1;
    int emblem_drag = 0;  // 0 none, 1 moving, 2 sizing, 3 turning
    float emblem_grab[2] = {0, 0};
    float emblem_canvas[4] = {0, 0, 0, 0};
    int emblem_tab = 0;
    std::vector<std::vector<EmblemShape>> emblem_undo;
    std::vector<std::vector<EmblemShape>> emblem_redo;
    bool emblem_changing = false;
    std::string emblem_code;
    uint32_t emblem_code_rgb = 0;

    // The rewards window and the box opening.
    bool rewards_open = false;
    int rewards_tab = 0;
    double box_opened_at = -1;
};

}  // namespace brn
