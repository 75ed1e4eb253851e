// What the staff panel and the report and vote dialogs remember.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Common/Protocol/LobbyMessages.h"
#include "Common/Rules/GamesConfig.h"
#include "Common/Rules/Rewards/RewardsConfig.h"
#include "Common/Rules/Shop/ShopConfig.h"

namespace brn {

// The staff panel's tabs. The numbers are the tabs' ids, not their order on screen.
enum class StaffTab : int {
    reports = 0,
    accounts = 1,
    recordings = 2,
    events = 3,
    rewards = 4,
    shop = 5,
    channels = 6,
    servers = 7,
    games = 8,
};

struct StaffState {
    bool staff_open = false;
    StaffTab staff_tab = StaffTab::reports;
    // The shown tab has asked for its list since this was last cleared.
    bool staff_list_asked = false;
    // The clock's time of the last first press of any two-step button of the panel.
    double staff_delete_armed_at = -10;
    bool staff_rewards_dirty = false;
    bool staff_rewards_asked = false;
    bool staff_motd_loaded = false;
    bool staff_games_loaded = false;

    // The Accounts tab.
    bool staff_every_server = false;  // the account service's scope rather than this server's
    std::string staff_find_text;
    std::string staff_reason;
    int staff_mute_length = 1;
    int staff_ban_length = 1;
    int staff_field = 1;
    std::string staff_field_text;
    int staff_role_pick = 0;
    std::string staff_reset_note;

    // The Channels tab.
    int staff_channel = -1;  // the number of the one being edited; 0 for a new one, -1 for none
    proto::ChannelEntry staff_channel_copy;
    std::string staff_channel_maps;  // the copy's map names, with commas between
    bool staff_channel_form = false;
    std::string staff_motd;

    // The Reports and Recordings tabs. Picks are by number, so they outlive the lists being asked again.
    bool staff_open_only = true;
    uint32_t staff_report = UINT32_MAX;
    uint32_t staff_recording = UINT32_MAX;

    // The Servers tab.
    uint64_t staff_server = 0;  // the id of the one picked
    int staff_tier_pick = 0;
    std::string staff_server_reason;

    // The rewards working copy that the Events and Rewards tabs share.
    std::optional<RewardsConfig> staff_rewards;
    bool staff_rewards_saving = false;   // sent, and not yet answered
    bool staff_rewards_refused = false;  // the last save was not taken; the changes are still here
    int staff_active_field = -1;         // the number or date field being typed in
    std::map<int, std::string> staff_field_texts;
    int staff_event = 0;
    int staff_template = 1;      // Christmas
    int staff_rewards_page = 0;  // Boxes, Play time, Signing in, Quests, The day
    int staff_box = 0;
    int staff_pool_page = 0;

    // The Games tab.
    GamesConfig staff_games;  // the working copy
    std::vector<std::string> staff_all_maps;
    std::string staff_map_filter;

    bool report_open = false;
    uint32_t report_target = 0;  // whom the report dialog is about
    std::string report_target_name;
    int report_reason = 0;
    std::string report_note;

    bool vote_call_open = false;
    uint32_t vote_call_target = 0;

    // The match menu opens each at its start. The report names nobody yet, but keeps the reason of the last one
    // and the note of one that was cancelled.
    void open_report() {
        report_open = true;
        report_target = 0;
        report_target_name.clear();
    }
    void open_vote_call() {
        vote_call_open = true;
        vote_call_target = 0;
    }
    // From the match menu: on the first tab, which asks for its list again.
    void open_staff_panel() {
        staff_open = true;
        staff_tab = StaffTab::reports;
        staff_list_asked = false;
    }
    // The outcome of the vote that ended last; the toast empties the vote state's own copy.
    std::string vote_outcome;
};

}  // namespace brn
