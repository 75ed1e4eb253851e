// The makers' staff tools. Every check of a staff role is made here: a Moderator finds, kicks, mutes, bans and watches
// servers; a Game Master also edits accounts and rewards, resets passwords and verifies, keeps open or closes servers;
// an Admin also names staff, makes servers official and revokes or restores their keys.
#include <algorithm>

#include "Common/Rules/Account/Operations.h"
#include "Common/Rules/JsonValues.h"
#include "Common/Rules/Loadout.h"
#include "Common/Rules/Parts.h"
#include "Common/Rules/Ranks.h"
#include "Common/Rules/Rewards/Boxes.h"
#include "Common/Rules/Rewards/RewardsConfig.h"
#include "Common/Rules/Roles.h"
#include "Common/Rules/Shop/ItemNames.h"
#include "Common/Rules/Weapons.h"
#include "Engine/Core/JsonObject.h"
#include "Engine/Core/Text.h"
#include "Tools/LocalPlas/Service/Accounts.h"
#include "Tools/LocalPlas/Service/Goods.h"
#include "Tools/LocalPlas/Service/Secrets.h"
#include "Tools/LocalPlas/Service/Service.h"

namespace brn::localplas {
namespace {

// Limit on the accounts that staff_find lists. They are sorted by id, so a search that matches
// more shows those with the lowest ids.
constexpr std::size_t most_found = 20;
constexpr std::size_t shortest_check_note = 10;
constexpr std::size_t temporary_password_bytes = 6;
// Boxes are numbered 0 to 9. The count itself is no valid number, so staff_edit also uses it to
// say that a text names no box.
constexpr std::size_t box_kinds = 10;
constexpr std::uint64_t most_granted_boxes = 100;
constexpr std::uint64_t most_coins = 1'000'000;

GlobalRole role_of(const Account& account) {
    // A stored number above 3 reads as 3. The checks compare roles with < and >=, so the values of
    // GlobalRole must keep rising with the powers they give.
    return static_cast<GlobalRole>(std::min<std::uint64_t>(account.doc.get("global_role").as_uint64(), 3));
}

Answer not_allowed() {
    return refuse(403, "Your staff role does not allow that.", "not_allowed");
}

// Applied before days are narrowed to 16 bits: 70000 days become 3650, where the bare cast would
// leave 4464.
constexpr std::uint64_t most_grant_days = 3650;

// The display name of the thing that an edit of a weapon, force or item names.
std::string edited_thing(proto::AccountField field, const WeaponDef* weapon, std::uint16_t id) {
    // Edits that name no thing give an empty text, and so does a weapon edit whose weapon was not
    // found, which keeps the null pointer from being followed.
    switch (field) {
        case proto::AccountField::grant_weapon:
        case proto::AccountField::revoke_weapon:
        case proto::AccountField::durability: return weapon ? item_display_name(ShopKind::weapon, weapon->id) : "";
        case proto::AccountField::grant_force:
        case proto::AccountField::revoke_force: return item_display_name(ShopKind::force, id);
        case proto::AccountField::grant_item:
        case proto::AccountField::revoke_item: return item_display_name(ShopKind::item, id);
        default: return "";
    }
}

// What the staff member is told an edit did, in words: `name` is the soldier's code name after it, `before` before it,
// `thing` the display name of what it named and `value` its number as sent.
std::string edit_told(proto::AccountField field, const std::string& before, const std::string& name,
                      const eng::json::Value& doc, const std::string& thing, std::uint64_t value) {
    // Zero days means for good. The same cap is used as in the grant, so the message tells the
    // term that was given and not the larger one that was sent.
    const std::string days =
        value == 0 ? " for good"
                   : eng::stringf(" for %llu days", static_cast<unsigned long long>(std::min(value, most_grant_days)));
    // Reads the number back from the document after the edit, so a capped value is told as stored:
    // 5,000,000 coins sent are reported as 1,000,000.
    const auto set = [&](const char* what, const char* key) {
        return eng::stringf("Set %s's %s to %llu.", name.c_str(), what,
                            static_cast<unsigned long long>(doc.get(key).as_uint64()));
    };
    switch (field) {
        case proto::AccountField::code_name: return "Renamed " + before + " to " + name + ".";
        case proto::AccountField::sp: return set("SP", "sp");
        case proto::AccountField::xp: return set("XP", "xp");
        case proto::AccountField::coins: return set("coins", "coins");
        case proto::AccountField::rank:
            // An edit of the rank writes XP, so the name is worked out from the XP and shows the
            // rank the soldier now really holds.
            return eng::stringf("Set %s's rank to %s.", name.c_str(),
                                rank_name(rank_for_xp(static_cast<std::uint32_t>(doc.get("xp").as_uint64()))));
        case proto::AccountField::grant_weapon:
        case proto::AccountField::grant_item: return "Granted " + thing + " to " + name + days + ".";
        case proto::AccountField::grant_force: return "Granted " + thing + " to " + name + ".";
        case proto::AccountField::revoke_weapon:
        case proto::AccountField::revoke_item:
        case proto::AccountField::revoke_force: return "Took " + thing + " back from " + name + ".";
        case proto::AccountField::clear_loadout: return "Cleared " + name + "'s loadout.";
        case proto::AccountField::grant_box: return "Gave " + name + " the box.";
        case proto::AccountField::durability:
            // The value is capped here as staff_edit caps it, and not read back, because the
            // condition may be on the weapon or still waiting for a grant.
            return eng::stringf(
                "%s's %s is at %llu%% now.", name.c_str(), thing.c_str(),
                static_cast<unsigned long long>(std::min<std::uint64_t>(value, full_condition_percent)));
    }
    return "Changed " + name + "'s account.";
}

// Takes an account id as a number or as text made of digits alone. "", "-5" and "12a" give 0,
// which staff_target treats as no account. Twenty characters are enough for any 64-bit number;
// strtoull turns a larger one of that length into the highest value.
std::uint64_t read_account_text(const eng::json::Value& value) {
    if (value.is_number()) return value.as_uint64();
    const std::string text = value.as_string();
    if (text.empty() || text.size() > 20 || text.find_first_not_of("0123456789") != std::string::npos) return 0;
    return std::strtoull(text.c_str(), nullptr, 10);
}

}  // namespace

eng::json::Value Service::staff_card(const Account& account) {
    const eng::json::Value& doc = account.doc;
    const eng::json::Value& record = doc.get("record");
    eng::json::Value card;
    // The members of an account as the staff panel reads them; the panel counts the weapons and forces.
    for (const char* key : {"id", "username", "code_name", "global_role", "xp", "sp", "created", "muted_until",
                            "banned_until", "ban_reason"}) {
        card[key] = doc.get(key);
    }
    card["clan"] = clan_of(account.id).get("name").as_string();
    // Goes through whereabouts, so a soldier who appears offline is offline on this card too.
    card["online"] = whereabouts(account).online;
    card["weapons"] = record.get("weapons");
    card["forces"] = record.get("forces");
    // For items the number alone is sent, while the weapons and forces go out whole.
    card["items"] = record.get("items").size();
    return card;
}

// The staff member and the soldier he acts on, who must hold a lower role unless he is the staff member himself.
std::optional<Answer> Service::staff_target(Call& call, GlobalRole needed, std::optional<Account>& target) {
    // The role is tested before the account is looked up, so a caller without the role gets the
    // same answer whether or not the account exists.
    if (role_of(me(call)) < needed) return not_allowed();
    const std::uint64_t id = read_account_text(call.body.get("account"));
    // Acting on himself skips the rule of the lower role, which he could not meet. The target is
    // then a copy of the call's own account: staff_action and staff_password copy it back, and
    // staff_edit works on the original instead. A change left in the copy would be lost.
    if (id == me(call).id) {
        target = me(call);
        return std::nullopt;
    }
    target = id ? load(id) : std::nullopt;
    if (!target) return refuse(404, "There is no such account.", "not_found");
    // An equal role is refused as well, so one Moderator cannot ban another.
    if (role_of(*target) >= role_of(me(call))) return not_allowed();
    return std::nullopt;
}

Answer Service::staff_find(Call& call) {
    if (role_of(me(call)) < GlobalRole::moderator) return not_allowed();
    const std::string q = std::string(eng::trim_view(call.body.get("q").as_string()));
    if (q.empty()) return refuse(400, "Name an account.", "bad_request");
    // Finds an exact id or the beginning of a user name or code name, whatever the case of its
    // letters: "abc" finds "ABCdef". The start is compared with substr and not with LIKE, so % and
    // _ in the search are plain characters.
    Statement query = db_.prepare(
        "SELECT id FROM accounts WHERE id = ? OR substr(username, 1, ?) = ? COLLATE NOCASE OR "
        "substr(code_name, 1, ?) = ? COLLATE NOCASE ORDER BY id LIMIT ?");
    // Text that is no number is bound as id 0, leaving the two names to match. Digits search all
    // three, since a name may begin with them.
    query.bind_uint(read_account_text(eng::json::Value(q)))
        .bind(static_cast<std::int64_t>(q.size()))
        .bind(q)
        .bind(static_cast<std::int64_t>(q.size()))
        .bind(q)
        .bind(static_cast<std::int64_t>(most_found));
    std::vector<std::uint64_t> ids;
    while (query.step())
        ids.push_back(query.uinteger(0));
    eng::json::Value results;
    // Makes the value an array before anything is added, so that a search without a match still
    // answers with an empty list.
    results.make_array();
    for (const std::uint64_t id : ids) {
        if (const std::optional<Account> account = load(id)) results.push_back(staff_card(*account));
    }
    return with_body(eng::json::object({{"results", std::move(results)}}));
}

// Tells the game server that the soldier is on, with its next heartbeat.
bool Service::send_command(std::uint64_t account, const eng::json::Value& command) {
    Statement where = db_.prepare("SELECT server FROM presence WHERE account = ?");
    where.bind_uint(account);
    // The presence row says which server to tell. Without one nothing is queued, and the false
    // lets a kick report that the soldier is on no server.
    if (!where.step()) return false;
    db_.prepare("INSERT INTO commands (server, data) VALUES (?, ?)")
        .bind_uint(where.uinteger(0))
        .bind(command.dump())
        .run();
    return true;
}

Answer Service::staff_action(Call& call) {
    const std::optional<proto::StaffOp> op = parse_staff_op(call.body.get("op").as_string());
    if (!op) return refuse(400, "Ploverkin does not know that.", "bad_request");
    std::optional<Account> target;
    // Naming staff needs an Admin; the other operations here need a Moderator. staff_target then
    // also asks that the soldier stand lower than the caller.
    const GlobalRole needed = *op == proto::StaffOp::set_role ? GlobalRole::admin : GlobalRole::moderator;
    if (std::optional<Answer> refusal = staff_target(call, needed, target)) return *refusal;
    const std::uint64_t seconds = call.body.get("seconds").as_uint64();
    const std::string reason = call.body.get("reason").as_string();
    const std::string name = target->doc.get("code_name").as_string();
    std::string text;
    switch (*op) {
        case proto::StaffOp::kick:
            text =
                send_command(target->id, eng::json::object({{"op", "kick"}, {"account", target->id}, {"why", reason}}))
                    ? name + " is put off his server."
                    : name + " is on no server.";
            break;
        case proto::StaffOp::mute:
        case proto::StaffOp::mute_global_chat:
            // Counted from now, so a second mute replaces the first end and does not add to it.
            // The chat named by the operation makes no difference: both forms set the same time.
            target->doc["muted_until"] = call.now + seconds;
            text = name + " is muted.";
            break;
        case proto::StaffOp::unmute:
        case proto::StaffOp::unmute_global_chat:
            target->doc["muted_until"] = 0;
            text = name + " may speak again.";
            break;
        case proto::StaffOp::ban:
            // No seconds means a ban without end, stored as -1; otherwise the time at which it
            // ends is stored. The type is signed for the sake of that -1.
            target->doc["banned_until"] = seconds == 0 ? -1 : static_cast<std::int64_t>(call.now + seconds);
            target->doc["ban_reason"] = reason;
            // A ban has to act at once: deleting the tokens ends his sign-ins with the service,
            // and the kick puts him off the server he is on. The result of the kick is not needed,
            // for he is banned whether he was playing or not.
            db_.prepare("DELETE FROM tokens WHERE account = ?").bind_uint(target->id).run();
            send_command(target->id, eng::json::object({{"op", "kick"}, {"account", target->id}, {"why", reason}}));
            text = name + " is banned.";
            break;
        case proto::StaffOp::unban:
            target->doc["banned_until"] = 0;
            target->doc["ban_reason"] = "";
            text = name + " is no longer banned.";
            break;
        case proto::StaffOp::set_role: {
            // A missing role reads as the largest number and is refused by the next test. A
            // default of 0 would quietly strip the soldier of his role.
            const std::uint64_t role = call.body.get("role").as_uint64(~0ull);
            // The new role must be lower than the caller's own, so nobody can raise a soldier to
            // his own level. The test also keeps the number small enough for the cast below.
            if (role >= static_cast<std::uint64_t>(role_of(me(call)))) return not_allowed();
            target->doc["global_role"] = role;
            text = name + " is now " + global_role_name(static_cast<GlobalRole>(role)) + ".";
            break;
        }
    }
    target->changed = true;
    // When he acts on himself, the changed copy goes back into the call's account, so that both
    // hold the same state. Another soldier's account is saved here.
    if (target->id == me(call).id) {
        me(call) = *target;
    } else {
        save(*target);
    }
    return with_body(eng::json::object({{"ok", true}, {"text", text}, {"card", staff_card(*target)}}));
}

Answer Service::staff_edit(Call& call) {
    const std::optional<proto::AccountField> field = parse_account_field(call.body.get("field").as_string());
    if (!field) return refuse(400, "There is no such field.", "bad_request");
    std::optional<Account> target;
    if (std::optional<Answer> refusal = staff_target(call, GlobalRole::game_master, target)) return *refusal;
    // For the caller himself this refers to the call's own account and not to the copy in target,
    // so that the edits below land where the rest of the call sees them.
    Account& account = target->id == me(call).id ? me(call) : *target;
    eng::json::Value& doc = account.doc;
    eng::json::Value& record = doc["record"];
    const std::uint64_t value = call.body.get("value").as_uint64();
    const std::string text = call.body.get("text").as_string();
    // The text is read as a weapon and as a number before the field is looked at. Each case tests
    // the reading it needs, so a weapon that is null or a missing number does no harm to the
    // others.
    const WeaponDef* weapon = weapon_def(parse_weapon_id(text));
    int number = -1;
    // Limited to 0 to 65535 so that the cast to 16 bits loses nothing. Without a number id16 is 0,
    // which may be a real id, so the cases have to test has_number as well.
    const bool has_number = eng::parse_int(text, number) && number >= 0 && number <= 0xFFFF;
    const auto id16 = static_cast<std::uint16_t>(has_number ? number : 0);
    // Kept before the edit, because the message about a new name needs the old one too.
    const std::string before = doc.get("code_name").as_string();
    switch (*field) {
        case proto::AccountField::code_name: {
            const std::optional<Account> holder = find_by_name("code_name", text);
            if (!valid_code_name(text)) return refuse(400, "A code name is 2 to 16 letters and digits.", "bad_name");
            // A name found on this same account is no clash, so setting the name he already has
            // goes through.
            if (holder && holder->id != account.id) return refuse(409, "That code name is taken.", "taken");
            doc["code_name"] = text;
            break;
        }
        // SP and XP are capped to 32 bits. Readers cast XP to that size, and a larger number would
        // come out of the cast as a small one.
        case proto::AccountField::sp: doc["sp"] = std::min<std::uint64_t>(value, 0xFFFFFFFFull); break;
        case proto::AccountField::xp: doc["xp"] = std::min<std::uint64_t>(value, 0xFFFFFFFFull); break;
        case proto::AccountField::rank:
            // No rank is stored: the soldier gets the least XP that the rank asks for, so XP he
            // had beyond that is lost. A number above the highest rank gives the highest.
            doc["xp"] = rank_min_xp(static_cast<int>(std::min<std::uint64_t>(value, highest_rank)));
            break;
        case proto::AccountField::grant_weapon:
            // A weapon for which is_pack_weapon holds is answered as if it did not exist. Taking a
            // weapon back and setting its condition make no such test.
            if (!weapon || is_pack_weapon(weapon->id)) return refuse(404, "There is no such weapon.", "not_found");
            grant(record, ShopKind::weapon, weapon->id, static_cast<std::uint16_t>(std::min(value, most_grant_days)),
                  call.now);
            // A condition set before the grant arrived still holds.
            if (doc.get("pending_condition").has(weapon->code)) {
                record["weapons"][weapon->code]["dur"] = doc.get("pending_condition").get(weapon->code);
                // The waiting condition is used up here. If it stayed, a later grant of the same
                // weapon would set the old condition again.
                std::erase_if(doc["pending_condition"].members,
                              [&](const eng::json::Member& m) { return m.key == weapon->code; });
            }
            break;
        case proto::AccountField::revoke_weapon:
            if (!weapon) return refuse(404, "There is no such weapon.", "not_found");
            take(record, ShopKind::weapon, weapon->id);
            break;
        case proto::AccountField::durability:
            if (!weapon) return refuse(404, "There is no such weapon.", "not_found");
            // A weapon he holds gets the condition at once. For one he lacks it waits in
            // pending_condition under the weapon's code until grant_weapon picks it up, so the two
            // edits may come in either order.
            if (record.get("weapons").has(weapon->code)) {
                record["weapons"][weapon->code]["dur"] = std::min<std::uint64_t>(value, full_condition_percent);
            } else {
                doc["pending_condition"][weapon->code] = std::min<std::uint64_t>(value, full_condition_percent);
            }
            break;
        case proto::AccountField::grant_force:
        case proto::AccountField::revoke_force:
            // Force ids run from 0 to 127. The test of has_number keeps a text that is no number
            // from passing as force 0.
            if (!has_number || id16 >= 0x80) return refuse(404, "There is no such force.", "not_found");
            if (*field == proto::AccountField::grant_force) {
                // Forces are granted with 0 days and the value sent is not used, which is why the
                // message for a force names no term.
                grant(record, ShopKind::force, id16, 0, call.now);
            } else {
                take(record, ShopKind::force, id16);
            }
            break;
        case proto::AccountField::grant_item:
        case proto::AccountField::revoke_item:
            if (!has_number || !part_def(id16)) return refuse(404, "There is no such item.", "not_found");
            if (*field == proto::AccountField::grant_item) {
                grant(record, ShopKind::item, id16, static_cast<std::uint16_t>(std::min(value, most_grant_days)),
                      call.now);
            } else {
                take(record, ShopKind::item, id16);
            }
            break;
        case proto::AccountField::clear_loadout: record["loadout"] = loadout_to_json(empty_loadout); break;
        case proto::AccountField::grant_box: {
            // The text names the box, by its key or its number, and the value says how many (none said is one).
            // With no text the value is the box's number, and one is given.
            const std::string_view name = eng::trim_view(text);
            const bool named = !name.empty();
            std::uint64_t box = value;
            if (named) {
                const int by_key = box_index(name);
                // The key is tried first and the number second. "3" that is no key becomes box 3;
                // a word that is neither leaves box_kinds, which the test below refuses.
                box = by_key >= 0 ? static_cast<std::uint64_t>(by_key) : box_kinds;
                if (by_key < 0 && has_number) box = static_cast<std::uint64_t>(number);
            }
            if (box >= box_kinds) return refuse(404, "There is no such box.", "not_found");
            // With a named box, 0 gives one and 250 gives 100. Without a name the value was the
            // number of the box, so it cannot also be a count.
            const std::uint64_t count = named ? std::clamp<std::uint64_t>(value, 1, most_granted_boxes) : 1;
            const std::uint64_t held = record.get("boxes").at(box).as_uint64();
            // The sum is capped at 65535, so a very large store of boxes stops growing and does
            // not start again from a low number.
            record["boxes"].items[box] = std::min<std::uint64_t>(held + count, 0xFFFF);
            break;
        }
        case proto::AccountField::coins: doc["coins"] = std::min(value, most_coins); break;
    }
    account.changed = true;
    // Compares addresses: they are the same when the caller edits himself, and then the change
    // already stands in the call's own account.
    if (&account != &me(call)) save(account);
    // The new name is read from the document after the edit and `before` holds the earlier one.
    // They differ only when the name itself was changed.
    return with_body(eng::json::object({{"ok", true},
                                        {"text", edit_told(*field, before, doc.get("code_name").as_string(), doc,
                                                           edited_thing(*field, weapon, id16), value)},
                                        {"card", staff_card(account)}}));
}

Answer Service::staff_password(Call& call) {
    std::optional<Account> target;
    if (std::optional<Answer> refusal = staff_target(call, GlobalRole::game_master, target)) return *refusal;
    // The note is measured without the blanks around it, so ten spaces do not pass.
    if (eng::trim_view(call.body.get("checked").as_string()).size() < shortest_check_note) {
        return refuse(400, "Say what you checked before a reset.", "bad_request");
    }
    const std::string password = random_token(temporary_password_bytes);
    const std::string stored = hash_password(password);
    // An empty hash means that none could be made. Leaving here, before the first write, keeps the
    // old password and the sign-ins as they were.
    if (stored.empty()) return refuse(503, "The service could not make a password; try again shortly.");
    db_.prepare("UPDATE accounts SET password = ? WHERE id = ?").bind(stored).bind_uint(target->id).run();
    // Whoever was signed in with the old password has to sign in again.
    db_.prepare("DELETE FROM tokens WHERE account = ?").bind_uint(target->id).run();
    // Set together with the new password, so the account records that the temporary one is to be
    // replaced.
    target->doc["must_change"] = true;
    target->changed = true;
    if (target->id == me(call).id) {
        me(call) = *target;
    } else {
        save(*target);
    }
    leave_mail(target->id, "Ploverkin", "Ploverkin's staff reset your password. Choose a new one when you sign in.",
               true);
    // The plain password is given in this answer alone; the table keeps its hash and the mail to
    // the soldier does not repeat it.
    return with_body(
        eng::json::object({{"ok", true}, {"text", "The password is reset."}, {"temporary_password", password}}));
}

Answer Service::staff_servers(Call& call) {
    if (role_of(me(call)) < GlobalRole::moderator) return not_allowed();
    eng::json::Value list;
    list.make_array();
    // Servers marked local are left out, and staff_server refuses them too, so the list and the
    // actions cover the same servers.
    Statement query = db_.prepare("SELECT id FROM servers WHERE local = 0 ORDER BY id");
    std::vector<std::uint64_t> ids;
    while (query.step())
        ids.push_back(query.uinteger(0));
    for (const std::uint64_t id : ids) {
        const std::optional<ServerRow> row = load_server(id);
        if (!row) continue;
        eng::json::Value entry = server_entry(*row);
        entry["reach_note"] = "";
        // Revoked is 1, closed is 2 and neither is 0. A server that is both shows as revoked.
        entry["state"] = row->revoked ? 1 : row->closed ? 2 : 0;
        entry["last_beat"] = row->seen;
        // Reachable while the last sign of it is at most 90 seconds old: seen at 1000, it counts
        // up to and including 1090.
        entry["reachable"] = row->seen + 90 >= call.now ? 1 : 0;
        list.push_back(std::move(entry));
    }
    return with_body(eng::json::object({{"servers", std::move(list)}}));
}

Answer Service::staff_server(Call& call) {
    const GlobalRole role = role_of(me(call));
    std::optional<ServerRow> row = load_server(call.body.get("server").as_uint64());
    // The row was loaded above, but the role is tested before anything is said about it, so others
    // do not learn which servers exist.
    if (role < GlobalRole::moderator) return not_allowed();
    if (!row || row->local) return refuse(404, "There is no such server.", "not_found");
    const std::string op = call.body.get("op").as_string();
    std::string text = "Done.";
    if (op == "command") {
        const std::string cmd = call.body.get("cmd").as_string();
        // These two commands may be sent on by hand. A kick is not among them; it goes through
        // staff_action, which compares the roles of the two soldiers.
        if (cmd != "broadcast" && cmd != "unlist") return refuse(400, "There is no such command.", "bad_request");
        eng::json::Value command = eng::json::object({{"op", cmd},
                                                      {"account", call.body.get("account").as_uint64()},
                                                      {"room", call.body.get("room").as_uint64()},
                                                      {"text", call.body.get("text").as_string()}});
        db_.prepare("INSERT INTO commands (server, data) VALUES (?, ?)").bind_uint(row->id).bind(command.dump()).run();
        // The row is marked at once as well as the command being queued, so the service need not
        // wait for the server to act on it.
        if (cmd == "unlist") row->unlisted = true;
        text = "Sent.";
    } else if (op == "tier") {
        // A missing tier reads as the largest number and is refused, so it cannot lower a server
        // to tier 0 by accident.
        const std::uint64_t tier = call.body.get("tier").as_uint64(~0ull);
        if (tier > 2) return refuse(400, "There is no such tier.", "bad_request");
        // Tier 2 needs an Admin in both directions: to give it and to take it away. Moving a
        // server from 2 to 0 is therefore refused to a Game Master, while 0 to 1 is not.
        if (role < (tier == 2 || row->tier == 2 ? GlobalRole::admin : GlobalRole::game_master)) return not_allowed();
        row->tier = static_cast<int>(tier);
    } else if (op == "keep_open" || op == "close") {
        if (role < GlobalRole::game_master) return not_allowed();
        if (op == "keep_open") {
            // The switch travels in the member "tier": 0 turns keeping open off and any other
            // number turns it on.
            row->keep_open = call.body.get("tier").as_uint64() != 0;
        } else {
            // The row records the closing, and the broadcast carries the reason to the server for
            // the players there.
            row->closed = true;
            db_.prepare("INSERT INTO commands (server, data) VALUES (?, ?)")
                .bind_uint(row->id)
                .bind(eng::json::object({{"op", "broadcast"}, {"text", call.body.get("reason").as_string()}}).dump())
                .run();
        }
    } else if (op == "revoke" || op == "restore") {
        if (role < GlobalRole::admin) return not_allowed();
        row->revoked = op == "revoke";
    } else {
        return refuse(400, "Ploverkin does not know that.", "bad_request");
    }
    // The one save for every operation. The branches that refuse return earlier, so a refused
    // change to the row is not kept.
    save_server(*row);
    return with_body(eng::json::object({{"ok", true}, {"text", text}}));
}

RewardsConfig Service::rewards_config() {
    // Starts from the defaults, which stand when nothing was saved or when the saved text is not
    // JSON.
    RewardsConfig config = RewardsConfig::defaults();
    if (const std::optional<std::string> kept = db_.setting("rewards")) {
        eng::json::Value value;
        if (eng::json::parse(*kept, value)) RewardsConfig::from_json(value, config);
    }
    return config;
}

Answer Service::staff_rewards(Call& call) {
    if (role_of(me(call)) < GlobalRole::game_master) return not_allowed();
    return with_body(eng::json::object({{"config", rewards_config().to_json()}, {"now", call.now}}));
}

Answer Service::staff_save_rewards(Call& call) {
    if (role_of(me(call)) < GlobalRole::game_master) return not_allowed();
    RewardsConfig config = RewardsConfig::defaults();
    if (!RewardsConfig::from_json(call.body.get("config"), config)) {
        return refuse(400, "Those rewards cannot be read.", "bad_request");
    }
    // Stores the settings as they were read, not the body as sent, so members that RewardsConfig
    // does not know are not kept. The answer shows the same settings, and the panel sees what was
    // really saved.
    db_.set_setting("rewards", config.to_json().dump());
    return with_body(eng::json::object({{"ok", true}, {"config", config.to_json()}, {"now", call.now}}));
}

}  // namespace brn::localplas
