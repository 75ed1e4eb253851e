// The parts of the clan window, each over the rectangle it is given.
#pragma once

#include "Common/Rules/Account/ClanRecords.h"
#include "Common/Rules/Clans.h"
#include "Game/Ui/Colours.h"

namespace brn {

struct ScreenContext;

constexpr int clan_full_at = 60;  // members

// Ranks above the Owner's are read as the Owner's.
ClanRank clamped_rank(ClanRank rank);
ImU32 clan_rank_colour(ClanRank rank);

// The in-clan view: overview, notice, tabs and the buttons of the player's rank.
void log_tab(ScreenContext& context, const proto::ClanState& clan, float x0, float y0, float x1, float y1);
void members_tab(ScreenContext& context, const proto::ClanState& clan, ClanRank own, float x0, float y0, float x1,
                 float y1);
void applications_tab(ScreenContext& context, const proto::ClanState& clan, ClanRank own, float x0, float y0, float x1,
                      float y1);

// Without a clan: the clans to join, and the founding form.
void clanless_view(ScreenContext& context, const proto::ClanState& clan, float x0, float y0, float x1, float y1);
// Asks for the list every 5 seconds while it is drawn. Null when none is picked.
const proto::ClanListing* clans_list(ScreenContext& context, float x0, float y0, float x1, float y1);
void found_clan(ScreenContext& context, float x0, float top, float x1, float y1);

// The text and state of the join button under the clans list.
struct JoinButton {
    const char* label;
    bool enabled;
    const char* hint;
};
JoinButton clan_join_button(const proto::ClanListing* picked, const std::string& applied);

}  // namespace brn
