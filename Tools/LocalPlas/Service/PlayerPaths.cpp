// The paths that the game itself asks: signing in, the account, the poll, the server list and tickets.
#include <algorithm>

#include "Common/Rules/Forces.h"
#include "Common/Rules/JsonValues.h"
#include "Common/Rules/Loadout.h"
#include "Common/Rules/Ranks.h"
#include "Common/Rules/Roles.h"
#include "Common/Rules/Weapons.h"
#include "Engine/Core/Encoding.h"
#include "Engine/Core/JsonObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Tools/LocalPlas/Service/Accounts.h"
#include "Tools/LocalPlas/Service/Secrets.h"
#include "Tools/LocalPlas/Service/Service.h"
#include "Tools/LocalPlas/Service/Tunables.h"

namespace brn::localplas {
namespace {

// Written into each ticket as "v"; it is separate from the "1" that names the signing key in
// tickets and in the server list.
constexpr int ticket_version = 1;
// Passed to random_token, which returns an empty text on failure, so ticket() tests the result
// before using it.
constexpr std::size_t ticket_nonce_bytes = 16;
// Presence and messages_from each take 0, 1 or 2; social_settings refuses a larger number.
constexpr std::uint64_t highest_choice = 2;
constexpr std::size_t max_weapon_code = 64;  // of "presence" and "messages_from"

// Account creation, sign-in and dev_role all read the name through here, so " anna " and "anna"
// mean the same account in each of them.
std::string trimmed_username(const eng::json::Value& body) {
    return std::string(eng::trim_view(body.get("username").as_string()));
}

// The id indexes the table of base forces, so the range test must come before the lookup. It also
// turns away the all-ones number that set_code_name uses when the request names no force.
bool is_free_base_force(std::uint64_t id) {
    const auto forces = base_forces();
    return id < forces.size() && forces[id].price == 0;
}

}  // namespace

// Reads nothing of the caller's account, which lets poll() call it as well and take its intervals
// from the answer.
Answer Service::status(Call&) {
    eng::json::Value body;
    body["registration_open"] = true;
    body["min_build"] = 0;
    // Outside the test mode nobody here is a Game Master who could reset a password from the staff panel.
    body["forgot_password"] = options_.dev ? "Ask whoever runs this service to reset it."
                                           : "Nobody at this local service can reset it: make a new account.";
    body["news"] = "";
    body["time"] = now();
    body["poll_intervals"] = eng::json::object({{"chat", options_.dev ? dev_poll_chat : poll_chat},
                                                {"menu", options_.dev ? dev_poll_menu : poll_menu},
                                                {"match", options_.dev ? dev_poll_match : poll_match}});
    // The public half of the key that signs tickets and the server list. Its name "1" is the same
    // "1" that stands in front of the list's signature and between the two parts of a ticket, so a
    // client can find the key to check with; all three places must change together.
    body["keys"] = eng::json::object({{"1", eng::to_hex(key_.public_key)}});
    return with_body(std::move(body));
}

Answer Service::create_account(Call& call) {
    const std::string username = trimmed_username(call.body);
    const std::string password = call.body.get("password").as_string();
    if (!valid_username(username)) {
        return refuse(400, "A user name is 3 to 16 letters, digits or underscores.", "bad_username");
    }
    if (!valid_password(password)) return refuse(400, "A password needs at least 8 characters.", "bad_password");
    // Looked up before hashing, so a taken name is refused without paying for the hash.
    if (find_by_name("username", username)) return refuse(409, "That user name is taken.", "taken");
    const std::string stored = hash_password(password);
    if (stored.empty()) return refuse(503, "The service could not keep your password; try again shortly.");

    // The row goes in with an empty document because new_account_doc needs the id, which the
    // database gives out only on insertion. The update that follows fills the document in, and it
    // has to run before welcome() and sign_in() work on the account.
    db_.prepare("INSERT INTO accounts (username, password, doc) VALUES (?, ?, '{}')").bind(username).bind(stored).run();
    const auto id = static_cast<std::uint64_t>(db_.last_id());
    db_.prepare("UPDATE accounts SET doc = ? WHERE id = ?")
        .bind(new_account_doc(id, username, call.now).dump())
        .bind_uint(id)
        .run();
    welcome(id);
    eng::log_print(eng::LogLevel::info, "LocalPlas: account %llu \"%s\" made", static_cast<unsigned long long>(id),
                   username.c_str());
    // The body still holds the same name and password, so signing in with it finds the new row,
    // checks the password against the fresh hash and answers with a token, exactly as a later
    // sign-in would.
    return sign_in(call);
}

// Checks the password, then that the account can be read, then the ban, and only then starts a
// session. No token is made for a sign-in that is refused on any of these.
Answer Service::sign_in(Call& call) {
    const std::string username = trimmed_username(call.body);
    Statement query = db_.prepare("SELECT id, password FROM accounts WHERE username = ? COLLATE NOCASE");
    query.bind(username);
    // An unknown name and a wrong password get the same answer, so it does not tell which of the
    // two was wrong. The step must come first: column 1 can be read only when there is a row.
    if (!query.step() || !check_password(call.body.get("password").as_string(), query.text(1))) {
        return refuse(401, "That user name and password do not match.", "bad_login");
    }
    std::optional<Account> account = load(query.uinteger(0));
    if (!account) return refuse(500, "That account cannot be read.");
    // Tested after the password, so the reason for a ban is shown only to someone who knows the
    // account's password.
    if (is_banned(account->doc, call.now)) {
        return refuse(403,
                      "This account is banned: " + account->doc.get("ban_reason").as_string("no reason given") + ".",
                      "banned");
    }
    const std::string token = start_session(account->id);
    if (token.empty()) return refuse(503, "The service could not start a session; try again shortly.");
    eng::json::Value body;
    body["token"] = token;
    body["username"] = account->doc.get("username");
    body["must_change"] = account->doc.get("must_change").as_bool();
    body["me"] = me_json(*account);
    return with_body(std::move(body));
}

Answer Service::sign_out(Call& call) {
    // Takes what follows the first space: "Bearer abc" has its space at 6, so the text from 7 on,
    // "abc", is digested. With no space, find gives npos, npos + 1 wraps to 0 and the whole header
    // is taken.
    const std::string header = call.request.headers.at("authorization");
    // Tokens are looked up by digest, so the token has to be digested again to find its row. Only
    // this session's token is deleted, while the presence row below belongs to the account as a
    // whole.
    db_.prepare("DELETE FROM tokens WHERE digest = ?").bind(token_digest(header.substr(header.find(' ') + 1))).run();
    db_.prepare("DELETE FROM presence WHERE account = ?").bind_uint(me(call).id).run();
    tell_friends(me(call).id);
    return ok();
}

Answer Service::get_me(Call& call) {
    return with_body(me_json(me(call)));
}

// A session alone is not enough: the present password is asked for again. The hash has its own
// column outside the account document, so it is written by a direct update, and save() deals with
// the document.
Answer Service::change_password(Call& call) {
    Statement query = db_.prepare("SELECT password FROM accounts WHERE id = ?");
    query.bind_uint(me(call).id);
    if (!query.step() || !check_password(call.body.get("old").as_string(), query.text(0))) {
        return refuse(403, "Your present password is not that.", "bad_password");
    }
    const std::string password = call.body.get("new").as_string();
    if (!valid_password(password)) return refuse(400, "A password needs at least 8 characters.", "bad_password");
    const std::string stored = hash_password(password);
    // An empty hash means that hashing failed. Leaving here keeps the old password in the row.
    if (stored.empty()) return refuse(503, "The service could not keep your password; try again shortly.");
    db_.prepare("UPDATE accounts SET password = ? WHERE id = ?").bind(stored).bind_uint(me(call).id).run();
    Account& account = me(call);
    if (account.doc.get("must_change").as_bool()) {
        account.doc["must_change"] = false;
        account.changed = true;
    }
    save(account);
    return with_body(eng::json::object({{"ok", true}, {"me", me_json(account)}}));
}

// Serves both the first choice of a name, which also picks the starting force, and a later rename,
// which needs free_rename and ignores any force sent. All checks come before the first write to
// the document, so a refusal changes nothing.
Answer Service::set_code_name(Call& call) {
    Account& account = me(call);
    const std::string name = call.body.get("name").as_string();
    // A missing force becomes the largest 64-bit number, which is no valid index, so a first
    // choice without a force is refused instead of quietly taking force 0.
    const std::uint64_t force = call.body.get("force").as_uint64(~0ull);
    const bool first = account.doc.get("code_name").as_string().empty();
    if (!first && !account.doc.get("free_rename").as_bool()) {
        return refuse(403, "Your code name can be changed only with a rename card.", "not_allowed");
    }
    if (!valid_code_name(name)) return refuse(400, "A code name is 2 to 16 letters and digits.", "bad_name");
    const std::optional<Account> holder = find_by_name("code_name", name);
    // Finding the account itself is no clash, so a player may pick a name that the lookup matches
    // to their own present one.
    if (holder && holder->id != account.id) return refuse(409, "That code name is taken.", "taken");
    if (first && !is_free_base_force(force)) return refuse(400, "Choose one of the free forces to start with.");

    account.doc["code_name"] = name;
    // The permission is used up by the rename; the next one is refused until something sets the
    // flag again.
    account.doc["free_rename"] = false;
    if (first) {
        eng::json::Value& record = account.doc["record"];
        record["force"] = force;
        // Owned forces are members named by the decimal id: choosing force 2 adds "2". loadout()
        // tests for that member, not for its value, when it decides whether a force is owned.
        record["forces"][std::to_string(force)] = 0;
    }
    account.changed = true;
    save(account);
    return with_body(me_json(account));
}

// Members that the request leaves out keep their stored value, so a client can send just the
// setting that changed.
Answer Service::social_settings(Call& call) {
    Account& account = me(call);
    for (const char* key : {"presence", "messages_from"}) {
        if (!call.body.has(key)) continue;
        // A value that is not a usable number falls back to the largest one and so fails the range
        // test below, instead of being stored as choice 0.
        const std::uint64_t choice = call.body.get(key).as_uint64(~0ull);
        if (choice > highest_choice) return refuse(400, "That choice does not exist.", "bad_request");
        account.doc[key] = choice;
    }
    if (call.body.has("invites")) account.doc["invites"] = call.body.get("invites").as_bool(true);
    account.changed = true;
    save(account);
    return with_body(eng::json::object({{"ok", true}, {"me", me_json(account)}}));
}

// Events are delivered once: the cursor starts again at 0 with every sign-in, so the account keeps how far it has read.
Answer Service::poll(Call& call) {
    const std::uint64_t id = me(call).id;
    // Leaving returns before any event is read, so events that wait stay undelivered for the next
    // ordinary poll. Zeroing polled_at marks the account as not polling, while last_seen keeps the
    // time.
    if (call.body.get("away").as_bool()) {
        db_.prepare("DELETE FROM presence WHERE account = ?").bind_uint(id).run();
        db_.prepare("UPDATE accounts SET polled_at = 0, last_seen = ? WHERE id = ?")
            .bind_uint(call.now)
            .bind_uint(id)
            .run();
        tell_friends(id);
        return ok();
    }
    Statement delivered_query = db_.prepare("SELECT delivered FROM accounts WHERE id = ?");
    delivered_query.bind_uint(id);
    const std::uint64_t delivered = delivered_query.step() ? delivered_query.uinteger(0) : 0;
    // The larger of the two wins. After a new sign-in the client sends 0; with 41 stored as
    // delivered, the query starts at event 42 and nothing is repeated. A missing cursor counts as
    // 0 and works the same way.
    std::uint64_t cursor = std::max(call.body.get("cursor").as_uint64(), delivered);

    eng::json::Value events;
    events.make_array();
    Statement query = db_.prepare("SELECT seq, kind, data FROM events WHERE account = ? AND seq > ? ORDER BY seq");
    query.bind_uint(id).bind_uint(cursor);
    while (query.step()) {
        eng::json::Value data;
        eng::json::parse(query.text(2), data);
        events.push_back(eng::json::object({{"kind", query.text(1)}, {"data", std::move(data)}}));
        // Rows come in rising seq, so the last one read leaves the highest number here. With no
        // new events the cursor keeps its starting value, and that is what is stored and sent
        // back.
        cursor = query.uinteger(0);
    }
    db_.prepare("UPDATE accounts SET delivered = ?, polled_at = ?, last_seen = ? WHERE id = ?")
        .bind_uint(cursor)
        .bind_uint(call.now)
        .bind_uint(call.now)
        .bind_uint(id)
        .run();

    Answer answer = status(call);
    eng::json::Value body;
    body["cursor"] = cursor;
    body["intervals"] = answer.body.get("poll_intervals");
    body["now"] = call.now;
    body["events"] = std::move(events);
    // A change made during this call but not yet saved counts as one revision more: a stored rev
    // of 7 with the changed flag set is reported as 8.
    body["rev"] = me(call).doc.get("rev").as_uint64() + (me(call).changed ? 1 : 0);
    return with_body(std::move(body));
}

Answer Service::this_pc(Call& call) {
    eng::PublicKey key{};
    const std::string text = call.body.get("pubkey").as_string();
    if (text.size() != 64 || !eng::from_hex(text, key)) {
        return refuse(400, "A server's key is 64 hexadecimal digits.", "bad_request");
    }
    // The key is written back from its bytes, so upper and lower case digits are stored in one
    // form. The row is marked local, which keeps it out of the list from servers() and out of the
    // lookup in dev_server().
    db_.prepare("INSERT INTO servers (pubkey, owner, local) VALUES (?, ?, 1)")
        .bind(eng::to_hex(key))
        .bind_uint(me(call).id)
        .run();
    const auto id = static_cast<std::uint64_t>(db_.last_id());
    eng::log_print(eng::LogLevel::info, "LocalPlas: server %llu registered on this PC by account %llu",
                   static_cast<unsigned long long>(id), static_cast<unsigned long long>(me(call).id));
    return with_body(eng::json::object({{"server_id", id}}));
}

Answer Service::servers(Call& call) {
    eng::json::Value list;
    list.make_array();
    Statement query = db_.prepare(
        "SELECT id FROM servers WHERE local = 0 AND revoked = 0 AND unlisted = 0 AND closed = 0 AND seen >= ? ORDER BY "
        "id");
    // The times are unsigned: without the test, a clock smaller than the listing period would wrap
    // to a huge cutoff and empty the list.
    query.bind_uint(call.now > listed_for_seconds ? call.now - listed_for_seconds : 0);
    while (query.step()) {
        const std::optional<ServerRow> row = load_server(query.uinteger(0));
        // Being seen recently is not enough: the server's own state must also ask to be listed. A
        // row that cannot be loaded is left out and the rest are still answered.
        if (row && row->state.get("listed").as_bool()) list.push_back(server_entry(*row));
    }
    Answer answer = with_body(eng::json::object({{"servers", std::move(list)}, {"time", call.now}}));
    // The signature covers the exact text of the answer, time included. The body must not be
    // changed after this, or the signature no longer fits it.
    const std::string text = answer.text();
    answer.signature =
        "1." + eng::base64_encode(eng::ed25519_sign(eng::bytes_of(text), key_.seed, key_.public_key), false);
    return answer;
}

// Makes a signed statement of who the player is, for one server and a limited time. The account's
// figures are copied into it, so a later change to the account shows only in a new ticket.
Answer Service::ticket(Call& call) {
    const Account& account = me(call);
    const std::uint64_t server_id = call.body.get("server").as_uint64();
    const std::string code_name = account.doc.get("code_name").as_string();
    if (code_name.empty()) return refuse(403, "Choose a code name before you join a server.", "no_code_name");
    // Sign-in tests the ban too, but a session can be older than the ban.
    if (is_banned(account.doc, call.now)) return refuse(403, "This account is banned.", "banned");
    // A missing server number reads as 0, which is treated as unknown without a lookup.
    const std::optional<ServerRow> server = server_id == 0 ? std::nullopt : load_server(server_id);
    if (!server) return refuse(404, "Ploverkin does not know that server.", "unknown_server");
    if (server->revoked || server->closed) return refuse(403, "That server is closed to players.", "revoked");

    // Made before the join intent is touched, so a failure here does not use the intent up.
    const std::string nonce = random_token(ticket_nonce_bytes);
    if (nonce.empty()) return refuse(503, "The service could not make a ticket; try again shortly.");
    const std::uint32_t xp = static_cast<std::uint32_t>(account.doc.get("xp").as_uint64());
    eng::json::Value payload;
    payload["v"] = ticket_version;
    payload["aid"] = account.id;
    payload["cn"] = code_name;
    payload["sid"] = server_id;
    payload["iat"] = call.now;
    payload["exp"] = call.now + ticket_life_seconds;
    payload["nonce"] = nonce;
    payload["xp"] = xp;
    payload["rank"] = rank_for_xp(xp);
    payload["grole"] = account.doc.get("global_role").as_uint64();
    payload["rev"] = account.doc.get("rev").as_uint64();
    payload["gmute"] = account.doc.get("gmute").as_uint64();

    // An intent counts only for this server and before it expires. Once it is put in a ticket, all
    // the intents of the account are deleted, those for other servers included.
    Statement intent = db_.prepare("SELECT friend FROM join_intents WHERE account = ? AND server = ? AND expires > ?");
    intent.bind_uint(account.id).bind_uint(server_id).bind_uint(call.now);
    if (intent.step()) {
        payload["intent"] = eng::json::object({{"friend", intent.uinteger(0)}});
        db_.prepare("DELETE FROM join_intents WHERE account = ?").bind_uint(account.id).run();
    }

    const std::string text = payload.dump();
    const eng::Signature signature = eng::ed25519_sign(eng::bytes_of(text), key_.seed, key_.public_key);
    // Three parts joined by dots: the payload, the key's name and the signature. The signature is
    // over the JSON text itself, not its base64 form, so a reader has to decode the first part
    // before checking it.
    const std::string ticket =
        eng::base64_encode(eng::bytes_of(text), false) + ".1." + eng::base64_encode(signature, false);
    eng::json::Value body;
    body["ticket"] = ticket;
    body["blocked_packs"] = blocked_packs();
    return with_body(std::move(body));
}

// "" empties a slot; null (a pack weapon) and a missing "force" (a pack force) keep what is held.
Answer Service::loadout(Call& call) {
    Account& account = me(call);
    eng::json::Value& record = account.doc["record"];
    const eng::json::Value& weapons = call.body.get("weapons");
    if (!weapons.is_array() || weapons.size() != loadout_size) {
        return refuse(400, "A loadout has six slots.", "bad_request");
    }
    // Works on a copy of the held loadout. A refusal at any slot drops the copy, so a request with
    // five good slots and one bad one changes none of them.
    Loadout loadout = loadout_from_json(record.get("loadout"));
    for (std::size_t slot = 0; slot < loadout_size; ++slot) {
        const eng::json::Value& entry = weapons.at(slot);
        if (entry.is_null()) continue;
        if (!entry.is_string() || entry.text.size() > max_weapon_code) {
            return refuse(400, "Each loadout slot holds a weapon code, an empty text or null.", "bad_request");
        }
        const std::string code = entry.text;
        if (code.empty()) {
            loadout[slot] = no_weapon;
            continue;
        }
        const WeaponDef* def = weapon_by_code(code);
        // Owned weapons are members named by their code. An unknown code gets the same refusal as
        // one not owned, with the code as sent in place of the display name.
        if (!def || !record.get("weapons").has(def->code)) {
            return refuse(403, "You do not own the " + (def ? def->display_name : code) + ".", "not_owned");
        }
        if (slot_at(slot) != def->slot) {
            return refuse(400, "The " + def->display_name + " does not go in that slot.", "bad_slot");
        }
        loadout[slot] = def->id;
    }
    clean_loadout(loadout);
    if (call.body.has("force")) {
        const std::uint64_t force = call.body.get("force").as_uint64(~0ull);
        // Tested before either the force or the loadout is written, so a force that is not owned
        // leaves the weapons as they were too.
        if (!record.get("forces").has(std::to_string(force))) {
            return refuse(403, "You do not own that force.", "not_owned");
        }
        record["force"] = force;
    }
    record["loadout"] = loadout_to_json(loadout);
    account.changed = true;
    save(account);
    eng::json::Value body;
    body["ok"] = true;
    body["me"] = me_json(account);
    return with_body(std::move(body));
}

// Changes the account named in the request, not the caller's, so it loads and saves that account
// itself.
Answer Service::dev_role(Call& call) {
    std::optional<Account> account = find_by_name("username", trimmed_username(call.body));
    const std::uint64_t role = call.body.get("role").as_uint64(~0ull);
    if (!account) return refuse(404, "There is no such account.", "not_found");
    // A missing role becomes the largest number and is refused here, rather than read as role 0.
    if (role > static_cast<std::uint64_t>(GlobalRole::admin)) return refuse(400, "There is no such role.");
    account->doc["global_role"] = role;
    account->changed = true;
    save(*account);
    return ok();
}

// A game server started for tests registers the key that it made for this run, as an ordinary server.
Answer Service::dev_server(Call& call) {
    eng::PublicKey key{};
    const std::string text = call.body.get("pubkey").as_string();
    if (text.size() != 64 || !eng::from_hex(text, key)) {
        return refuse(400, "A server's key is 64 hexadecimal digits.", "bad_request");
    }
    // A server that keeps its key is the same server after a restart: it gets its id back, so that a match report it
    // kept and sends again is known by that server and match, and answered as before rather than paid again.
    Statement known =
        db_.prepare("SELECT id FROM servers WHERE pubkey = ? AND local = 0 AND revoked = 0 ORDER BY id LIMIT 1");
    known.bind(eng::to_hex(key));
    if (known.step()) {
        const std::uint64_t id = known.uinteger(0);
        eng::log_print(eng::LogLevel::info, "LocalPlas: server %llu registered again for tests",
                       static_cast<unsigned long long>(id));
        return with_body(eng::json::object({{"server_id", id}}));
    }
    db_.prepare("INSERT INTO servers (pubkey) VALUES (?)").bind(eng::to_hex(key)).run();
    const auto id = static_cast<std::uint64_t>(db_.last_id());
    eng::log_print(eng::LogLevel::info, "LocalPlas: server %llu registered for tests",
                   static_cast<unsigned long long>(id));
    return with_body(eng::json::object({{"server_id", id}}));
}

Answer Service::dev_settings(Call& call) {
    if (call.body.has("dev_shop_roll")) {
        // Read as a signed number because -1 is a valid value, the one that turns the fixed draw
        // off. Settings are kept as text, so 250 is stored as "250".
        db_.set_setting("dev_shop_roll", std::to_string(call.body.get("dev_shop_roll").as_int64()));
    }
    return ok();
}

}  // namespace brn::localplas
