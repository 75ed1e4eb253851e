/*
 * Decides which servers the list shows and turns each of those into a row of four coloured cells.
 * server_rows walks the servers, asks is_shown about each, and lets server_row build the cells.
 * The row's key is the server's index in the unfiltered list, which leads a click back to its
 * entry. The view is borrowed from the caller for the length of a call, and nothing is kept
 * between calls. forget_added_server stands apart, as it edits the saved and the listed servers.
 */
#include "Game/Screens/Servers/ServerRows.h"

#include <algorithm>
#include <cstdio>

#include "Common/Rules/Ranks.h"
#include "Game/Screens/Frame/Words.h"
#include "Game/Session/ServerEntry.h"
#include "Game/Settings/Settings.h"

namespace brn {
namespace {

constexpr ImU32 green = ui::rgb(0x60D048);
constexpr ImU32 amber = ui::rgb(0xE0C46E);
constexpr ImU32 orange = ui::rgb(0xEC9226);
constexpr ImU32 grey = ui::rgb(0x80807A);
constexpr ImU32 light = ui::rgb(0xECECE8);
constexpr ImU32 pale = ui::rgb(0xC8C8C2);

constexpr int quick_ping_ms = 90;
constexpr int slow_ping_ms = 180;
// A double, so that the division keeps its fraction: 5767168 bytes read as "5.5 MB".
constexpr double mebibyte = 1 << 20;

// An id of 0 matches nothing, so servers without an id cannot all become favourites through one
// stored 0.
bool listed(std::span<const uint64_t> ids, uint64_t id) {
    return id != 0 && std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The local row does not wait for a ping's answer; it counts as answering while this PC hosts.
bool answered(const ServerListView& view, const ServerEntry& server) {
    return server.local ? view.hosting : server.answered;
}

std::string name_text(const ServerListView& view, const ServerEntry& server) {
    std::string text = server.name;
    if (server.added) text += "  (" + server.address_text() + ")";
    // One badge at most: an official server that is also verified shows "[Official]".
    if (server.official) {
        text += "  [Official]";
    } else if (server.tier == proto::ServerTier::verified) {
        text += "  [Verified]";
    }
    if (server.locked) text += "  [Locked]";
    if (server.min_rank > 0) text += std::string("  ") + rank_name(server.min_rank) + "+";
    if (server.pack_bytes > 0) {
        char size[32];
        std::snprintf(size, sizeof size, "  %.1f MB", server.pack_bytes / mebibyte);
        text += size;
    }
    if (is_favourite(view, server)) text += "  *";
    return text;
}

}  // namespace

bool is_favourite(const ServerListView& view, const ServerEntry& server) {
    return listed(view.favourites, server.id);
}

// The rank itself is enough: with min_rank 5, rank 5 gets in and rank 4 does not. A global role or
// the local server lifts the limit.
bool out_of_reach(const ServerListView& view, const ServerEntry& server) {
    return !server.local && server.min_rank > view.rank && !view.global_role;
}

bool is_shown(const ServerListView& view, const ServerEntry& server) {
    const ServerFilter& filter = view.filter;
    // The local row belongs to the "All" tab and gives way to the recent filter. It returns before
    // the hide filters, so none of those can remove it.
    if (server.local) return filter.tab == ServerTab::all && !filter.recent_only;
    switch (filter.tab) {
        case ServerTab::all: break;
        case ServerTab::official:
            if (!server.official) return false;
            break;
        case ServerTab::community:
            if (server.official || server.added) return false;
            break;
        case ServerTab::favourites:
            if (!is_favourite(view, server)) return false;
            break;
    }
    if (filter.recent_only && !listed(view.recent, server.id)) return false;
    // Slots of 0 give no capacity to compare with, so such a server is not taken for full; 8 of 8
    // is.
    if (filter.hide_full && server.slots > 0 && server.players >= server.slots) return false;
    if (filter.hide_locked && server.locked) return false;
    if (filter.hide_above_rank && out_of_reach(view, server)) return false;
    if (filter.hide_downloads && server.pack_bytes > 0) return false;
    return true;
}

// Both bounds are exclusive: 89 is green, 90 and 179 are amber, 180 is orange.
ImU32 ping_colour(bool answered, int ping_ms) {
    if (!answered) return grey;
    if (ping_ms < quick_ping_ms) return green;
    if (ping_ms < slow_ping_ms) return amber;
    return orange;
}

ui::ListRow server_row(const ServerListView& view, const ServerEntry& server, int key) {
    const bool has_answered = answered(view, server);
    const ImU32 ping = ping_colour(has_answered, server.ping_ms);
    const bool closed = out_of_reach(view, server);
    char text[48];

    ui::ListRow row{.cells = {}, .key = key};
    if (server.local) {
        row.cells.push_back(
            {.text = view.hosting ? "Open" : "Ready", .colour = green, .align = ui::Align::centre, .bold = false});
    } else {
        // The cast avoids integer division: 6 players in 16 slots give 0.375, not 0. No slots
        // gives 0.
        const float load = server.slots > 0 ? static_cast<float>(server.players) / server.slots : 0.0f;
        row.cells.push_back(
            {.text = has_answered ? load_name(load) : "-", .colour = ping, .align = ui::Align::centre, .bold = false});
    }

    // Being out of reach wins over being official, so a closed official server is grey.
    const ImU32 name_colour = closed ? grey : server.official ? amber : light;
    row.cells.push_back({.text = name_text(view, server), .colour = name_colour, .align = ui::Align::left});

    std::string players = "-";
    if (server.local) {
        if (view.hosting) players = "Hosting";
    } else if (has_answered || server.slots > 0) {
        std::snprintf(text, sizeof text, "%u / %u", server.players, server.slots);
        players = text;
    }
    row.cells.push_back({.text = players, .colour = closed ? grey : pale, .align = ui::Align::centre, .bold = false});

    std::string ping_text = "-";
    if (server.local) {
        ping_text = "0";
    } else if (has_answered) {
        ping_text = std::to_string(server.ping_ms);
    }
    row.cells.push_back({.text = ping_text, .colour = ping, .align = ui::Align::centre, .bold = false});
    return row;
}

std::vector<ui::ListRow> server_rows(const ServerListView& view, std::span<const ServerEntry> servers) {
    std::vector<ui::ListRow> rows;
    for (size_t i = 0; i < servers.size(); ++i) {
        // Hidden servers leave gaps in the keys: with the second of four hidden, they are 0, 2 and
        // 3.
        if (is_shown(view, servers[i])) rows.push_back(server_row(view, servers[i], static_cast<int>(i)));
    }
    return rows;
}

void forget_added_server(std::vector<SavedServer>& saved, std::vector<ServerEntry>& listed, const ServerEntry& row) {
    // Copied first: the row may be an element of the list it is taken from.
    const ServerEntry gone = row;
    std::erase_if(saved, [&gone](const SavedServer& pair) {
        // The saved pair is read into an entry first, so that address and port are compared in the
        // same form as the row's.
        const ServerEntry entry = ServerEntry::from_saved(pair);
        return pair.name == gone.name || (entry.address == gone.address && entry.port == gone.port);
    });
    // The `added` test spares a server from the service's list that happens to bear the same name.
    std::erase_if(listed, [&gone](const ServerEntry& entry) { return entry.added && entry.name == gone.name; });
}

}  // namespace brn
