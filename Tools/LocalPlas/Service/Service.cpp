// Opening the state, and the way every request goes: one at a time, checked, in one transaction.
#include "Tools/LocalPlas/Service/Service.h"

#include <algorithm>
#include <cctype>
#include <ctime>

#include "Engine/Core/Encoding.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Hash.h"
#include "Engine/Core/JsonObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Tools/LocalPlas/Service/Fields.h"
#include "Tools/LocalPlas/Service/Secrets.h"
#include "Tools/LocalPlas/Service/Tunables.h"

namespace brn::localplas {
namespace {

constexpr const char* schema = R"(
CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS accounts (
    id INTEGER PRIMARY KEY,
    username TEXT NOT NULL UNIQUE COLLATE NOCASE,
    code_name TEXT UNIQUE COLLATE NOCASE,
    password TEXT NOT NULL,
    delivered INTEGER NOT NULL DEFAULT 0,
    polled_at INTEGER NOT NULL DEFAULT 0,
    last_seen INTEGER NOT NULL DEFAULT 0,
    doc TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS tokens (digest TEXT PRIMARY KEY, account INTEGER NOT NULL, expires INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS servers (
    id INTEGER PRIMARY KEY,
    pubkey TEXT NOT NULL,
    owner INTEGER NOT NULL DEFAULT 0,
    tier INTEGER NOT NULL DEFAULT 0,
    local INTEGER NOT NULL DEFAULT 0,
    revoked INTEGER NOT NULL DEFAULT 0,
    unlisted INTEGER NOT NULL DEFAULT 0,
    closed INTEGER NOT NULL DEFAULT 0,
    keep_open INTEGER NOT NULL DEFAULT 0,
    state TEXT NOT NULL DEFAULT '{}',
    seen INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS nonces (server INTEGER NOT NULL, nonce TEXT NOT NULL, at INTEGER NOT NULL,
    PRIMARY KEY (server, nonce));
CREATE TABLE IF NOT EXISTS events (seq INTEGER PRIMARY KEY AUTOINCREMENT, account INTEGER NOT NULL,
    kind TEXT NOT NULL, data TEXT NOT NULL, at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS reports (server INTEGER NOT NULL, match INTEGER NOT NULL, answer TEXT NOT NULL,
    PRIMARY KEY (server, match));
CREATE TABLE IF NOT EXISTS approvals (digest TEXT PRIMARY KEY, account INTEGER NOT NULL, details TEXT NOT NULL,
    expires INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS settled_sales (digest TEXT PRIMARY KEY, server INTEGER NOT NULL,
    account INTEGER NOT NULL, sale TEXT NOT NULL, details TEXT NOT NULL, answer TEXT NOT NULL, expires INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS presence (account INTEGER PRIMARY KEY, server INTEGER NOT NULL, data TEXT NOT NULL,
    at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS commands (id INTEGER PRIMARY KEY AUTOINCREMENT, server INTEGER NOT NULL,
    data TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS staff_log (id INTEGER PRIMARY KEY AUTOINCREMENT, server INTEGER NOT NULL,
    entry TEXT NOT NULL, at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS player_reports (id INTEGER PRIMARY KEY AUTOINCREMENT, server INTEGER NOT NULL,
    reporter INTEGER NOT NULL, target INTEGER NOT NULL, reason INTEGER NOT NULL, note TEXT NOT NULL,
    at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS player_reports_of ON player_reports (server, reporter, target, at);
CREATE TABLE IF NOT EXISTS friendships (owner INTEGER NOT NULL, other INTEGER NOT NULL, state INTEGER NOT NULL,
    PRIMARY KEY (owner, other));
CREATE TABLE IF NOT EXISTS mail (id INTEGER PRIMARY KEY AUTOINCREMENT, account INTEGER NOT NULL, sender TEXT NOT NULL,
    time INTEGER NOT NULL, text TEXT NOT NULL, read INTEGER NOT NULL DEFAULT 0, saved INTEGER NOT NULL DEFAULT 0,
    system INTEGER NOT NULL DEFAULT 0, expires INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS mail_reports (id INTEGER PRIMARY KEY AUTOINCREMENT, account INTEGER NOT NULL,
    mail INTEGER NOT NULL, sender TEXT NOT NULL, text TEXT NOT NULL, at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS clans (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE COLLATE NOCASE,
    notice TEXT NOT NULL, founded INTEGER NOT NULL, mark TEXT NOT NULL, open INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS clan_records (clan INTEGER PRIMARY KEY, wins INTEGER NOT NULL DEFAULT 0,
    losses INTEGER NOT NULL DEFAULT 0, draws INTEGER NOT NULL DEFAULT 0, points INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS clan_members (account INTEGER PRIMARY KEY, clan INTEGER NOT NULL, rank INTEGER NOT NULL,
    joined INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS clan_applicants (account INTEGER PRIMARY KEY, clan INTEGER NOT NULL, time INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS clan_invites (account INTEGER NOT NULL, clan INTEGER NOT NULL, from_name TEXT NOT NULL,
    PRIMARY KEY (account, clan));
CREATE TABLE IF NOT EXISTS clan_log (id INTEGER PRIMARY KEY AUTOINCREMENT, clan INTEGER NOT NULL, time INTEGER NOT NULL,
    text TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS server_accounts (server INTEGER NOT NULL, account INTEGER NOT NULL,
    PRIMARY KEY (server, account));
CREATE TABLE IF NOT EXISTS pack_holdings (server INTEGER NOT NULL, account INTEGER NOT NULL, item TEXT NOT NULL,
    paid INTEGER NOT NULL DEFAULT 0, currency INTEGER NOT NULL DEFAULT 0, sale TEXT NOT NULL DEFAULT '',
    days INTEGER NOT NULL DEFAULT 0, sold_at INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS pack_holdings_of ON pack_holdings (server, account, item);
CREATE TABLE IF NOT EXISTS paid_time (account INTEGER PRIMARY KEY, until INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS join_intents (account INTEGER PRIMARY KEY, server INTEGER NOT NULL,
    friend INTEGER NOT NULL, expires INTEGER NOT NULL);
)";

constexpr std::string_view bearer = "Bearer ";
constexpr const char* signing_key_file = "signing.key";  // the seed, in hex
constexpr const char* old_seed_setting = "signing_seed";
constexpr std::size_t signature_bytes = 64;

struct Route {
    const char* method;
    const char* path;
    Service::Handler handler;
    bool player;  // needs a token
    bool server;  // needs a server's signature
    bool dev;     // exists only in the test mode
};

// The paths whose answer is itself an account record.
constexpr std::string_view record_paths[] = {"/v1/me", "/v1/account/codename"};

// A player is given his account only as the game reads it, whatever else the record keeps. Game servers are given it
// whole, since they merge the service's part of an account into their own.
void shape_account_record(std::string_view path, Answer& answer) {
    if (answer.status < 200 || answer.status > 299) return;
    if (std::ranges::find(record_paths, path) != std::end(record_paths)) {
        answer.body = shaped(answer.body, me_answer_rules());
        return;
    }
    if (!answer.body.get("me").is_object()) return;
    eng::json::Value me = shaped(answer.body.get("me"), me_answer_rules());
    answer.body["me"] = std::move(me);
}

}  // namespace

Answer refuse(int status, std::string_view sentence, std::string_view code) {
    Answer answer;
    answer.status = status;
    answer.body = eng::json::object({{"error", sentence}});
    if (!code.empty()) answer.body["code"] = code;
    return answer;
}

Answer with_body(eng::json::Value body) {
    Answer answer;
    answer.body = std::move(body);
    return answer;
}

Answer ok() {
    return with_body(eng::json::object({{"ok", true}}));
}

std::uint64_t Service::now() const {
    if (options_.clock) return options_.clock();
    return static_cast<std::uint64_t>(std::time(nullptr));
}

bool Service::open(const ServiceOptions& options, std::string& error) {
    options_ = options;
    std::error_code failure;
    std::filesystem::create_directories(options.state, failure);
    if (!lock_.take(options.state, error)) return false;
    if (!db_.open(options.state / "plas.sqlite", error)) return false;
    if (!make_tables()) {
        error = "the state's tables could not be made: " + db_.last_error();
        return false;
    }
    return load_key(error);
}

bool Service::make_tables() {
    if (!db_.exec(schema)) return false;
    // A state from before kept a pack holding without its price: such a holding is paid nothing when sold back, since
    // the service never learns what a server's own pack things cost.
    const auto has_column = [this](const char* table, const char* column) {
        Statement columns = db_.prepare("SELECT 1 FROM pragma_table_info(?) WHERE name = ?");
        columns.bind(table).bind(column);
        return columns.step();
    };
    if (!has_column("pack_holdings", "paid") &&
        !db_.exec("ALTER TABLE pack_holdings ADD COLUMN paid INTEGER NOT NULL DEFAULT 0;"
                  "ALTER TABLE pack_holdings ADD COLUMN currency INTEGER NOT NULL DEFAULT 0;")) {
        return false;
    }
    // A state from before kept one holding of a thing for everything paid for it, whatever the grants; it is kept
    // as one holding from before, which a sell-back that names no sale of this service's takes.
    if (!has_column("pack_holdings", "sale") &&
        !db_.exec(
            "BEGIN IMMEDIATE;"
            "ALTER TABLE pack_holdings RENAME TO pack_holdings_before;"
            "CREATE TABLE pack_holdings (server INTEGER NOT NULL, account INTEGER NOT NULL, item TEXT NOT NULL,"
            " paid INTEGER NOT NULL DEFAULT 0, currency INTEGER NOT NULL DEFAULT 0, sale TEXT NOT NULL DEFAULT '');"
            "INSERT INTO pack_holdings (server, account, item, paid, currency)"
            " SELECT server, account, item, paid, currency FROM pack_holdings_before;"
            "DROP TABLE pack_holdings_before;"
            "CREATE INDEX IF NOT EXISTS pack_holdings_of ON pack_holdings (server, account, item);"
            "COMMIT;")) {
        db_.exec("ROLLBACK;");
        return false;
    }
    // A state from before kept settled sales without the server's number for each: their number reads as empty, and
    // no retry is answered by it, since a retry is known by its number.
    if (!has_column("settled_sales", "sale") &&
        !db_.exec("ALTER TABLE settled_sales ADD COLUMN sale TEXT NOT NULL DEFAULT '';")) {
        return false;
    }
    return has_column("pack_holdings", "days") || add_pack_terms();
}

// A state from before kept a pack sale without its term. One whose settled answer is still kept reads as what it was
// sold as, from when it was settled; any other as sold for good, since nothing the service knows says it ran out.
bool Service::add_pack_terms() {
    if (!db_.begin() || !db_.exec("ALTER TABLE pack_holdings ADD COLUMN days INTEGER NOT NULL DEFAULT 0;"
                                  "ALTER TABLE pack_holdings ADD COLUMN sold_at INTEGER NOT NULL DEFAULT 0;")) {
        db_.rollback();
        return false;
    }
    struct Term {
        std::uint64_t row;
        std::uint64_t days;
        std::uint64_t sold_at;
    };
    std::vector<Term> known;
    {
        Statement settled = db_.prepare(
            "SELECT pack_holdings.rowid, settled_sales.details, settled_sales.expires FROM pack_holdings "
            "JOIN settled_sales ON settled_sales.sale = pack_holdings.sale "
            "WHERE pack_holdings.sale <> '' AND settled_sales.digest NOT LIKE 'sellback:%'");
        while (settled.step()) {
            eng::json::Value terms;
            if (!eng::json::parse(settled.text(1), terms)) continue;
            const std::uint64_t expires = settled.uinteger(2);
            known.push_back({.row = settled.uinteger(0),
                             .days = std::min<std::uint64_t>(terms.get("days").as_uint64(), 0xFFFF),
                             .sold_at = expires > settled_sale_life_seconds ? expires - settled_sale_life_seconds : 0});
        }
    }
    for (const Term& term : known) {
        db_.prepare("UPDATE pack_holdings SET days = ?, sold_at = ? WHERE rowid = ?")
            .bind_uint(term.days)
            .bind_uint(term.sold_at)
            .bind_uint(term.row)
            .run();
    }
    // A read or a write that failed leaves terms unknown that were known: nothing is changed, and the start fails.
    if (!db_.failed() && db_.commit()) return true;
    db_.rollback();
    return false;
}

// The one signing key, made on the first start and kept from then on in a file of its own that only this user can
// read. States from before kept its seed among the settings; it moves out, and is wiped there, on the first start.
bool Service::load_key(std::string& error) {
    const std::filesystem::path file = options_.state / signing_key_file;
    std::error_code failure;
    const bool file_there = std::filesystem::exists(file, failure);
    if (failure) {
        error = "the signing key's file cannot be looked at: " + failure.message();
        return false;
    }
    const std::optional<std::string> old_seed = db_.setting(old_seed_setting);
    std::string seed_text;
    if (file_there) {
        const std::optional<std::string> kept = eng::read_text_file(file);
        if (!kept) {
            error = "the signing key cannot be read from " + eng::path_to_utf8(file);
            return false;
        }
        seed_text = std::string(eng::trim_view(*kept));
        // A key that an older build left readable by others is narrowed to its owner, as the database is.
        if (!seed_text.empty() && !eng::keep_private(file)) {
            error = "the signing key in " + eng::path_to_utf8(file) + " cannot be kept to its owner";
            return false;
        }
    }
    // An empty file, as a cut-short first start leaves it, holds no key yet: one is made and written into it.
    const bool file_empty = file_there && seed_text.empty();
    if (seed_text.empty() && old_seed) seed_text = *old_seed;

    if (!seed_text.empty()) {
        // A damaged key is never replaced by a new one: every server and client that trusts the old would be cut off.
        if (!eng::from_hex(seed_text, key_.seed)) {
            error = "the signing key in " + eng::path_to_utf8(file) + " is damaged";
            return false;
        }
        key_.public_key = eng::ed25519_public_key(key_.seed);
        key_.present = true;
    } else {
        key_ = eng::make_key_pair();
        if (!key_.present) {
            error = "the system gave no random bytes for a signing key";
            return false;
        }
    }
    const std::string hex = eng::to_hex(key_.seed);
    if ((!file_there || file_empty) && !eng::write_private_file(file, eng::bytes_of(hex + "\n"))) {
        error = "the signing key could not be kept in " + eng::path_to_utf8(file);
        return false;
    }
    if (old_seed && !db_.erase_setting(old_seed_setting)) {
        error = "the old copy of the signing key could not be wiped from the state";
        return false;
    }
    return true;
}

bool Service::register_server(std::uint64_t id, const eng::PublicKey& key, int tier, std::string& error) {
    const std::lock_guard lock(mutex_);
    if (id == 0 || tier < 0 || tier > 2) {
        error = "a server needs an id above 0 and a tier from 0 to 2";
        return false;
    }
    const bool kept = db_.prepare(
                             "INSERT INTO servers (id, pubkey, tier) VALUES (?, ?, ?) ON CONFLICT(id) DO UPDATE SET "
                             "pubkey = excluded.pubkey, tier = excluded.tier, revoked = 0")
                          .bind_uint(id)
                          .bind(eng::to_hex(key))
                          .bind(tier)
                          .run();
    if (!kept) error = "the server could not be kept in the state";
    return kept;
}

bool Service::take_down_pack(const std::string& sha256, std::string& error) {
    const std::lock_guard lock(mutex_);
    if (sha256.size() != 64 || !std::ranges::all_of(sha256, [](char c) { return std::isxdigit(uint8_t(c)); })) {
        error = "a pack is named by the 64 hexadecimal digits of its SHA-256";
        return false;
    }
    eng::json::Value taken_down = blocked_packs();
    taken_down.push_back(eng::lower_ascii(sha256));
    if (db_.set_setting("blocked_packs", taken_down.dump())) return true;
    error = "the pack could not be kept in the state";
    return false;
}

eng::json::Value Service::blocked_packs() {
    eng::json::Value digests;
    if (!eng::json::parse(db_.setting("blocked_packs").value_or("[]"), digests) || !digests.is_array()) {
        digests.make_array();
    }
    return digests;
}

Answer Service::handle(const Request& request) {
    const std::lock_guard lock(mutex_);
    Call call{request, request.target.substr(0, request.target.find('?')), {}, now(), {}, {}};
    if (!request.body.empty() && !eng::json::parse(request.body, call.body, nullptr, max_request_depth)) {
        return refuse(400, "That request is not JSON, or it nests too deep.", "bad_request");
    }
    if (call.body.is_null()) call.body.make_object();
    if (!call.body.is_object()) return refuse(400, "That request is not a JSON object.", "bad_request");
    // No request counts in fractions: a half would be rounded into something that was never asked.
    if (has_fraction(call.body)) return refuse(400, "Numbers in a request must be whole numbers.", "bad_request");
    // Every text the game sends stands alone at the top of its request and is short: names, messages, reasons.
    for (const eng::json::Member& member : call.body.members) {
        if (member.value.is_string() && member.value.text.size() > max_request_text) {
            return refuse(400, "\"" + member.key + "\" is too long.", "bad_request");
        }
    }
    return route(call);
}

Answer Service::route(Call& call) {
    static const Route routes[] = {
        {"GET", "/v1/status", &Service::status, false, false, false},
        {"POST", "/v1/account/create", &Service::create_account, false, false, false},
        {"POST", "/v1/session", &Service::sign_in, false, false, false},
        {"POST", "/v1/session/end", &Service::sign_out, true, false, false},
        {"GET", "/v1/me", &Service::get_me, true, false, false},
        {"POST", "/v1/account/password", &Service::change_password, true, false, false},
        {"POST", "/v1/account/codename", &Service::set_code_name, true, false, false},
        {"POST", "/v1/social/settings", &Service::social_settings, true, false, false},
        {"POST", "/v1/poll", &Service::poll, true, false, false},
        {"POST", "/v1/thispc", &Service::this_pc, true, false, false},
        {"GET", "/v1/servers", &Service::servers, false, false, false},
        {"POST", "/v1/ticket", &Service::ticket_for_server, true, false, false},
        {"POST", "/v1/loadout", &Service::loadout, true, false, false},
        {"GET", "/v1/friends", &Service::friends, true, false, false},
        {"GET", "/v1/mail", &Service::mail, true, false, false},
        {"POST", "/v1/friends", &Service::friend_action, true, false, false},
        {"POST", "/v1/mail", &Service::mail_action, true, false, false},
        {"POST", "/v1/whisper", &Service::whisper, true, false, false},
        {"POST", "/v1/invite", &Service::invite, true, false, false},
        {"POST", "/v1/join-friend", &Service::join_friend, true, false, false},
        {"POST", "/v1/idcard", &Service::id_card, true, false, false},
        {"POST", "/v1/card", &Service::card_message, true, false, false},
        {"GET", "/v1/clan", &Service::clan, true, false, false},
        {"GET", "/v1/clans", &Service::clans, true, false, false},
        {"POST", "/v1/clan", &Service::clan_action, true, false, false},
        {"GET", "/v1/plshop", &Service::plshop, true, false, false},
        {"POST", "/v1/approval", &Service::approval, true, false, false},
        {"POST", "/v1/shop/sell", &Service::sell, true, false, false},
        {"POST", "/v1/shop/repair", &Service::repair, true, false, false},
        {"POST", "/v1/shop/coins", &Service::buy_coins, true, false, false},
        {"POST", "/v1/shop/horror", &Service::buy_horror, true, false, false},
        {"POST", "/v1/shop/bag/buy", &Service::buy_bags, true, false, false},
        {"POST", "/v1/shop/bag/open", &Service::open_bag, true, false, false},
        {"POST", "/v1/shop/capsule", &Service::turn_capsule, true, false, false},
        {"POST", "/v1/shop/crate", &Service::buy_crate, true, false, false},
        {"POST", "/v1/spray", &Service::carry_spray, true, false, false},
        {"POST", "/v1/gift/open", &Service::open_gift, true, false, false},
        {"POST", "/v1/recharge", &Service::recharge, true, false, false},
        {"POST", "/v1/item/equip", &Service::equip_item, true, false, false},
        {"POST", "/v1/item/use", &Service::use_item, true, false, false},
        {"POST", "/v1/staff/find", &Service::staff_find, true, false, false},
        {"POST", "/v1/staff/action", &Service::staff_action, true, false, false},
        {"POST", "/v1/staff/edit", &Service::staff_edit, true, false, false},
        {"POST", "/v1/staff/password", &Service::staff_password, true, false, false},
        {"GET", "/v1/staff/servers", &Service::staff_servers, true, false, false},
        {"POST", "/v1/staff/server", &Service::staff_server, true, false, false},
        {"GET", "/v1/staff/rewards", &Service::staff_rewards, true, false, false},
        {"POST", "/v1/staff/rewards", &Service::staff_save_rewards, true, false, false},
        {"GET", "/v1/rewards", &Service::rewards, true, false, false},
        {"POST", "/v1/rewards/claim", &Service::claim_reward, true, false, false},
        {"POST", "/v1/rewards/box", &Service::open_box, true, false, false},
        {"POST", "/v1/dev/role", &Service::dev_role, false, false, true},
        {"POST", "/v1/dev/settings", &Service::dev_settings, false, false, true},
        {"POST", "/v1/dev/server", &Service::dev_server, false, false, true},
        {"POST", "/v1/server/heartbeat", &Service::server_heartbeat, false, true, false},
        {"POST", "/v1/server/profile", &Service::server_profile, false, true, false},
        {"POST", "/v1/server/presence", &Service::server_presence, false, true, false},
        {"GET", "/v1/server/reach-jobs", &Service::server_reach_jobs, false, true, false},
        {"POST", "/v1/server/reach-results", &Service::server_reach_results, false, true, false},
        {"GET", "/v1/server/plshop", &Service::server_get_shop, false, true, false},
        {"POST", "/v1/server/plshop", &Service::server_set_shop, false, true, false},
        {"POST", "/v1/server/report", &Service::server_report, false, true, false},
        {"POST", "/v1/server/report-player", &Service::server_report_player, false, true, false},
        {"POST", "/v1/server/sale", &Service::server_sale, false, true, false},
        {"POST", "/v1/server/sellback", &Service::server_sellback, false, true, false},
    };
    bool path_known = false;
    for (const Route& route : routes) {
        if (call.path != route.path || (route.dev && !options_.dev)) continue;
        path_known = true;
        if (call.request.method != route.method) continue;
        if (std::string why = misfit(call.body, player_field_rules(call.path)); !why.empty()) {
            return refuse(400, why, "bad_request");
        }
        Answer answer = run_handler(call, route.handler, route.player, route.server);
        if (!route.server) shape_account_record(call.path, answer);
        return answer;
    }
    if (path_known) return refuse(405, "That path does not take that method.", "bad_method");
    return refuse(404, "There is no such path.", "unknown_path");
}

Answer Service::run_handler(Call& call, Handler handler, bool player, bool server) {
    if (!db_.begin()) return refuse(503, "The service's state is busy; try again shortly.");
    if (player) {
        const std::optional<std::uint64_t> id = token_account(call.request);
        if (id) call.account = load(*id);
        if (!call.account) {
            db_.rollback();
            return refuse(401, "Your sign-in has run out. Please sign in again.", "signed_out");
        }
    }
    if (server) {
        Answer refusal = check_server_signature(call);
        // The nonce of a request whose signature held is kept whatever becomes of the request: else its very bytes,
        // refused today, would be taken when sent again once what refused them has changed.
        if (call.nonce_kept && (db_.failed() || !db_.commit())) {
            db_.rollback();
            return refuse(503, "The service could not keep that; try again shortly.");
        }
        if (!call.nonce_kept) db_.rollback();
        if (refusal.status != 200) return refusal;
        if (!db_.begin()) return refuse(503, "The service's state is busy; try again shortly.");
    }
    Answer answer = (this->*handler)(call);
    const bool success = answer.status >= 200 && answer.status <= 299;
    if (success && call.account) save(*call.account);
    // A statement that failed leaves the request's changes half made, and what was read may be wrong too, so even a
    // refusal becomes passing trouble: a game server drops a match report for good at any status below 500.
    if (db_.failed() || (success && !db_.commit())) {
        db_.rollback();
        return refuse(503, "The service could not keep that; try again shortly.");
    }
    if (!success) db_.rollback();
    // A server's refused request is lost to it for good below 500, so the service's log tells why.
    if (server && answer.status >= 400 && answer.status <= 499) {
        eng::log_print(eng::LogLevel::warn, "LocalPlas: server %llu: %s %s refused with %d: %s",
                       static_cast<unsigned long long>(call.server->id), call.request.method.c_str(), call.path.c_str(),
                       answer.status, answer.body.get("error").as_string().c_str());
    }
    return answer;
}

std::optional<std::uint64_t> Service::token_account(const Request& request) {
    const auto header = request.headers.find("authorization");
    if (header == request.headers.end() || !header->second.starts_with(bearer)) return std::nullopt;
    const std::string token = header->second.substr(bearer.size());
    Statement query = db_.prepare("SELECT account FROM tokens WHERE digest = ? AND expires > ?");
    query.bind(token_digest(token)).bind_uint(now());
    if (!query.step()) return std::nullopt;
    return query.uinteger(0);
}

// A game server's request carries its id, the time, a fresh nonce and its signature over all of them and the body.
Answer Service::check_server_signature(Call& call) {
    const auto header = [&](const char* name) {
        const auto found = call.request.headers.find(name);
        return found == call.request.headers.end() ? std::string() : found->second;
    };
    const std::string id_text = header("x-plas-server");
    const std::string time_text = header("x-plas-time");
    const std::string nonce = header("x-plas-nonce");
    std::uint64_t id = 0;
    std::uint64_t time = 0;
    for (const auto& [text, value] : {std::pair{&id_text, &id}, std::pair{&time_text, &time}}) {
        if (text->empty() || text->size() > 20 || text->find_first_not_of("0123456789") != std::string::npos) {
            return refuse(401, "This request is not signed by a game server.", "unsigned");
        }
        *value = std::strtoull(text->c_str(), nullptr, 10);
    }
    eng::Bytes signature;
    if (nonce.size() < 16 || nonce.size() > 128 || !eng::base64_decode(header("x-plas-sig"), signature) ||
        signature.size() != signature_bytes) {
        return refuse(401, "This request is not signed by a game server.", "unsigned");
    }
    call.server = load_server(id);
    if (!call.server) return refuse(403, "Ploverkin does not know this server.", "unknown_server");
    if (call.server->revoked) return refuse(403, "This server's key has been revoked.", "revoked");

    eng::Signature seal{};
    std::copy(signature.begin(), signature.end(), seal.begin());
    const std::string text = eng::signed_request_text(call.request.method, call.request.target, time_text, nonce,
                                                      eng::bytes_of(call.request.body));
    if (!eng::ed25519_verify(eng::bytes_of(text), seal, call.server->key)) {
        return refuse(401, "This request's signature does not check out.", "bad_signature");
    }
    const std::uint64_t forgotten = call.now > 2 * request_slack_seconds ? call.now - 2 * request_slack_seconds : 0;
    db_.prepare("DELETE FROM nonces WHERE at < ?").bind_uint(forgotten).run();
    Statement seen = db_.prepare("SELECT 1 FROM nonces WHERE server = ? AND nonce = ?");
    seen.bind_uint(id).bind(nonce);
    if (seen.step()) return refuse(401, "This request was sent before.", "replayed");
    db_.prepare("INSERT INTO nonces (server, nonce, at) VALUES (?, ?, ?)")
        .bind_uint(id)
        .bind(nonce)
        .bind_uint(std::max(call.now, time))
        .run();
    call.nonce_kept = true;

    // A nonce is remembered for twice the slack from the later of its time and ours, so that no request can come
    // within the slack after its nonce was forgotten, not even one that was early.
    const std::uint64_t gap = time > call.now ? time - call.now : call.now - time;
    if (gap > request_slack_seconds) return refuse(401, "This server's clock is too far off.", "bad_time");
    return {};
}

}  // namespace brn::localplas
