/*
 * Carries out what staff ask: actions on a soldier, searches and edits. Each request is queued by
 * in_turn; look_up then finds the soldier, perhaps after a wait, and hands him to act, answer_find
 * or apply_edit. While a look-up is out, looking_up_ holds later commands back, so they run in the
 * order they came. Mutes, bans and edits change the account in memory, mark it, log it, and then
 * leave callbacks for the end of the save. Those callbacks run later, so they carry ids and copied
 * text and find the peer again.
 */
#include "Server/Moderation/StaffCommands.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "Common/Rules/PackRegistry.h"
#include "Common/Rules/Roles.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Server/Accounts/Account.h"
#include "Server/Moderation/Restrictions.h"
#include "Server/Moderation/StaffRank.h"

namespace brns {
namespace {

using brn::proto::AccountField;
using brn::proto::NoticeKind;
using brn::proto::StaffOp;

constexpr size_t max_reason = 120;
// Used when a mute comes with 0 seconds. A ban reads 0 differently: there it means for good.
constexpr uint32_t default_mute_seconds = 600;
constexpr uint32_t default_global_mute_seconds = 3600;
constexpr uint64_t day_seconds = 86400;
// Roles from this number up cannot be given by set_role.
constexpr uint8_t owner_role = 4;
constexpr size_t max_result = 300;

constexpr const char* not_saved = "The change is in force, but it could not be saved.";

std::string role_name(uint8_t role) {
    return brn::server_role_name(static_cast<brn::ServerRole>(role));
}

// Zero bytes are stripped along with blanks, tabs and line ends. Text made of nothing else comes
// back empty, which on_find refuses.
std::string trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r' ||
                             text.front() == '\n' || text.front() == '\0')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n' ||
                             text.back() == '\0')) {
        text.remove_suffix(1);
    }
    return std::string(text);
}

// Asks for at least one character after the prefix: "x:" fails and "x:a" passes. Whether such an
// item exists is checked apart, and for grants alone.
bool is_server_item_code(std::string_view code) {
    return code.size() > 2 && code.starts_with("x:");
}

// Turns an end time that has passed into 0, so a card shows no restriction: with now at 1000, an
// end of 1500 stays 1500, while 1000 and 900 both give 0.
uint64_t later_than(uint64_t until, uint64_t now) {
    return until > now ? until : 0;
}

}  // namespace

StaffCommands::StaffCommands(const ServerClock& clock, Outbox& outbox, Peers& peers)
    : clock_(clock), outbox_(outbox), peers_(peers) {}

void StaffCommands::send_soldier_info(uint32_t peer, const brn::proto::SoldierInfo& info, bool reliable) {
    outbox_.send(peer, brn::proto::encode_soldier_info(info), reliable);
}

// Text beyond max_result is cut here, so callers may build an answer from names and request text
// of any length.
void StaffCommands::send_staff_result(uint32_t peer, bool ok, const std::string& text) {
    outbox_.send(peer, brn::proto::encode_staff_result({.ok = ok, .text = text.substr(0, max_result)}));
}

void StaffCommands::changed(Account& account) {
    accounts.mark_changed(account);
}

// For a change already made in memory: the prepared text goes out if the save succeeds, and
// otherwise the staff member reads that the change holds but is not saved. The callback holds
// `this` and a connection number, so this object must outlive the saves it waits on.
void StaffCommands::answer_when_saved(uint32_t peer, const Account& account, std::string text) {
    accounts.when_saved(account, [this, peer, text = std::move(text)](bool saved) {
        send_staff_result(peer, saved, saved ? text : not_saved);
    });
}

// Goes by the id, not by an Account pointer, so a callback can use it after the account it was
// about has been unloaded. Returns null when no connected peer has that account.
Peer* StaffCommands::peer_of_account(uint64_t id) {
    for (auto& [peer_id, peer] : peers_) {
        if (peer.account && peer.account->id == id) return &peer;
    }
    return nullptr;
}

// Runs `tell` for the soldier himself, and only if his save succeeded and he is connected at that
// time. `what` is kept as a bare pointer until then, so it must be a string literal or something
// that lives as long.
void StaffCommands::tell_when_saved(const Account& target, const char* what, std::function<void(Peer&)> tell) {
    // Looked up again then: he may have left, and his account with him, by the time the file holds it.
    const auto told = [this, id = target.id, name = target.code_name, what, tell = std::move(tell)](bool saved) {
        if (!saved) {
            eng::log_print(eng::LogLevel::error, "Staff: the %s of %s (#%llu) could not be saved; he is not told of it",
                           what, name.c_str(), static_cast<unsigned long long>(id));
            return;
        }
        if (Peer* peer = peer_of_account(id)) tell(*peer);
    };
    accounts.when_saved(target, told);
}

// Removes a banned soldier when his save ends, whether it succeeded or not; the outcome decides
// the words he reads. `now` is the time of the ban, so a ban of 3600 seconds reads "for another 1
// hour(s)" however long the write took.
void StaffCommands::drop_when_saved(const Account& target, uint64_t now) {
    const auto drop = [this, id = target.id, name = target.code_name, now](bool saved) {
        Peer* peer = peer_of_account(id);
        if (!saved) {
            eng::log_print(eng::LogLevel::error,
                           "Staff: the ban of %s (#%llu) could not be saved; it holds until the server stops",
                           name.c_str(), static_cast<unsigned long long>(id));
        }
        if (!peer) return;
        bool cleared = false;
        // Worded from the account as it stands at this moment, so a ban lifted or changed while
        // the write was out is seen here.
        const std::string text = ban_text(*peer->account, now, cleared);
        if (text.empty()) return;  // lifted again meanwhile
        // A ban that a restart could lose is not told as one: he is only removed.
        outbox_.kick(peer->id, saved ? text : "You were removed from the server by its staff.");
    };
    accounts.when_saved(target, drop);
}

void StaffCommands::log(const Account& actor, const Account* target, const std::string& action,
                        const std::string& reason, const std::string& detail) {
    accounts.log(actor, target, action, reason, detail);
}

brn::proto::SoldierInfo StaffCommands::soldier_info(const Account& account, uint64_t now) {
    brn::proto::SoldierInfo info;
    info.tag = "#" + std::to_string(account.id);
    info.code_name = account.code_name;
    info.clan = account.clan_name;
    info.role = static_cast<brn::ServerRole>(account.staff_rank());
    info.xp = account.xp;
    info.sp = account.sp;
    info.kills = account.stats.kills;
    info.deaths = account.stats.deaths;
    info.wins = account.stats.wins;
    info.losses = account.stats.losses;
    info.matches = account.stats.matches;
    // The later of the service's mute and this server's counts: ends of 1000 and 1500 show 1500 at
    // time 1200, and 0 at 2000.
    info.muted_until = later_than(std::max(account.service_muted_until, account.muted_until), now);
    // The for-good mark goes through as it is, without being compared with the clock.
    info.banned_until =
        account.banned_until == banned_for_good ? banned_for_good : later_than(account.banned_until, now);
    info.ban_reason = account.ban_reason;
    info.online = peers_.find_peer_of_account(&account) != nullptr;
    // The card has 16 bits for each count, so a larger one is held at 65535; a plain cast would
    // turn 70000 into 4464.
    info.weapons = static_cast<uint16_t>(std::min<size_t>(account.weapons.size(), UINT16_MAX));
    info.forces = static_cast<uint16_t>(std::min<size_t>(account.forces.size(), UINT16_MAX));
    info.items = static_cast<uint16_t>(std::min<size_t>(account.items.size(), UINT16_MAX));
    info.global_chat_muted_until = later_than(account.global_muted_until, now);
    return info;
}

// Both the connection number and the account must match. The number alone could by now belong to
// someone else, who would then act with the first sender's request.
Peer* StaffCommands::sender_of(uint32_t peer, uint64_t account) {
    Peer* sender = peers_.find_peer(peer);
    return sender && sender->account && sender->account->id == account ? sender : nullptr;
}

// Runs the command at once when no look-up is out and nothing waits ahead of it. It may also run
// after the caller has returned, so it must own everything it uses.
void StaffCommands::in_turn(std::function<void()> command) {
    queued_.push_back(std::move(command));
    run_queued();
}

void StaffCommands::run_queued() {
    while (!looking_up_ && !queued_.empty()) {
        // Moved out and popped before it runs, so that the queue no longer holds it when the
        // command starts a look-up or that look-up's callback returns here.
        const std::function<void()> command = std::move(queued_.front());
        queued_.pop_front();
        command();
    }
}

// Finds the account for `text` and calls `then` with it, or with null when there is none. `then`
// is not called if the sender has gone, before or after the load.
void StaffCommands::look_up(uint32_t peer, uint64_t account, const std::string& text,
                            std::function<void(Peer&, Account*)> then) {
    Peer* asking = sender_of(peer, account);
    // Returns before looking_up_ is set; set first, it would stay true with no callback to clear
    // it, and the queue would stand still.
    if (!asking) return;
    looking_up_ = true;
    // Answered at once for a loaded soldier: the commands queued behind it then go on from the loop that runs them.
    auto waited = std::make_shared<bool>(false);
    // The load may call back before it returns or later. In the first case `waited` is still false
    // and the loop in run_queued goes on by itself; in the second that loop has ended, so the
    // callback must start it again. The flag is shared because the callback can outlive this call.
    accounts.load(text, [this, peer, account, then = std::move(then), waited](Account* found) {
        looking_up_ = false;
        // One who left meanwhile is answered no more, nor another who came in on his connection's number.
        if (Peer* sender = sender_of(peer, account)) then(*sender, found);
        if (*waited) run_queued();
    });
    *waited = true;
}

void StaffCommands::on_action(Peer& sender, const brn::proto::StaffAction& action) {
    // The value comes from a message and may lie outside the enum. One past the last operation is
    // dropped without an answer.
    if (static_cast<uint8_t>(action.action) > static_cast<uint8_t>(StaffOp::unmute_global_chat)) return;
    in_turn([this, peer = sender.id, account = sender.account->id, action] {
        look_up(peer, account, action.code_name,
                [this, action](Peer& staff, Account* found) { act(staff, action, found); });
    });
}

// Runs with the soldier already looked up. The references taken here are for use within this call;
// what goes into a save callback is captured by value. Rank is checked once for every operation,
// and ban, unban and set_role ask for more on top.
void StaffCommands::act(Peer& sender, const brn::proto::StaffAction& action, Account* found) {
    const Account& actor = *sender.account;
    const uint64_t now = clock_.unix_now();
    const auto refuse = [&](const std::string& text) { send_staff_result(sender.id, false, text); };
    if (!found) return refuse("No soldier here called " + action.code_name + ".");
    Account& target = *found;
    std::string why;
    if (!may_act_on(actor, target, why)) return refuse(why);
    const std::string reason = eng::sanitize_text(action.reason, max_reason);
    const std::string reason_end = reason.empty() ? "." : ": " + reason;
    const std::string& name = target.code_name;
    Peer* target_peer = peers_.find_peer_of_account(&target);
    const auto seconds_text = [](uint32_t seconds) { return eng::stringf("%u s", seconds); };

    switch (action.action) {
        case StaffOp::kick: {
            // A kick needs a connected soldier, while the other operations also work on one who is
            // away. It changes nothing in the account, so it is answered without waiting for a
            // save.
            if (!target_peer) return refuse(name + " is not on this server.");
            log(actor, &target, "kick", reason, "");
            outbox_.kick(target_peer->id, reason.empty() ? "You were removed from the server by its staff."
                                                         : "Removed by the server's staff: " + reason);
            return send_staff_result(sender.id, true, "Kicked " + name + ".");
        }
        case StaffOp::mute: {
            const uint32_t span = action.seconds == 0 ? default_mute_seconds : action.seconds;
            // Counts from now and replaces an earlier mute, so a second one can also shorten it.
            // With 0 seconds it lasts 600, which the texts call "10 minute(s)" and the log "600
            // s".
            target.muted_until = now + span;
            changed(target);
            log(actor, &target, "mute", reason, seconds_text(span));
            tell_when_saved(target, "mute",
                            [this, text = "You have been muted on this server for " + duration_text(span) + reason_end](
                                Peer& peer) { outbox_.send_notice(peer.id, NoticeKind::error, text); });
            return answer_when_saved(sender.id, target, "Muted " + name + " for " + duration_text(span) + ".");
        }
        case StaffOp::unmute: {
            target.muted_until = 0;
            changed(target);
            log(actor, &target, "unmute", reason, "");
            tell_when_saved(target, "unmute", [this](Peer& peer) {
                outbox_.send_notice(peer.id, NoticeKind::success, "You may chat again.");
            });
            return answer_when_saved(sender.id, target, "Unmuted " + name + ".");
        }
        case StaffOp::ban: {
            if (!actor.is_game_master())
                return refuse("Moderators kick and mute; a ban is for Game Masters and above.");
            // A length of 0 must become the for-good mark: a banned_until of 0 means no ban at
            // all.
            const bool for_good = action.seconds == 0;
            target.banned_until = for_good ? banned_for_good : now + action.seconds;
            target.ban_reason = reason;
            changed(target);
            log(actor, &target, "ban", reason, for_good ? "for good" : seconds_text(action.seconds));
            // One who is not connected has nobody to remove, so only the staff member's answer
            // waits on the save.
            if (target_peer) drop_when_saved(target, now);
            return answer_when_saved(
                sender.id, target,
                for_good ? "Banned " + name + " from this server for good."
                         : "Banned " + name + " from this server for " + duration_text(action.seconds) + ".");
        }
        case StaffOp::unban: {
            if (!actor.is_game_master()) return refuse("Only Game Masters and above lift a ban.");
            // The reason goes with the ban, since the soldier's card shows ban_reason whether or
            // not a ban is running.
            target.banned_until = 0;
            target.ban_reason.clear();
            changed(target);
            log(actor, &target, "unban", reason, "");
            return answer_when_saved(sender.id, target, "Unbanned " + name + ".");
        }
        case StaffOp::set_role: return set_role(sender, target, static_cast<uint8_t>(action.role), reason);
        case StaffOp::mute_global_chat: {
            const uint32_t span = action.seconds == 0 ? default_global_mute_seconds : action.seconds;
            target.global_muted_until = now + span;
            changed(target);
            log(actor, &target, "global_chat_mute", reason, seconds_text(span));
            tell_when_saved(
                target, "global chat mute",
                [this, text = "You are off this server's global chat for " + duration_text(span) +
                              reason_end](Peer& peer) { outbox_.send_notice(peer.id, NoticeKind::error, text); });
            return answer_when_saved(sender.id, target,
                                     "Took " + name + " off global chat for " + duration_text(span) + ".");
        }
        case StaffOp::unmute_global_chat: {
            target.global_muted_until = 0;
            changed(target);
            log(actor, &target, "global_chat_unmute", reason, "");
            tell_when_saved(target, "global chat unmute", [this](Peer& peer) {
                outbox_.send_notice(peer.id, NoticeKind::success, "You may talk on global chat again.");
            });
            return answer_when_saved(sender.id, target, name + " may talk on global chat again.");
        }
    }
}

void StaffCommands::set_role(Peer& sender, Account& target, uint8_t role, const std::string& reason) {
    const Account& actor = *sender.account;
    const auto refuse = [&](const std::string& text) { send_staff_result(sender.id, false, text); };
    // The checks run from the widest to the narrowest: who may name staff at all, which roles can
    // be given, whether this one is below the giver's rank, and whether it would change anything.
    if (!actor.is_server_admin()) return refuse("Only the Owner and Server Admins name this server's staff.");
    if (role >= owner_role) return refuse("The Owner is the account that registered the server.");
    // An actor of rank 3 can give roles 0 to 2. A global role lifts this limit, but not the one at
    // owner_role above.
    if (role >= actor.staff_rank() && !actor.has_global_role()) {
        return refuse("You can name staff only below your own rank.");
    }
    if (role == target.server_role) return refuse(target.code_name + " is already a " + role_name(role) + " here.");
    log(actor, &target, "set_role", reason, role_name(role));
    // Both he and the staff member hear of it once staff.cfg holds it. Unsaved, the role holds all the same and the
    // list is written again with every save: the staff member hears that it is not kept, and the soldier gets his
    // profile only once a write holds it.
    auto answer = [this, staff = sender.id, id = target.id, name = target.code_name,
                   text = target.code_name + " is now a " + role_name(role) + " on this server."](bool saved) {
        // Looks the soldier up by id each time it runs, because in the failed case it is handed on
        // to wait for a later write.
        const auto send_profile = [this, id] {
            if (Peer* peer = peer_of_account(id)) accounts.send_profile(*peer);
        };
        if (saved) {
            send_profile();
            return send_staff_result(staff, true, text);
        }
        eng::log_print(eng::LogLevel::error,
                       "Staff: the role of %s (#%llu) could not be saved in the staff file; it holds, is written "
                       "again with every save, and he is told of it only once it is kept",
                       name.c_str(), static_cast<unsigned long long>(id));
        accounts.when_staff_saved(send_profile);
        send_staff_result(staff, false, not_saved);
    };
    accounts.set_staff_role(target, role, std::move(answer));
}

void StaffCommands::on_find(Peer& sender, const brn::proto::FindSoldier& request) {
    in_turn([this, peer = sender.id, account = sender.account->id, request] {
        // The queue may have held this for a while, so the sender is checked before the refusal
        // below, which look_up's own check does not cover.
        if (!sender_of(peer, account)) return;
        const std::string text = trimmed(request.text);
        if (text.empty()) return send_staff_result(peer, false, "Type a code name (or #id).");
        look_up(peer, account, text,
                [this, request](Peer& staff, Account* exact) { answer_find(staff, request, exact); });
    });
}

// An exact match wins over the search by beginning, so a soldier whose whole name also begins a
// longer one can still be found. The search covers accounts in memory, ignoring the case of ASCII
// letters, and shows a card only when a single name fits.
void StaffCommands::answer_find(Peer& sender, const brn::proto::FindSoldier& request, const Account* exact) {
    const std::string text = trimmed(request.text);
    const uint64_t now = clock_.unix_now();
    const auto send_info = [&](const Account& account) { send_soldier_info(sender.id, soldier_info(account, now)); };
    if (exact) return send_info(*exact);
    const std::string start = eng::lower_ascii(text);
    std::vector<const Account*> matches;
    for (const Account* account : accounts.loaded()) {
        if (eng::lower_ascii(account->code_name).starts_with(start)) matches.push_back(account);
    }
    if (matches.size() >= 2) {
        return send_staff_result(sender.id, false,
                                 "\"" + request.text + "\" matches more than one soldier: type more of it.");
    }
    if (matches.size() == 1) return send_info(*matches.front());
    send_staff_result(sender.id, false, "No soldier here matching \"" + request.text + "\".");
}

void StaffCommands::on_edit(Peer& sender, const brn::proto::StaffEdit& edit) {
    in_turn([this, peer = sender.id, account = sender.account->id, edit] {
        Peer* staff = sender_of(peer, account);
        if (!staff) return;
        // The rank is read when the command's turn comes, not when it arrived, so a role changed
        // by a command ahead of it in the queue counts.
        if (!staff->account->is_game_master()) {
            return send_staff_result(peer, false, "Only Game Masters and above edit a soldier's data here.");
        }
        look_up(peer, account, edit.code_name,
                [this, edit](Peer& editor, Account* found) { apply_edit(editor, edit, found); });
    });
}

void StaffCommands::apply_edit(Peer& sender, const brn::proto::StaffEdit& edit, Account* found) {
    const Account& actor = *sender.account;
    const auto refuse = [&](const std::string& text) { send_staff_result(sender.id, false, text); };
    if (!found) return refuse("No soldier here called " + edit.code_name + ".");
    Account& target = *found;
    std::string why;
    // Staff may edit their own account here; the rank comparison is for anyone else's.
    if (&target != &actor && !may_act_on(actor, target, why)) return refuse(why);
    const std::string code = trimmed(edit.text);
    const auto field = edit.field;
    const bool grant =
        field == AccountField::grant_weapon || field == AccountField::grant_force || field == AccountField::grant_item;
    const bool revoke = field == AccountField::revoke_weapon || field == AccountField::revoke_force ||
                        field == AccountField::revoke_item;
    // Lets through clearing the loadout, which needs no code, and giving or taking a code that
    // begins with "x:". Every other field or code is refused before anything is touched.
    if (field != AccountField::clear_loadout && !((grant || revoke) && is_server_item_code(code))) {
        return refuse(
            "That is universal: only Brannoch Staff change it, at Ploverkin. Here you give and take this server's "
            "own items (x:<pack>:<name>).");
    }
    // One reading of the clock, so that the grant's end and the card sent back agree.
    const uint64_t now = clock_.unix_now();
    std::string detail;
    if (field == AccountField::clear_loadout) {
        for (std::string& slot : target.overrides)
            slot.clear();
        target.force_override.clear();
        target.parts.clear();
        detail = "this server's loadout overrides cleared";
    } else if (grant) {
        // Only a grant asks that the loaded packs know the code. A revoke does not, so an item
        // whose pack is gone can still be taken away.
        if (!brn::pack::find_weapon_by_name(code) && !brn::pack::find_character_by_name(code) &&
            !brn::pack::find_part_by_name(code)) {
            return refuse("This server has no item " + code + ".");
        }
        // The kind follows the field, whatever the code names.
        const uint8_t kind = field == AccountField::grant_weapon ? 0 : field == AccountField::grant_force ? 1 : 2;
        // A value of 0 is for good, stored as an end of 0. A value of 7 ends at now + 604800
        // seconds.
        target.custom.push_back(
            {.code = code, .until = edit.value == 0 ? 0 : now + edit.value * day_seconds, .kind = kind});
        detail = "granted " + code + (edit.value == 0 ? " for good" : eng::stringf(" for %u days", edit.value));
    } else {
        // Matches by code alone, so repeated grants of one code all go in a single revoke. The
        // count tells a soldier who had none from one who lost some.
        const size_t removed =
            std::erase_if(target.custom, [&code](const CustomGrant& grant) { return grant.code == code; });
        if (removed == 0) return refuse(target.code_name + " does not own " + code + " here.");
        detail = "revoked " + code;
    }
    changed(target);
    log(actor, &target, "edit", "", detail);
    // The soldier's profile is refreshed once the edit is on disk. An editor who changed his own
    // account gets the refresh without the notice, as he has the answer below.
    tell_when_saved(target, "edit", [this, staff = sender.id](Peer& peer) {
        accounts.refresh_profile(peer);
        if (peer.id != staff)
            outbox_.send_notice(peer.id, NoticeKind::info, "This server's staff changed your items here.");
    });
    // The card goes with the answer, once the file holds what it shows (or the answer says it does not).
    const auto answer = [this, staff = sender.id, id = target.id, detail, now](bool saved) {
        // Among the loaded ones only: his changed account stays loaded until its write is in, and a look at the disk
        // here would be the tick's.
        const std::vector<Account*> held = accounts.loaded();
        const auto edited = std::ranges::find(held, id, &Account::id);
        // The card shows the account as it is in memory, so it is sent after a failed save too,
        // followed by the answer that the change was not saved.
        if (edited != held.end()) send_soldier_info(staff, soldier_info(**edited, now));
        send_staff_result(staff, saved, saved ? detail : not_saved);
    };
    accounts.when_saved(target, answer);
}

}  // namespace brns
