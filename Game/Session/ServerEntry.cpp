// A server's row, from the account service or from the settings.
#include "Game/Session/ServerEntry.h"

#include <algorithm>

#include "Common/Rules/JsonValues.h"
#include "Common/Rules/Names.h"
#include "Engine/Core/Text.h"
#include "Game/Settings/Settings.h"

namespace brn {
namespace {

// Builds a row from a saved server, which gives a name and a "host:port" text, or from a service
// record, which fills many more fields. Neither sets the ping fields; these keep their defaults
// until ServerList copies or measures them.
constexpr size_t max_region = 24;
constexpr size_t max_description = 200;

}  // namespace

std::string ServerEntry::address_text() const {
    // The port is written even when it is the default. ServerList finds rows without an id by this
    // exact text.
    return address + ":" + std::to_string(port);
}

ServerEntry ServerEntry::from_saved(const SavedServer& saved) {
    ServerEntry entry;
    entry.name = saved.name;
    entry.added = true;
    // Without a colon, find gives npos and substr takes the whole text as the host; the port then
    // stays the default, as it does when the number does not parse.
    const size_t colon = saved.address.find(':');
    entry.address = saved.address.substr(0, colon);
    int port = 0;
    if (colon != std::string::npos && eng::parse_int(saved.address.substr(colon + 1), port)) {
        // The clamp must come before the narrowing: "host:70000" gives 65535, where a bare cast
        // would give 4464.
        entry.port = static_cast<uint16_t>(std::clamp<int>(port, 1, UINT16_MAX));
    }
    return entry;
}

ServerEntry parse_server_entry(const eng::json::Value& record) {
    ServerEntry entry;
    // ServerList skips a record whose id is 0, as that value marks an unlisted server.
    entry.id = record.get("id").as_uint64();
    entry.name = json_text(record.get("name"), ServerEntry::max_name);
    entry.region = json_text(record.get("region"), max_region);
    entry.description = json_text(record.get("description"), max_description);
    entry.owner = json_text(record.get("owner"), max_code_name);
    entry.motd = record.get("motd").as_string();
    entry.address = record.get("address").as_string();
    entry.port = json_number<uint16_t>(record.get("port"), proto::default_port);
    entry.tier = proto::ServerTier{json_number<uint8_t>(record.get("tier"))};
    entry.official = record.get("official").as_bool();
    entry.locked = record.get("locked").as_bool();
    entry.players = json_number<uint16_t>(record.get("players"));
    entry.slots = json_number<uint16_t>(record.get("slots"));
    entry.min_rank = json_number<uint8_t>(record.get("min_rank"));
    entry.manifest = record.get("manifest").as_string();
    entry.pack_bytes = json_number<uint32_t>(record.get("pack_bytes"));
    entry.build = json_number<uint32_t>(record.get("build"));
    return entry;
}

}  // namespace brn
