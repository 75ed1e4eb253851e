// The paths that game servers ask, each signed with the server's own key.
#include <algorithm>

#include "Common/Rules/Roles.h"
#include "Common/Rules/Shop/ShopConfig.h"
#include "Common/Rules/Shop/ShopJson.h"
#include "Engine/Core/Encoding.h"
#include "Engine/Core/JsonObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Tools/LocalPlas/Service/Accounts.h"
#include "Tools/LocalPlas/Service/Fields.h"
#include "Tools/LocalPlas/Service/Service.h"
#include "Tools/LocalPlas/Service/Tunables.h"

namespace brn::localplas {
namespace {

constexpr int official_tier = 2;
constexpr std::uint16_t default_port = 27240;
constexpr std::size_t max_staff_log = 500;
constexpr std::size_t max_server_name = 64;
constexpr std::size_t max_motd = 512;
constexpr std::size_t max_address = 253;  // a host name
constexpr std::size_t max_digest = 64;
constexpr std::size_t max_packs = 256;
constexpr std::size_t max_pack_label = 160;
constexpr std::size_t max_pack_items = 4096;
constexpr std::size_t max_item_name = 64;
constexpr std::size_t max_commands_done = 1000;
constexpr std::size_t max_where = 160;
constexpr std::size_t max_note = 512;
constexpr std::size_t max_players_placed = 1024;
// A server sends a report it keeps again until it hears that it was filed, once a minute; within this time the same
// report from the same server is that one sent again. A reporter has one report open against a soldier at a time.
// The time is the service's own: the report carries neither its number nor its time, and the signed time is that of
// the send, so a copy sent again later than this (a server that lost the answer and was down for longer) is filed
// a second time.
constexpr std::uint64_t repeat_report_seconds = 3600;

// A heartbeat's members as the server sends them; only these are kept, and the server list gives only these back.
constexpr FieldRule heartbeat_rules[] = {
    {"build", FieldKind::whole, most_u32},
    {"protocol", FieldKind::whole, most_u16},
    {"name", FieldKind::text, max_server_name},
    {"motd", FieldKind::text, max_motd},
    {"region", FieldKind::text, max_server_name},
    {"port", FieldKind::whole, most_u16},
    {"public_address", FieldKind::text, max_address},
    {"public_port", FieldKind::whole, most_u16},
    {"players", FieldKind::whole, most_u16},
    {"slots", FieldKind::whole, most_u16},
    {"channels", FieldKind::whole, most_u16},
    {"min_rank", FieldKind::whole, most_u16},
    {"locked", FieldKind::flag, 0},
    {"listed", FieldKind::flag, 0},
    {"manifest", FieldKind::text, max_digest},
    {"pack_bytes", FieldKind::whole, most_exact},
    {"packs", FieldKind::texts, max_packs, max_pack_label},
    {"uptime", FieldKind::whole, most_exact},
    {"items", FieldKind::texts, max_pack_items, max_item_name},
    {"dropped_items", FieldKind::texts, max_pack_items, max_item_name},
};
constexpr FieldRule staff_log_rules[] = {
    {"actor", FieldKind::whole, most_id}, {"target", FieldKind::whole, most_id}, {"action", FieldKind::text, 64},
    {"why", FieldKind::text, max_motd},   {"detail", FieldKind::text, max_motd}, {"at", FieldKind::whole, most_exact},
};
constexpr FieldRule done_rules[] = {{"id", FieldKind::whole, most_id}, {"result", FieldKind::text, max_motd}};
// Passed on, but not kept among the server's state.
constexpr FieldRule heartbeat_lists[] = {
    {"staff_log", FieldKind::list, max_staff_log, 0, staff_log_rules},
    {"done", FieldKind::list, max_commands_done, 0, done_rules},
};
constexpr FieldRule presence_rules[] = {
    {"account", FieldKind::whole, most_id}, {"gone", FieldKind::flag, 0},        {"where", FieldKind::text, max_where},
    {"channel", FieldKind::whole, most_id}, {"room", FieldKind::whole, most_id}, {"joinable", FieldKind::flag, 0},
};
constexpr FieldRule placed_rules[] = {{"players", FieldKind::list, max_players_placed, 0, presence_rules}};
constexpr FieldRule profile_rules[] = {{"account", FieldKind::whole, most_id}};
constexpr FieldRule report_player_rules[] = {
    {"reporter", FieldKind::whole, most_id},
    {"target", FieldKind::whole, most_id},
    {"reason", FieldKind::whole, report_reason_count - 1},
    {"note", FieldKind::text, max_note},
};

// A refusal for the first member that is not of its kind, in the request or in an entry of one of its lists.
std::optional<Answer> refuse_misfit(const eng::json::Value& body, std::span<const FieldRule> rules) {
    std::string why = misfit(body, rules);
    if (why.empty()) return std::nullopt;
    return refuse(400, why, "bad_request");
}

// A whole number of the stored state, or `fallback` when what is stored is no such number (a state kept by an older
// build).
std::uint64_t state_whole(const eng::json::Value& state, const char* key, std::uint64_t most,
                          std::uint64_t fallback = 0) {
    const eng::json::Value& value = state.get(key);
    return is_whole(value, most) ? value.as_uint64() : fallback;
}

}  // namespace

// The makers' shop as built in is revision 1; every change by an official server raises it.
int Service::pl_shop_rev() {
    int revision = 1;
    return eng::parse_int(db_.setting("pl_shop_rev").value_or("1"), revision) ? revision : 1;
}

std::optional<ServerRow> Service::load_server(std::uint64_t id) {
    Statement query = db_.prepare(
        "SELECT pubkey, owner, tier, local, revoked, unlisted, state, seen, closed, keep_open FROM servers "
        "WHERE id = ?");
    query.bind_uint(id);
    if (!query.step()) return std::nullopt;
    ServerRow row;
    row.id = id;
    if (!eng::from_hex(query.text(0), row.key)) return std::nullopt;
    row.owner = query.uinteger(1);
    row.tier = static_cast<int>(query.integer(2));
    row.local = query.integer(3) != 0;
    row.revoked = query.integer(4) != 0;
    row.unlisted = query.integer(5) != 0;
    eng::json::parse(query.text(6), row.state);
    row.seen = query.uinteger(7);
    row.closed = query.integer(8) != 0;
    row.keep_open = query.integer(9) != 0;
    const bool idle = row.seen != 0 && now() > row.seen && now() - row.seen > idle_close_seconds;
    if (idle && !row.closed && !row.keep_open && !row.local) {
        row.closed = true;
        save_server(row);
        eng::log_print(eng::LogLevel::info, "LocalPlas: server %llu closed after 60 days without a heartbeat",
                       static_cast<unsigned long long>(id));
    }
    return row;
}

void Service::save_server(const ServerRow& row) {
    db_.prepare(
           "UPDATE servers SET owner = ?, tier = ?, revoked = ?, unlisted = ?, closed = ?, keep_open = ?, "
           "state = ?, seen = ? WHERE id = ?")
        .bind_uint(row.owner)
        .bind(row.tier)
        .bind(row.revoked ? 1 : 0)
        .bind(row.unlisted ? 1 : 0)
        .bind(row.closed ? 1 : 0)
        .bind(row.keep_open ? 1 : 0)
        .bind(row.state.dump())
        .bind_uint(row.seen)
        .bind_uint(row.id)
        .run();
}

// A row of the server list, from the server's latest heartbeat.
eng::json::Value Service::server_entry(const ServerRow& row) {
    const eng::json::Value& state = row.state;
    std::string owner;
    if (const std::optional<Account> account = row.owner ? load(row.owner) : std::nullopt) {
        owner = account->doc.get("code_name").as_string();
    }
    std::string address = kept_text(state, "public_address", max_address);
    if (address.empty()) address = "127.0.0.1";
    const std::uint64_t port =
        state_whole(state, "public_port", most_u16, state_whole(state, "port", most_u16, default_port));
    const std::string motd = kept_text(state, "motd", max_motd);
    eng::json::Value entry;
    entry["id"] = row.id;
    entry["name"] = kept_text(state, "name", max_server_name);
    entry["region"] = kept_text(state, "region", max_server_name);
    entry["description"] = motd;
    entry["owner"] = owner;
    entry["motd"] = motd;
    entry["address"] = address;
    entry["port"] = port;
    entry["tier"] = row.tier;
    entry["official"] = row.tier == official_tier;
    entry["locked"] = state.get("locked").as_bool();
    entry["players"] = state_whole(state, "players", most_u16);
    entry["slots"] = state_whole(state, "slots", most_u16);
    entry["min_rank"] = state_whole(state, "min_rank", most_u16);
    entry["manifest"] = kept_text(state, "manifest", max_digest);
    entry["pack_bytes"] = state_whole(state, "pack_bytes", most_exact);
    entry["build"] = state_whole(state, "build", most_u32);
    return entry;
}

Answer Service::server_heartbeat(Call& call) {
    ServerRow& row = *call.server;
    if (std::optional<Answer> refusal = refuse_misfit(call.body, heartbeat_rules)) return *refusal;
    if (std::optional<Answer> refusal = refuse_misfit(call.body, heartbeat_lists)) return *refusal;
    for (const eng::json::Value& done : call.body.get("done").items) {
        eng::log_print(
            eng::LogLevel::info, "LocalPlas: server %llu: command %llu: %s", static_cast<unsigned long long>(row.id),
            static_cast<unsigned long long>(done.get("id").as_uint64()), done.get("result").as_string().c_str());
    }
    const eng::json::Value& log = call.body.get("staff_log");
    for (std::size_t index = 0; index < std::min(log.size(), max_staff_log); ++index) {
        db_.prepare("INSERT INTO staff_log (server, entry, at) VALUES (?, ?, ?)")
            .bind_uint(row.id)
            .bind(only_ruled(log.at(index), staff_log_rules).dump())
            .bind_uint(call.now)
            .run();
    }
    row.state = only_ruled(call.body, heartbeat_rules);
    row.seen = call.now;
    save_server(row);

    const bool listed = !row.local && !row.unlisted && !row.closed && call.body.get("listed").as_bool();
    eng::json::Value commands;
    commands.make_array();
    Statement pending = db_.prepare("SELECT id, data FROM commands WHERE server = ? ORDER BY id");
    pending.bind_uint(row.id);
    while (pending.step()) {
        eng::json::Value command;
        eng::json::parse(pending.text(1), command);
        command["id"] = pending.uinteger(0);
        commands.push_back(std::move(command));
    }
    db_.prepare("DELETE FROM commands WHERE server = ?").bind_uint(row.id).run();

    eng::json::Value body;
    body["tier"] = row.tier;
    body["listed"] = listed;
    body["not_listed_why"] = listed         ? ""
                             : row.local    ? "A server on this PC is not listed."
                             : row.closed   ? "Ploverkin has closed this server."
                             : row.unlisted ? "Staff took this server off the list."
                                            : "The server asked not to be listed.";
    const eng::json::Value entry = server_entry(row);
    body["address"] = entry.get("address");
    body["port"] = entry.get("port");
    body["owner"] = row.owner;
    const auto [sp_pct, xp_pct] = event_bonus(call.now);
    body["events"] = eng::json::object({{"sp_pct", sp_pct}, {"xp_pct", xp_pct}});
    body["commands"] = std::move(commands);
    body["pl_shop_rev"] = pl_shop_rev();
    return with_body(std::move(body));
}

Answer Service::ticket_for_server(Call& call) {
    Answer answer = ticket(call);
    if (answer.status >= 200 && answer.status <= 299) {
        db_.prepare("INSERT OR IGNORE INTO server_accounts (server, account) VALUES (?, ?)")
            .bind_uint(call.body.get("server").as_uint64())
            .bind_uint(me(call).id)
            .run();
    }
    return answer;
}

bool Service::acts_for(const ServerRow& server, std::uint64_t account) {
    Statement query = db_.prepare("SELECT 1 FROM server_accounts WHERE server = ? AND account = ?");
    query.bind_uint(server.id).bind_uint(account);
    return query.step();
}

Answer Service::server_profile(Call& call) {
    if (std::optional<Answer> refusal = refuse_misfit(call.body, profile_rules)) return *refusal;
    const std::optional<Account> account = load(call.body.get("account").as_uint64());
    if (!account) return refuse(404, "Ploverkin has no such account.", "not_found");
    if (!acts_for(*call.server, account->id)) {
        return refuse(403, "That soldier has never joined this server.", "not_your_player");
    }
    eng::json::Value profile = profile_json(*account);
    profile["banned"] = is_banned(account->doc, call.now);
    return with_body(std::move(profile));
}

// What a server last said of where one of its soldiers is.
std::optional<std::string> Service::placed_here(std::uint64_t account, std::uint64_t server) {
    Statement query = db_.prepare("SELECT data FROM presence WHERE account = ? AND server = ?");
    query.bind_uint(account).bind_uint(server);
    if (!query.step()) return std::nullopt;
    return query.text(0);
}

// Where each soldier is, for friends lists and ID cards.
Answer Service::server_presence(Call& call) {
    const eng::json::Value& players = call.body.get("players");
    if (!players.is_array() || players.size() > max_players_placed) {
        return refuse(400, "\"players\" must be a list of at most 1024 entries.", "bad_request");
    }
    if (std::optional<Answer> refusal = refuse_misfit(call.body, placed_rules)) return *refusal;
    for (const eng::json::Value& player : call.body.get("players").items) {
        const std::uint64_t account = player.get("account").as_uint64();
        // A server places only its own players; its answer is not read, so the others are passed over.
        if (account == 0 || !acts_for(*call.server, account)) continue;
        const std::optional<std::string> held = placed_here(account, call.server->id);
        if (player.get("gone").as_bool()) {
            db_.prepare("DELETE FROM presence WHERE account = ? AND server = ?")
                .bind_uint(account)
                .bind_uint(call.server->id)
                .run();
            if (held) tell_friends(account);
            continue;
        }
        const std::string data = only_ruled(player, presence_rules).dump();
        // Friends hold their lists until told: the panel's join and the invitations go by where he was.
        if (held != data) tell_friends(account);
        db_.prepare(
               "INSERT INTO presence (account, server, data, at) VALUES (?, ?, ?, ?) ON CONFLICT(account) DO "
               "UPDATE SET server = excluded.server, data = excluded.data, at = excluded.at")
            .bind_uint(account)
            .bind_uint(call.server->id)
            .bind(data)
            .bind_uint(call.now)
            .run();
    }
    return ok();
}

// Only one machine takes part here, so there is nobody else's reach to measure.
Answer Service::server_reach_jobs(Call&) {
    eng::json::Value jobs;
    jobs.make_array();
    return with_body(eng::json::object({{"jobs", std::move(jobs)}}));
}

Answer Service::server_reach_results(Call&) {
    return ok();
}

Answer Service::server_get_shop(Call&) {
    ShopConfig config = default_shop_config();
    if (const std::optional<std::string> kept = db_.setting("pl_shop")) {
        eng::json::Value value;
        ShopConfig stored;
        if (eng::json::parse(*kept, value) && shop_config_from_json(value, stored)) config = std::move(stored);
    }
    return with_body(eng::json::object({{"config", shop_config_to_json(config)}}));
}

Answer Service::server_set_shop(Call& call) {
    if (call.server->tier != official_tier) {
        return refuse(403, "Only an official server may change the makers' shop.", "not_allowed");
    }
    ShopConfig config;
    config.entries.clear();
    if (!shop_config_from_json(call.body.get("config"), config)) {
        return refuse(400, "That shop cannot be read.", "bad_request");
    }
    config.fix_up();
    db_.set_setting("pl_shop", shop_config_to_json(config).dump());
    db_.set_setting("pl_shop_rev", std::to_string(pl_shop_rev() + 1));
    return ok();
}

Answer Service::server_report_player(Call& call) {
    if (std::optional<Answer> refusal = refuse_misfit(call.body, report_player_rules)) return *refusal;
    const std::uint64_t reporter = call.body.get("reporter").as_uint64();
    const std::uint64_t target = call.body.get("target").as_uint64();
    if (!load(reporter) || !load(target)) return refuse(404, "Ploverkin has no such account.", "not_found");
    // Both sides of a report were on the server that sends it, or it could file reports against anyone.
    if (!acts_for(*call.server, reporter) || !acts_for(*call.server, target)) {
        return refuse(403, "That soldier has never joined this server.", "not_your_player");
    }
    // The request carries no number of its own, so a repeat is known by its whole content: it is answered as the
    // first was, and the server lets go of its copy, but it is filed once.
    const std::uint64_t reason = call.body.get("reason").as_uint64();
    const std::string note = call.body.get("note").as_string();
    Statement filed = db_.prepare(
        "SELECT 1 FROM player_reports WHERE server = ? AND reporter = ? AND target = ? AND reason = ? AND note = ? "
        "AND at >= ?");
    filed.bind_uint(call.server->id)
        .bind_uint(reporter)
        .bind_uint(target)
        .bind_uint(reason)
        .bind(note)
        .bind_uint(call.now > repeat_report_seconds ? call.now - repeat_report_seconds : 0);
    if (filed.step()) return ok();
    db_.prepare("INSERT INTO player_reports (server, reporter, target, reason, note, at) VALUES (?, ?, ?, ?, ?, ?)")
        .bind_uint(call.server->id)
        .bind_uint(reporter)
        .bind_uint(target)
        .bind_uint(reason)
        .bind(note)
        .bind_uint(call.now)
        .run();
    return ok();
}

}  // namespace brn::localplas
