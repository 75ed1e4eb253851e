// Which servers the list shows under the player's tab and filters, and what each row says.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "Game/Screens/Context/ServersState.h"
#include "Game/Ui/Page.h"

namespace brn {

struct SavedServer;
struct ServerEntry;

struct ServerListView {
    const ServerFilter& filter;
    std::span<const uint64_t> favourites;
    std::span<const uint64_t> recent;
    int rank = 0;
    bool global_role = false;  // staff of the makers go everywhere
    bool hosting = false;      // a server runs on this PC
};

bool is_favourite(const ServerListView& view, const ServerEntry& server);
bool is_shown(const ServerListView& view, const ServerEntry& server);
// Shown but closed to the player's rank.
bool out_of_reach(const ServerListView& view, const ServerEntry& server);

// Green, amber or orange by the ping; grey when it has not answered.
ImU32 ping_colour(bool answered, int ping_ms);

// The four cells of a shown row: condition, name, players, ping.
ui::ListRow server_row(const ServerListView& view, const ServerEntry& server, int key);

// The rows that the list shows, keyed by their place in `servers`.
std::vector<ui::ListRow> server_rows(const ServerListView& view, std::span<const ServerEntry> servers);

// Forgets a hand-added server: its saved pairs, by name or by the address they give, since a ping answer renames the
// row; and its row.
void forget_added_server(std::vector<SavedServer>& saved, std::vector<ServerEntry>& listed, const ServerEntry& row);

}  // namespace brn
