// The paths that game servers ask, each signed with the server's own key.
#include <algorithm>

#include "Common/Rules/Shop/ShopConfig.h"
#include "Common/Rules/Shop/ShopJson.h"
#include "Engine/Core/Encoding.h"
#include "Engine/Core/JsonObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Tools/LocalPlas/Service/Accounts.h"
#include "Tools/LocalPlas/Service/Service.h"
#include "Tools/LocalPlas/Service/Tunables.h"

namespace brn::localplas {
namespace {

constexpr int official_tier = 2;
constexpr std::uint16_t default_port = 27240;
constexpr std::size_t max_staff_log = 500;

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
    const std::string address = state.get("public_address").as_string("127.0.0.1");
    const std::uint64_t port = state.get("public_port").as_uint64(state.get("port").as_uint64(default_port));
    eng::json::Value entry;
    entry["id"] = row.id;
    entry["name"] = state.get("name");
    entry["region"] = state.get("region");
    entry["description"] = state.get("motd");
    entry["owner"] = owner;
    entry["motd"] = state.get("motd");
    entry["address"] = address;
    entry["port"] = port;
    entry["tier"] = row.tier;
    entry["official"] = row.tier == official_tier;
    entry["locked"] = state.get("locked").as_bool();
    entry["players"] = state.get("players").as_uint64();
    entry["slots"] = state.get("slots").as_uint64();
    entry["min_rank"] = state.get("min_rank").as_uint64();
    entry["manifest"] = state.get("manifest").as_string();
    entry["pack_bytes"] = state.get("pack_bytes").as_uint64();
    entry["build"] = state.get("build").as_uint64();
    return entry;
}

Answer Service::server_heartbeat(Call& call) {
    ServerRow& row = *call.server;
    for (const eng::json::Value& done : call.body.get("done").items) {
        eng::log_print(
            eng::LogLevel::info, "LocalPlas: server %llu: command %llu: %s", static_cast<unsigned long long>(row.id),
            static_cast<unsigned long long>(done.get("id").as_uint64()), done.get("result").as_string().c_str());
    }
    const eng::json::Value& log = call.body.get("staff_log");
    for (std::size_t index = 0; index < std::min(log.size(), max_staff_log); ++index) {
        db_.prepare("INSERT INTO staff_log (server, entry, at) VALUES (?, ?, ?)")
            .bind_uint(row.id)
            .bind(log.at(index).dump())
            .bind_uint(call.now)
            .run();
    }
    row.state = call.body;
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
    const std::optional<Account> account = load(call.body.get("account").as_uint64());
    if (!account) return refuse(404, "Ploverkin has no such account.", "not_found");
    if (!acts_for(*call.server, account->id)) {
        return refuse(403, "That soldier has never joined this server.", "not_your_player");
    }
    eng::json::Value profile = profile_json(*account);
    profile["banned"] = is_banned(account->doc, call.now);
    return with_body(std::move(profile));
}

// Where each soldier is, for friends lists and ID cards.
Answer Service::server_presence(Call& call) {
    for (const eng::json::Value& player : call.body.get("players").items) {
        const std::uint64_t account = player.get("account").as_uint64();
        // A server places only its own players; its answer is not read, so the others are passed over.
        if (account == 0 || !acts_for(*call.server, account)) continue;
        if (player.get("gone").as_bool()) {
            db_.prepare("DELETE FROM presence WHERE account = ? AND server = ?")
                .bind_uint(account)
                .bind_uint(call.server->id)
                .run();
            continue;
        }
        db_.prepare(
               "INSERT INTO presence (account, server, data, at) VALUES (?, ?, ?, ?) ON CONFLICT(account) DO "
               "UPDATE SET server = excluded.server, data = excluded.data, at = excluded.at")
            .bind_uint(account)
            .bind_uint(call.server->id)
            .bind(player.dump())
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
    const std::uint64_t reporter = call.body.get("reporter").as_uint64();
    const std::uint64_t target = call.body.get("target").as_uint64();
    if (!load(reporter) || !load(target)) return refuse(404, "Ploverkin has no such account.", "not_found");
    // Both sides of a report were on the server that sends it, or it could file reports against anyone.
    if (!acts_for(*call.server, reporter) || !acts_for(*call.server, target)) {
        return refuse(403, "That soldier has never joined this server.", "not_your_player");
    }
    db_.prepare("INSERT INTO player_reports (server, reporter, target, reason, note, at) VALUES (?, ?, ?, ?, ?, ?)")
        .bind_uint(call.server->id)
        .bind_uint(reporter)
        .bind_uint(target)
        .bind_uint(call.body.get("reason").as_uint64())
        .bind(call.body.get("note").as_string())
        .bind_uint(call.now)
        .run();
    return ok();
}

}  // namespace brn::localplas
