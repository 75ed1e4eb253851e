// Accounts as the service keeps them: one JSON document each, in the very shape of the profile that game servers read,
// so that "me", the profile and the stored record cannot drift apart.
#include <algorithm>

#include "Common/Rules/Account/SoldierStats.h"
#include "Common/Rules/JsonValues.h"
#include "Common/Rules/Loadout.h"
#include "Common/Rules/Weapons.h"
#include "Engine/Core/JsonObject.h"
#include "Tools/LocalPlas/Service/Accounts.h"
#include "Tools/LocalPlas/Service/Goods.h"
#include "Tools/LocalPlas/Service/Secrets.h"
#include "Tools/LocalPlas/Service/Service.h"
#include "Tools/LocalPlas/Service/Tunables.h"

namespace brn::localplas {
namespace {

// Makes, checks, loads and saves the account documents, and starts sessions. A handler loads an
// Account, edits its doc in memory and sets changed; save() then writes it back with a higher
// revision, and without that mark it writes nothing. What is not the account's own, such as the
// clan and the XP limit, is added to a copy when an answer is built and never stored in the
// document.
constexpr std::size_t horror_rows = 7;
constexpr std::size_t box_rows = 10;
constexpr std::uint8_t no_fake_rank = 255;
constexpr std::size_t token_bytes = 32;

// The ranges are spelled out so that only ASCII passes, whatever the locale: a byte of a longer
// UTF-8 letter fails. Empty text passes, so callers check the length themselves.
bool all_of_chars(std::string_view text, bool underscore) {
    return std::ranges::all_of(text, [&](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || (underscore && c == '_');
    });
}

}  // namespace

bool valid_username(std::string_view name) {
    return name.size() >= 3 && name.size() <= 16 && all_of_chars(name, true);
}

// The length is counted in bytes, at most 128, so a letter outside ASCII counts as two or more.
bool valid_password(std::string_view password) {
    return password.size() >= 8 && password.size() <= 128;
}

bool valid_code_name(std::string_view name) {
    return name.size() >= 2 && name.size() <= max_code_name && all_of_chars(name, false);
}

eng::json::Value new_account_doc(std::uint64_t id, std::string_view username, std::uint64_t now) {
    eng::json::Value record;
    record["card"] = "";
    record["force"] = 0;
    const Loadout loadout = default_loadout();
    record["loadout"] = loadout_to_json(loadout);
    eng::json::Value& weapons = record["weapons"].make_object();
    for (const std::uint16_t id_in_slot : loadout) {
        // A slot whose id has no definition is passed over. The entries are keyed by the weapon's
        // code, so a weapon in two slots is still owned once; 0 and 100 mean for good and in full
        // condition.
        if (const WeaponDef* def = weapon_def(id_in_slot)) weapons[def->code] = weapon_term(0, 100);
    }
    record["forces"].make_object();
    record["items"].make_array();
    record["equipped"].make_array();
    record["sprays"].make_array();
    record["spray"] = 0;
    for (std::size_t row = 0; row < horror_rows; ++row)
        record["horror"].push_back(0);
    record["bags"].make_object();
    for (std::size_t row = 0; row < box_rows; ++row)
        record["boxes"].push_back(0);
    record["gifts"].make_array();
    record["name_colour"] = 0;
    record["clan_colour"] = 0;
    record["fake_rank"] = no_fake_rank;

    eng::json::Value doc;
    doc["id"] = id;
    doc["username"] = username;
    doc["code_name"] = "";
    doc["free_rename"] = false;
    doc["must_change"] = false;
    doc["global_role"] = 0;
    doc["xp"] = 0;
    doc["sp"] = starting_sp;
    doc["coins"] = 0;
    doc["presence"] = 0;
    doc["messages_from"] = 0;
    doc["invites"] = true;
    doc["rev"] = 1;
    doc["sp_charge"] = 0;
    doc["muted_until"] = 0;
    doc["gmute"] = 0;
    doc["banned_until"] = 0;
    doc["ban_reason"] = "";
    doc["created"] = now;
    // Kept here from the start: a member added later would move its neighbours under the references held to them.
    doc["week_at"] = 0;
    doc["gift_seq"] = 0;
    doc["recharged_at"] = 0;
    doc["pending_condition"].make_object();
    doc["daily"].make_object();
    doc["stats"] = proto::SoldierStats{}.to_json();
    doc["blocks"].make_array();
    doc["record"] = std::move(record);
    return doc;
}

eng::json::Value weapon_term(std::uint64_t expires, std::uint32_t durability) {
    return eng::json::object({{"exp", expires}, {"dur", durability}});
}

// A ban ends at the very second it names: with until equal to now the soldier may play again. The
// 0 of a new account is therefore no ban.
bool is_banned(const eng::json::Value& doc, std::uint64_t now) {
    const std::int64_t until = doc.get("banned_until").as_int64();
    return until < 0 || static_cast<std::uint64_t>(until) > now;
}

bool blocks(const eng::json::Value& doc, std::uint64_t account) {
    return std::ranges::any_of(doc.get("blocks").items,
                               [&](const eng::json::Value& id) { return id.as_uint64() == account; });
}

// The division drops the part of the day already gone, and the 1 moves on to the next day. At a
// midnight itself the result is the following one, so it is always later than now.
std::uint64_t next_midnight(std::uint64_t now) {
    return (now / day_seconds + 1) * day_seconds;
}

// A missing row and a document that does not parse both give nothing; callers cannot tell them
// apart.
std::optional<Account> Service::load(std::uint64_t id) {
    Statement query = db_.prepare("SELECT doc FROM accounts WHERE id = ?");
    query.bind_uint(id);
    if (!query.step()) return std::nullopt;
    Account account;
    account.id = id;
    if (!eng::json::parse(query.text(0), account.doc)) return std::nullopt;
    return account;
}

std::optional<Account> Service::find_by_name(std::string_view column, std::string_view name) {
    // A column name cannot be bound, so it is picked from two fixed words, and anything but
    // "username" searches the code names. NOCASE folds ASCII letters only, which is all that valid
    // names contain.
    const std::string sql = std::string("SELECT id FROM accounts WHERE ") +
                            (column == "username" ? "username" : "code_name") + " = ? COLLATE NOCASE";
    Statement query = db_.prepare(sql);
    query.bind(name);
    if (!query.step()) return std::nullopt;
    return load(query.uinteger(0));
}

// Every change raises the revision, which is how a change reaches the game and its servers. A write that fails keeps
// the mark and fails the request's transaction too (see run_handler).
bool Service::save(Account& account) {
    if (!account.changed) return true;
    // The revision is raised in a copy, and the copy replaces the account's document only once the
    // row is written. After a failed write the document in memory still has its old revision, so
    // another try goes from 4 to 5 and not to 6.
    eng::json::Value doc = account.doc;
    doc["rev"] = doc.get("rev").as_uint64() + 1;
    const std::string code_name = doc.get("code_name").as_string();
    // NULL, not "", so that soldiers who have not chosen yet do not clash in the unique column.
    Statement update = db_.prepare(code_name.empty() ? "UPDATE accounts SET code_name = NULL, doc = ? WHERE id = ?"
                                                     : "UPDATE accounts SET code_name = ?, doc = ? WHERE id = ?");
    if (!code_name.empty()) update.bind(code_name);
    // The statement without a name has one placeholder fewer, so the document then takes the first
    // place. The code name goes into both the column and the document, which keeps the two alike.
    if (!update.bind(doc.dump()).bind_uint(account.id).run()) return false;
    account.doc = std::move(doc);
    account.changed = false;
    return true;
}

eng::json::Value Service::me_json(const Account& account) {
    eng::json::Value me = profile_json(account);
    const std::uint64_t now_time = now();
    me["now"] = now_time;
    const int left = levels_left(account);
    me["xp_limit"] =
        eng::json::object({{"levels_left", left}, {"reached", left == 0}, {"resets", next_midnight(now_time)}});
    return me;
}

eng::json::Value Service::profile_json(const Account& account) {
    // A copy, so that the clan, which the clan tables hold, does not get into the stored document.
    eng::json::Value profile = account.doc;
    profile["clan"] = clan_of(account.id);
    return profile;
}

// For handlers that run with a signed-in account: call.account must be set, as it is not checked
// here.
Account& Service::me(Call& call) {
    return *call.account;
}

// Only adds a row stamped with the present time; nothing is sent from here.
void Service::push_event(std::uint64_t account, std::string_view kind, const eng::json::Value& data) {
    db_.prepare("INSERT INTO events (account, kind, data, at) VALUES (?, ?, ?, ?)")
        .bind_uint(account)
        .bind(kind)
        .bind(data.dump())
        .bind_uint(now())
        .run();
}

// Only the token's digest is stored, so the token itself exists nowhere but in what is returned
// here. An empty string means that no token could be made and no session was started. Sessions
// that have run out, of any account, are cleared on the way.
std::string Service::start_session(std::uint64_t account) {
    std::string token = random_token(token_bytes);
    if (token.empty()) return {};
    db_.prepare("DELETE FROM tokens WHERE expires <= ?").bind_uint(now()).run();
    db_.prepare("INSERT INTO tokens (digest, account, expires) VALUES (?, ?, ?)")
        .bind(token_digest(token))
        .bind_uint(account)
        .bind_uint(now() + token_life_seconds)
        .run();
    return token;
}

}  // namespace brn::localplas
