/*
 * Builds a status report, posts it to the account service at a set interval and applies what the
 * answer says: tier, listing, owner, event bonuses, staff commands and the shop's revision. The
 * tick decides when a report is due, and the answer is handled in a callback. Staff actions and
 * command results pile up in two lists between reports; sending empties both, so what a command
 * did is told in a later report than the one whose answer carried it. The lobby is reached only
 * through callbacks that may be unset, so each is tested before its call.
 */
#include "Server/Core/Heartbeat.h"

#include <algorithm>

#include "Common/Protocol/Msg.h"
#include "Common/Rules/PackRegistry.h"
#include "Common/Rules/Shop/ShopJson.h"
#include "Engine/Core/Log.h"
#include "Server/Accounts/AccountStore.h"
#include "Server/Packs/PackStore.h"
#include "Server/Plas/PlasLink.h"

namespace brns {
namespace {

// Made an array explicitly, so that a report with nothing to tell still carries an empty list.
eng::json::Value empty_array() {
    eng::json::Value array;
    array.make_array();
    return array;
}

// Serves the log alone; 0 and anything above 2 read as "Unverified".
const char* tier_word(uint64_t tier) {
    if (tier == 2) return "Official";
    if (tier == 1) return "Verified";
    return "Unverified";
}

}  // namespace

Heartbeat::Heartbeat(ServerOptions& options, const ServerClock& clock, PlasLink& plas, Peers& peers, Outbox& outbox,
                     AccountStore& accounts, const PackStore& packs, ServiceState& service)
    : options_(options),
      clock_(clock),
      plas_(plas),
      peers_(peers),
      outbox_(outbox),
      accounts_(accounts),
      packs_(packs),
      service_(service),
      staff_log_(empty_array()),
      commands_done(empty_array()) {}

// The target may be null: the log line then leaves his name blank and the entry has no target key.
// With all parts given, the line reads like "staff: A (#7) mute B -- spam (10 min)".
void Heartbeat::staff_log(const Account& actor, const Account* target, const std::string& action,
                          const std::string& why, const std::string& detail) {
    const std::string why_part = why.empty() ? std::string() : " -- " + why;
    const std::string detail_part = detail.empty() ? std::string() : " (" + detail + ")";
    eng::log_print(eng::LogLevel::info, "staff: %s (#%llu) %s %s%s%s", actor.code_name.c_str(),
                   static_cast<unsigned long long>(actor.id), action.c_str(), target ? target->code_name.c_str() : "",
                   why_part.c_str(), detail_part.c_str());
    // The log line above is already printed when the list is full, so from the 501st action on
    // only the report lacks it. The earliest 500 are kept, not the latest.
    if (staff_log_.size() >= max_staff_log) return;
    eng::json::Value entry;
    entry["actor"] = actor.id;
    if (target) entry["target"] = target->id;
    entry["action"] = action;
    entry["why"] = why;
    entry["detail"] = detail;
    entry["at"] = clock_.unix_now();
    staff_log_.push_back(std::move(entry));
}

// Only copies state; the caller empties the two lists afterwards. packs_.content must point at
// loaded content by then.
eng::json::Value Heartbeat::body(uint16_t port) const {
    eng::json::Value body;
    body["build"] = brn::proto::game_build;
    body["protocol"] = brn::proto::protocol_version;
    body["name"] = options_.name;
    body["motd"] = options_.motd;
    body["region"] = options_.region;
    body["port"] = port;
    // An empty address or a port of 0 counts as not configured, and its key is left out of the
    // report.
    if (!options_.public_address.empty()) body["public_address"] = options_.public_address;
    if (options_.public_port != 0) body["public_port"] = options_.public_port;
    body["players"] = peers_.players();
    body["slots"] = options_.slots;
    body["channels"] = lobby.channel_count ? lobby.channel_count() : 0;
    body["min_rank"] = options_.min_rank;
    body["locked"] = !options_.password.empty();
    // A server without progress reports itself as unlisted even when its options ask for a
    // listing.
    body["listed"] = options_.listed && !options_.no_progress;
    body["manifest"] = packs_.manifest_name;
    body["pack_bytes"] = packs_.total_bytes();
    eng::json::Value& keys = body["packs"].make_array();
    for (const std::string& key : packs_.pack_keys())
        keys.push_back(key);
    // Converting a negative double to an unsigned integer is undefined, so a clock behind
    // started_at gives 0.
    body["uptime"] = static_cast<uint64_t>(std::max(0.0, clock_.now - started_at));
    body["staff_log"] = staff_log_;
    body["done"] = commands_done;
    eng::json::Value& items = body["items"].make_array();
    for (const brn::WeaponDef& weapon : packs_.content->weapons)
        items.push_back(weapon.code);
    for (const brn::pack::PackCharacter& character : packs_.content->characters)
        items.push_back(character.code);
    for (const brn::pack::PackPart& part : packs_.content->parts)
        items.push_back(part.code);
    body["dropped_items"].make_array();
    return body;
}

// While unregistered this returns before last_heartbeat is touched, so a due report leaves on the
// first tick after registration. A forced call may put a second report on its way; the first
// answer to arrive then clears heartbeat_waiting for both.
void Heartbeat::heartbeat(bool force, uint16_t port) {
    if (!plas_.registered() || (heartbeat_waiting && !force)) return;
    // Kept for the unlist command, which sends a report of its own and has no caller to give it a
    // port.
    port_ = port;
    last_heartbeat = clock_.now;
    heartbeat_waiting = true;
    eng::json::Value sent = body(port);
    // What they held goes with this heartbeat only, whatever its answer.
    staff_log_ = empty_array();
    commands_done = empty_array();
    plas_.post("/v1/server/heartbeat", sent, [this](const PlasReply& reply) { on_heartbeat(reply); });
}

// Time counts from the last sending, not from its answer. With an interval of 30 seconds and an
// answer after 40, the ticks from 30 on are turned away by heartbeat_waiting, and the next report
// leaves on the first tick after the answer.
void Heartbeat::tick(uint16_t port) {
    if (clock_.now - last_heartbeat >= options_.heartbeat_seconds) heartbeat(false, port);
}

void Heartbeat::on_heartbeat(const PlasReply& reply) {
    // Cleared before the reply is judged; otherwise one failed report would hold back all unforced
    // ones after it. On failure the tier, listing and owner stay as last told.
    heartbeat_waiting = false;
    if (!reply.ok()) {
        eng::log_print(eng::LogLevel::error, "PLAS: heartbeat: %s", reply.error.c_str());
        return;
    }
    const eng::json::Value& answer = reply.body;
    // Kept as it comes, within the byte it travels in; only 2 is official.
    const auto tier = static_cast<uint8_t>(std::min<uint64_t>(answer.get("tier").as_uint64(), UINT8_MAX));
    // Clipping instead of cutting matters: 258 cut to a byte would be 2, which is official, while
    // clipped it is 255 and unverified.
    if (tier != static_cast<uint8_t>(service_.tier)) {
        eng::log_print(eng::LogLevel::info, "PLAS: this server is %s", tier_word(tier));
    }
    service_.tier = static_cast<brn::proto::ServerTier>(tier);

    const bool listed = answer.get("listed").as_bool();
    const std::string why = answer.get("not_listed_why").as_string();
    // Logged on a change only, so that a steady state does not fill the log. Becoming unlisted
    // without a reason is stored but not logged.
    if (listed != service_.listed_now || why != service_.not_listed_why) {
        if (listed) {
            eng::log_print(eng::LogLevel::info, "PLAS: listed at %s:%u", answer.get("address").as_string().c_str(),
                           static_cast<unsigned>(answer.get("port").as_uint64()));
        } else if (!why.empty()) {
            eng::log_print(eng::LogLevel::info, "PLAS: not listed: %s", why.c_str());
        }
    }
    service_.listed_now = listed;
    service_.not_listed_why = why;

    const uint64_t owner = answer.get("owner").as_uint64();
    // An owner of 0 leaves the present one in place. A new owner can change the role of accounts
    // already connected, so theirs are looked up again before the lobby hears of it.
    if (owner != 0 && owner != accounts_.owner()) {
        accounts_.set_owner(owner);
        for (auto& [id, peer] : peers_) {
            if (peer.account) peer.account->server_role = accounts_.server_role_of(peer.account->id);
        }
        if (lobby.roles_changed) lobby.roles_changed();
    }

    const eng::json::Value& events = answer.get("events");
    service_.event_sp_pct = static_cast<uint16_t>(events.get("sp_pct").as_uint64(100));
    service_.event_xp_pct = static_cast<uint16_t>(events.get("xp_pct").as_uint64(100));

    // Each result carries its command's id and waits for the next report. An unlist sends a report
    // from inside this loop: results of the commands before it go with that one, its own and those
    // after it with the following one.
    for (const eng::json::Value& command : answer.get("commands").items) {
        eng::json::Value result;
        result["id"] = command.get("id");
        run_staff_command(command, result);
        commands_done.push_back(std::move(result));
    }

    const auto revision = static_cast<uint32_t>(answer.get("pl_shop_rev").as_uint64());
    // An empty shop is fetched even when the revisions agree, as they can at the start, when
    // pl_shop_rev is still 0.
    if (revision != pl_shop_rev || pl_shop.entries.empty()) fetch_pl_shop(revision);
}

// The config is read into a local one, and the revision is stored only together with it. A failed
// request or unreadable config therefore keeps the old shop and the old revision, and the next
// answer that names the new revision fetches again.
void Heartbeat::fetch_pl_shop(uint32_t revision) {
    plas_.get("/v1/server/plshop", [this, revision](const PlasReply& reply) {
        if (!reply.ok()) return;
        brn::ShopConfig config;
        config.entries.clear();
        if (!brn::shop_config_from_json(reply.body.get("config"), config)) return;
        pl_shop = std::move(config);
        pl_shop_rev = revision;
        if (lobby.apply_pl_shop) lobby.apply_pl_shop();
    });
}

void Heartbeat::run_staff_command(const eng::json::Value& command, eng::json::Value& result) {
    const std::string op = command.get("op").as_string();
    const uint64_t account = command.get("account").as_uint64();
    const eng::json::Value& text_value = command.get("text").is_string() ? command.get("text") : command.get("why");
    const std::string text = text_value.as_string();
    const auto room = static_cast<uint16_t>(command.get("room").as_uint64());
    eng::log_print(eng::LogLevel::info, "PLAS: Brannoch Staff command: %s %llu %s", op.c_str(),
                   static_cast<unsigned long long>(account), text.c_str());

    if (op == "kick") {
        for (auto& [id, peer] : peers_) {
            if (!peer.account || peer.account->id != account) continue;
            outbox_.kick(id, text.empty() ? "Removed by Brannoch Staff." : "Removed by Brannoch Staff: " + text);
            result["result"] = "kicked";
            // Leaving at once means the walk over the peers does not go on after a kick.
            return;
        }
        result["result"] = "not here";
    } else if (op == "broadcast") {
        for (auto& [id, peer] : peers_) {
            if (peer.in_lobby()) outbox_.send_notice(id, brn::proto::NoticeKind::warning, "Brannoch Staff: " + text);
        }
        result["result"] = "said";
    } else if (op == "close_room") {
        // An unset callback and an unknown room give the same answer.
        result["result"] = lobby.close_room && lobby.close_room(room) ? "closed" : "no such room";
    } else if (op == "end_match") {
        result["result"] = lobby.end_match && lobby.end_match(room) ? "ended" : "no such room";
    } else if (op == "unlist") {
        // Must come before the report, whose listed field is read from this option. The report is
        // forced so that an unanswered one cannot hold it back.
        options_.listed = false;
        heartbeat(true, port_);
        result["result"] = "unlisted";
    } else {
        result["result"] = "unknown command";
    }
}

}  // namespace brns
