// Clans: founded closed, at most 60 members, rights by rank. A change that others see of a clan (its name, mark or a
// member's rank) raises the revision of every member, so that game servers learn of it.

#include <algorithm>

#include "Common/Rules/Account/ClanRecords.h"
#include "Common/Rules/Account/Operations.h"
#include "Common/Rules/ClanMarkJson.h"
#include "Common/Rules/Clans.h"
#include "Engine/Core/JsonObject.h"
#include "Engine/Core/Text.h"
#include "Tools/LocalPlas/Service/Accounts.h"
#include "Tools/LocalPlas/Service/Service.h"
#include "Tools/LocalPlas/Service/Tunables.h"

namespace brn::localplas {
namespace {

// Answers the clan paths from the database and counts clan battles. clan_action() handles what a
// soldier outside a clan may do and passes the rest to member_action(); both answer with the
// clan's new state. Ranks and membership live in the clan tables, not in the account documents, so
// a change there must raise revisions by hand: touch_clan() does it for the members, while the
// caller's own account is already in memory, is marked as changed and is saved once at the end of
// clan_action().
constexpr std::size_t max_clan_chat = 120;
constexpr std::size_t kept_log_lines = 50;

// The founding day as year-month-day, from days since 1970 by the civil calendar.
std::string date_text(std::uint64_t time) {
    // The count is moved to begin on 1 March of year 0, so that a leap day comes last in its year.
    // An era is 400 years, or 146097 days. For 951782400 the days are 11016 + 719468 = 730484,
    // which is day 146096 of era 4.
    const std::int64_t days = static_cast<std::int64_t>(time / (24 * 3600)) + 719468;
    const std::int64_t era = days / 146097;
    const std::int64_t day_of_era = days - era * 146097;
    // Takes the leap days out before dividing by 365. Day 146096, the last of an era, gives
    // (146096 - 100 + 4 - 1) / 365 = 399; without the correction it would give 400, a year that
    // the era does not have.
    const std::int64_t year_of_era = (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
    const std::int64_t day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    // Months are counted from March as 0, and five months from there take 153 days. Day 365 of the
    // year gives month 11, which is February, and the next line gives 365 - 337 + 1 = 29.
    const std::int64_t month_index = (5 * day_of_year + 2) / 153;
    const std::int64_t day = day_of_year - (153 * month_index + 2) / 5 + 1;
    const std::int64_t month = month_index < 10 ? month_index + 3 : month_index - 9;
    // January and February belong to the year that began the March before, so they need one more:
    // 399 + 4 x 400 + 1 = 2000, and the example ends as 2000-02-29.
    const std::int64_t year = year_of_era + era * 400 + (month <= 2 ? 1 : 0);
    return eng::stringf("%04lld-%02lld-%02lld", static_cast<long long>(year), static_cast<long long>(month),
                        static_cast<long long>(day));
}

}  // namespace

std::optional<ClanRow> Service::clan_row(std::uint64_t clan) {
    Statement query = db_.prepare("SELECT name, notice, founded, mark, open FROM clans WHERE id = ?");
    query.bind_uint(clan);
    if (!query.step()) return std::nullopt;
    ClanRow row;
    row.id = clan;
    row.name = query.text(0);
    row.notice = query.text(1);
    row.founded = query.uinteger(2);
    eng::json::parse(query.text(3), row.mark);
    row.open = query.integer(4) != 0;
    return row;
}

// Nothing means that the soldier is in no clan. The rank is stored as the number of its ClanRank,
// so giving those values new numbers would change the ranks of members already stored.
std::optional<Membership> Service::membership(std::uint64_t account) {
    Statement query = db_.prepare("SELECT clan, rank FROM clan_members WHERE account = ?");
    query.bind_uint(account);
    if (!query.step()) return std::nullopt;
    return Membership{query.uinteger(0), static_cast<ClanRank>(query.integer(1))};
}

// A clan without a row has not been counted in any battle yet and gets a fresh record.
ClanRecord Service::clan_record(std::uint64_t clan) {
    ClanRecord record;
    Statement query = db_.prepare("SELECT wins, losses, draws, points FROM clan_records WHERE clan = ?");
    query.bind_uint(clan);
    if (!query.step()) return record;
    record.wins = static_cast<std::uint32_t>(query.uinteger(0));
    record.losses = static_cast<std::uint32_t>(query.uinteger(1));
    record.draws = static_cast<std::uint32_t>(query.uinteger(2));
    record.points = static_cast<std::uint32_t>(query.uinteger(3));
    // A clan without points is given no place and keeps the rank of a fresh record.
    if (record.points == 0) return record;
    Statement ahead = db_.prepare("SELECT COUNT(*) FROM clan_records WHERE points > ?");
    ahead.bind_uint(record.points);
    // The place is one more than the number of clans with more points, so equal clans share it:
    // points of 30, 20, 20 and 10 give the places 1, 2, 2 and 4.
    record.rank = static_cast<std::uint16_t>(1 + (ahead.step() ? ahead.uinteger(0) : 0));
    return record;
}

// Both sides must be clans that still exist, each with a member among the soldiers who played the match to the end,
// and the battle must have been between players only. A clan's result counts in the best share of the match that was
// still unpaid for one of its members there: not at all when the hours were paid to every one of them already, as a
// report of the same hours under a new number would have it.
std::map<std::uint64_t, std::uint32_t> Service::settle_clan_battle(const eng::json::Value& battle,
                                                                   const std::map<std::uint64_t, PaidShare>& players) {
    const std::uint64_t red = battle.get("red").as_uint64();
    const std::uint64_t blue = battle.get("blue").as_uint64();
    if (!battle.is_object() || red == 0 || blue == 0 || red == blue || battle.get("bots").as_uint64() != 0 ||
        !clan_row(red) || !clan_row(blue)) {
        return {};
    }
    // Finds the clan's member with the largest unpaid share; between equal shares the lowest
    // account id stays. Membership is read now and not as it was during the match, so a soldier
    // who has left the clan since does not count for it.
    const auto fielded = [&](std::uint64_t clan) {
        std::optional<PaidShare> best;
        for (const auto& [account, share] : players) {
            const std::optional<Membership> member = membership(account);
            if (member && member->clan == clan && (!best || share.unpaid > best->unpaid)) best = share;
        }
        return best;
    };
    const std::optional<PaidShare> red_share = fielded(red);
    const std::optional<PaidShare> blue_share = fielded(blue);
    if (!red_share || !blue_share) return {};
    const std::uint64_t red_score = battle.get("red_score").as_uint64();
    const std::uint64_t blue_score = battle.get("blue_score").as_uint64();
    std::map<std::uint64_t, std::uint32_t> earned;
    const auto count = [&](std::uint64_t clan, std::uint64_t mine, std::uint64_t theirs, const PaidShare& share) {
        // With nothing left unpaid the clan gets neither the result nor the points, and is missing
        // from what is returned. A clan that lost is there, with 0 points.
        if (!share.any()) return;
        const char* column = mine > theirs ? "wins" : mine < theirs ? "losses" : "draws";
        const std::uint32_t points = static_cast<std::uint32_t>(share.of(mine > theirs   ? clan_win_points
                                                                         : mine < theirs ? 0
                                                                                         : clan_draw_points));
        // The UPDATE needs a row to change, and a clan's first battle finds none; for later
        // battles the insert is ignored. The column's name is one of the three fixed words above,
        // as a name cannot be bound.
        db_.prepare("INSERT OR IGNORE INTO clan_records (clan) VALUES (?)").bind_uint(clan).run();
        db_.prepare(std::string("UPDATE clan_records SET ") + column + " = " + column +
                    " + 1, points = points + ? WHERE clan = ?")
            .bind_uint(points)
            .bind_uint(clan)
            .run();
        earned[clan] = points;
    };
    // Each side sees the scores from its own end: at 3 to 1, red counts a win and blue a loss.
    count(red, red_score, blue_score, *red_share);
    count(blue, blue_score, red_score, *blue_share);
    return earned;
}

// Highest rank first, and within a rank whoever joined first. The ids are gathered before
// returning, so callers may change the table while they go through them.
std::vector<std::uint64_t> Service::clan_members(std::uint64_t clan) {
    std::vector<std::uint64_t> members;
    Statement query = db_.prepare("SELECT account FROM clan_members WHERE clan = ? ORDER BY rank DESC, joined");
    query.bind_uint(clan);
    while (query.step())
        members.push_back(query.uinteger(0));
    return members;
}

// Gives an empty value for a soldier in no clan, which profile_json() then puts under "clan".
eng::json::Value Service::clan_of(std::uint64_t account) {
    const std::optional<Membership> member = membership(account);
    const std::optional<ClanRow> clan = member ? clan_row(member->clan) : std::nullopt;
    if (!clan) return {};
    return eng::json::object(
        {{"id", clan->id}, {"name", clan->name}, {"mark", clan->mark}, {"rank", static_cast<int>(member->rank)}});
}

// Raises the revision of every member, and tells each to look at the clan again.
void Service::touch_clan(std::uint64_t clan, std::uint64_t except) {
    // `except` is the account whose handler holds its own copy and saves it later. Saving it here
    // too would write a second copy, which the handler's older one would then overwrite. That
    // soldier still gets the event. With 0 nobody is left out.
    for (const std::uint64_t id : clan_members(clan)) {
        if (std::optional<Account> member = load(id); member && id != except) {
            member->changed = true;
            save(*member);
        }
        push_event(id, "clan", eng::json::object({}));
    }
}

void Service::clan_log(std::uint64_t clan, const std::string& text) {
    db_.prepare("INSERT INTO clan_log (clan, time, text) VALUES (?, ?, ?)")
        .bind_uint(clan)
        .bind_uint(now())
        .bind(text)
        .run();
}

// Joining one clan drops the soldier's applications and invitations everywhere, so that none can
// be answered later. Callers check beforehand that there is room and that he is in no clan, and
// raise his revision afterwards.
void Service::add_member(std::uint64_t clan, std::uint64_t account, ClanRank rank) {
    db_.prepare("DELETE FROM clan_applicants WHERE account = ?").bind_uint(account).run();
    db_.prepare("DELETE FROM clan_invites WHERE account = ?").bind_uint(account).run();
    db_.prepare("INSERT INTO clan_members (account, clan, rank, joined) VALUES (?, ?, ?, ?)")
        .bind_uint(account)
        .bind_uint(clan)
        .bind(static_cast<int>(rank))
        .bind_uint(now())
        .run();
}

// Gives one of two shapes: for a soldier outside a clan, the application he has waiting and his
// newest invitation; for a member, the whole clan with its members, applicants and log.
eng::json::Value Service::clan_state(const Account& account) {
    proto::ClanState state;
    const std::optional<Membership> member = membership(account.id);
    const std::optional<ClanRow> clan = member ? clan_row(member->clan) : std::nullopt;
    if (!clan) {
        Statement applied = db_.prepare(
            "SELECT clans.name FROM clan_applicants JOIN clans ON clans.id = clan_applicants.clan WHERE account = ?");
        applied.bind_uint(account.id);
        if (applied.step()) state.applied = applied.text(0);
        eng::json::Value body = state.to_json();
        // The latest invitation still open, so that one made while the player was away still reaches him.
        Statement invited = db_.prepare(
            "SELECT clan_invites.clan, clan_invites.from_name FROM clan_invites JOIN clans ON clans.id = "
            "clan_invites.clan WHERE account = ? ORDER BY clan_invites.rowid DESC LIMIT 1");
        invited.bind_uint(account.id);
        if (invited.step()) {
            if (const std::optional<ClanRow> row = clan_row(invited.uinteger(0))) {
                const proto::ClanInvite invite{row->name, invited.text(1), clan_mark_from_json(row->mark),
                                               static_cast<std::uint16_t>(clan_members(row->id).size())};
                body["invite"] = invite.to_json();
            }
        }
        return body;
    }
    state.member = true;
    state.name = clan->name;
    state.notice = clan->notice;
    state.founded = date_text(clan->founded);
    state.mark = clan_mark_from_json(clan->mark);
    state.my_rank = member->rank;
    state.open = clan->open;
    const ClanRecord record = clan_record(clan->id);
    state.wins = record.wins;
    state.losses = record.losses;
    state.draws = record.draws;
    state.points = record.points;
    state.rank = record.rank;
    for (const std::uint64_t id : clan_members(clan->id)) {
        const std::optional<Account> other = load(id);
        const std::optional<Membership> their = membership(id);
        // A member whose account cannot be loaded is left out of the list; the others are still
        // shown.
        if (!other || !their) continue;
        Statement joined = db_.prepare("SELECT joined FROM clan_members WHERE account = ?");
        joined.bind_uint(id);
        proto::ClanMember row;
        row.name = other->doc.get("code_name").as_string();
        row.xp = static_cast<std::uint32_t>(other->doc.get("xp").as_uint64());
        row.online = whereabouts(*other).online;
        row.rank = their->rank;
        row.joined = joined.step() ? joined.uinteger(0) : 0;
        if (row.rank == ClanRank::owner) state.master = row.name;
        state.members.push_back(std::move(row));
    }
    // Whoever applied first comes first, the same order in which admit_applicants() lets them in.
    Statement applicants = db_.prepare("SELECT account, time FROM clan_applicants WHERE clan = ? ORDER BY time");
    applicants.bind_uint(clan->id);
    while (applicants.step()) {
        if (const std::optional<Account> other = load(applicants.uinteger(0))) {
            state.applicants.push_back({other->doc.get("code_name").as_string(),
                                        static_cast<std::uint32_t>(other->doc.get("xp").as_uint64()),
                                        applicants.uinteger(1), whereabouts(*other).online});
        }
    }
    // Newest first, and only the latest 50. The limit is on what is read: older lines stay in the
    // table until the clan ends.
    Statement log = db_.prepare("SELECT time, text FROM clan_log WHERE clan = ? ORDER BY id DESC LIMIT ?");
    log.bind_uint(clan->id).bind_uint(kept_log_lines);
    while (log.step())
        state.log.push_back({log.uinteger(0), log.text(1)});
    return state.to_json();
}

Answer Service::clan(Call& call) {
    return with_body(clan_state(me(call)));
}

Answer Service::clans(Call&) {
    std::vector<proto::ClanListing> listings;
    Statement query = db_.prepare("SELECT id FROM clans ORDER BY name");
    std::vector<std::uint64_t> ids;
    // The ids are gathered first, so that this query is done before the loop below runs its own
    // for each clan.
    while (query.step())
        ids.push_back(query.uinteger(0));
    for (const std::uint64_t id : ids) {
        const std::optional<ClanRow> clan = clan_row(id);
        proto::ClanListing listing;
        listing.name = clan->name;
        listing.founded = date_text(clan->founded);
        listing.notice = clan->notice;
        listing.open = clan->open;
        listing.mark = clan_mark_from_json(clan->mark);
        const ClanRecord record = clan_record(id);
        listing.wins = record.wins;
        listing.losses = record.losses;
        listing.draws = record.draws;
        listing.points = record.points;
        listing.rank = record.rank;
        for (const std::uint64_t member : clan_members(id)) {
            const std::optional<Account> other = load(member);
            if (!other) continue;
            // Counts the members whose account could be loaded, so the number can be lower than
            // the rows in clan_members.
            ++listing.members;
            if (whereabouts(*other).online) ++listing.online;
            if (membership(member)->rank == ClanRank::owner) listing.owner = other->doc.get("code_name").as_string();
        }
        listings.push_back(std::move(listing));
    }
    return with_body(proto::write_clan_listings(listings));
}

// Refusals return before the save at the end, so they leave the caller's account as stored. On
// success the answer carries a line of text, which some operations leave empty, and the clan's
// state as it is afterwards.
Answer Service::clan_action(Call& call) {
    Account& account = me(call);
    const std::string op = call.body.get("op").as_string();
    const std::optional<Membership> mine = membership(account.id);
    const std::string my_name = account.doc.get("code_name").as_string();
    std::string text;

    if (op == "create") {
        const std::string name = call.body.get("name").as_string();
        std::string why;
        if (mine) return refuse(409, "You are in a clan already.", "in_clan");
        if (!check_clan_name(name, &why))
            return refuse(400, why.empty() ? "That clan name cannot be." : why, "bad_name");
        Statement taken = db_.prepare("SELECT 1 FROM clans WHERE name = ? COLLATE NOCASE");
        taken.bind(name);
        // Case does not tell names apart: once "Eagles" is taken, "EAGLES" is refused.
        if (taken.step()) return refuse(409, "That clan name is taken.", "taken");
        // Must come before the subtraction, as the numbers are unsigned: if founding cost 1000, a
        // soldier with 900 would otherwise end with an enormous sum instead of -100.
        if (account.doc.get("sp").as_uint64() < clan_founding_sp) return refuse(403, "You do not have enough SP.");
        account.doc["sp"] = account.doc.get("sp").as_uint64() - clan_founding_sp;
        // The mark goes from JSON into a clan mark and back, so what is stored is what the mark's
        // own writer makes and not whatever the request held.
        db_.prepare("INSERT INTO clans (name, notice, founded, mark, open) VALUES (?, ?, ?, ?, 0)")
            .bind(name)
            .bind(eng::sanitize_text(call.body.get("text").as_string(), proto::max_clan_notice))
            .bind_uint(call.now)
            .bind(clan_mark_to_json(clan_mark_from_json(call.body.get("mark"))).dump())
            .run();
        // Read at once, since add_member() inserts a row of its own and would change the last id.
        const auto clan = static_cast<std::uint64_t>(db_.last_id());
        add_member(clan, account.id, ClanRank::owner);
        clan_log(clan, my_name + " founded the clan.");
        account.changed = true;
        text = "You founded " + name + ".";
    } else if (op == "apply" || op == "answer") {
        if (mine) return refuse(409, "You are in a clan already.", "in_clan");
        // The two operations name the clan in different fields: an application in "text", an
        // answer to an invitation in "clan".
        const std::string name = call.body.get(op == "apply" ? "text" : "clan").as_string();
        Statement found = db_.prepare("SELECT id, open FROM clans WHERE name = ? COLLATE NOCASE");
        found.bind(name);
        if (!found.step()) return refuse(404, "There is no such clan.", "not_found");
        const std::uint64_t clan = found.uinteger(0);
        const bool open = found.integer(1) != 0;
        Statement invited = db_.prepare("SELECT 1 FROM clan_invites WHERE account = ? AND clan = ?");
        invited.bind_uint(account.id).bind_uint(clan);
        // An invitation opens a closed clan to this soldier. It counts for "apply" as well, so
        // someone invited who applies joins straight away instead of waiting.
        const bool was_invited = invited.step();
        // Declining comes before the check for an invitation, so declining one that is already
        // gone succeeds and changes nothing. Invitations from other clans stay.
        if (op == "answer" && !call.body.get("accept").as_bool()) {
            db_.prepare("DELETE FROM clan_invites WHERE account = ? AND clan = ?")
                .bind_uint(account.id)
                .bind_uint(clan)
                .run();
            text = "You declined.";
        } else if (op == "answer" && !was_invited) {
            return refuse(404, "That clan has not invited you.", "not_invited");
        } else if (open || was_invited) {
            // Room is needed only for joining. An application to a full closed clan is still
            // taken, and the limit is checked again when it is accepted.
            if (clan_members(clan).size() >= clan_max_members) return refuse(409, "That clan is full.", "full");
            add_member(clan, account.id, ClanRank::recruit);
            clan_log(clan, my_name + " joined.");
            // After add_member(), so that the newcomer is among the members and gets the event
            // too. His revision is raised by the save at the end.
            touch_clan(clan, account.id);
            account.changed = true;
            text = "You joined " + clan_row(clan)->name + ".";
        } else {
            // A soldier has one application at a time: applying to a second clan moves the first
            // one there, and his waiting time starts again.
            db_.prepare(
                   "INSERT INTO clan_applicants (account, clan, time) VALUES (?, ?, ?) ON CONFLICT(account) DO "
                   "UPDATE SET clan = excluded.clan, time = excluded.time")
                .bind_uint(account.id)
                .bind_uint(clan)
                .bind_uint(call.now)
                .run();
            // The applicant is not a member, so there is nobody to leave out; the members are told
            // so that they see him waiting.
            touch_clan(clan, 0);
            text = "You applied to " + clan_row(clan)->name + ".";
        }
    } else if (op == "cancel_apply") {
        db_.prepare("DELETE FROM clan_applicants WHERE account = ?").bind_uint(account.id).run();
    } else {
        if (!mine) return refuse(403, "You are in no clan.", "no_clan");
        Answer refusal = member_action(call, account, *mine, op, text);
        // An Answer with status 200, as member_action() gives with an empty return, means done.
        // Anything else is a refusal and goes back as it is.
        if (refusal.status != 200) return refusal;
    }
    // Saves the caller once, after all changes to him, and does nothing if no operation marked
    // him. The state is read after the changes above, so it already shows them.
    save(account);
    return with_body(eng::json::object({{"ok", true}, {"text", text}, {"state", clan_state(account)}}));
}

// What a member does in his own clan.
Answer Service::member_action(Call& call, Account& account, const Membership& mine, const std::string& op,
                              std::string& text) {
    const std::uint64_t clan = mine.clan;
    const std::string my_name = account.doc.get("code_name").as_string();
    // Looked up for every operation, though only some need it; those check `other` themselves. An
    // empty name should match nobody, because save() stores an unchosen name as NULL.
    const std::optional<Account> other = find_by_name("code_name", call.body.get("code_name").as_string());
    const std::optional<Membership> theirs = other ? membership(other->id) : std::nullopt;
    const bool other_in_clan = theirs && theirs->clan == clan;
    const auto refused = [] { return refuse(403, "Your rank in the clan does not allow that.", "rank"); };

    if (op == "chat") {
        const std::string line = eng::sanitize_text(call.body.get("text").as_string(), max_clan_chat);
        // Checked after sanitizing, so a line of which nothing is left is refused too.
        if (line.empty()) return refuse(400, "Say something first.", "bad_request");
        // Chat is kept only as events, one for each member and so also for the speaker, who sees
        // his line come back like the others.
        for (const std::uint64_t id : clan_members(clan)) {
            push_event(id, "clan_chat", eng::json::object({{"from", my_name}, {"text", line}}));
        }
        return {};
    }
    if (op == "leave") {
        const std::vector<std::uint64_t> members = clan_members(clan);
        // An owner can leave only as the last member, which ends the clan; otherwise it would be
        // left without an owner. The members are read before the row is deleted, so a size of 1
        // means nobody but him.
        if (mine.rank == ClanRank::owner && members.size() > 1) {
            return refuse(409, "Hand the clan to another member before you leave it.", "owner");
        }
        db_.prepare("DELETE FROM clan_members WHERE account = ?").bind_uint(account.id).run();
        account.changed = true;
        if (members.size() == 1) {
            end_clan(clan);
            text = "The clan is no more.";
        } else {
            clan_log(clan, my_name + " left.");
            // He is no longer in clan_members, so this reaches only those who stay; his own
            // revision rises through the mark set above.
            touch_clan(clan, 0);
            text = "You left the clan.";
        }
        return {};
    }
    if (op == "disband") {
        if (!clan_can(mine.rank, ClanAction::disband)) return refused();
        // The members must be told before end_clan(), which deletes the rows that clan_members()
        // reads. The caller is left out, as his own copy is saved at the end and the answer tells
        // him.
        for (const std::uint64_t id : clan_members(clan)) {
            if (std::optional<Account> member = load(id); member && id != account.id) {
                member->changed = true;
                save(*member);
                push_event(id, "clan", eng::json::object({}));
            }
        }
        end_clan(clan);
        account.changed = true;
        text = "The clan is disbanded.";
        return {};
    }
    if (op == "notice" || op == "mark" || op == "set_open") {
        const ClanAction action = op == "notice" ? ClanAction::notice
                                  : op == "mark" ? ClanAction::mark
                                                 : ClanAction::open;
        if (!clan_can(mine.rank, action)) return refused();
        if (op == "notice") {
            db_.prepare("UPDATE clans SET notice = ? WHERE id = ?")
                .bind(eng::sanitize_text(call.body.get("text").as_string(), proto::max_clan_notice))
                .bind_uint(clan)
                .run();
        } else if (op == "mark") {
            db_.prepare("UPDATE clans SET mark = ? WHERE id = ?")
                .bind(clan_mark_to_json(clan_mark_from_json(call.body.get("mark"))).dump())
                .bind_uint(clan)
                .run();
            // The mark is part of each member's profile, so the caller's revision must rise too;
            // the notice and the open setting are not in it.
            account.changed = true;
        } else {
            // Any text but "open" closes the clan. Closing leaves the members and the applications
            // as they are.
            const bool open = call.body.get("text").as_string() == "open";
            db_.prepare("UPDATE clans SET open = ? WHERE id = ?").bind(open ? 1 : 0).bind_uint(clan).run();
            if (open) admit_applicants(clan);
        }
        // Runs after admit_applicants(), so that soldiers let in just now also hear of it.
        touch_clan(clan, account.id);
        return {};
    }
    if (op == "invite") {
        if (!clan_can(mine.rank, ClanAction::invite)) return refused();
        if (!other) return refuse(404, "There is no such soldier.", "not_found");
        // A soldier in any clan is refused, this one included. Whether there is room is not asked
        // here but when he joins.
        if (theirs) return refuse(409, other->doc.get("code_name").as_string() + " is in a clan already.", "in_clan");
        if (blocks(other->doc, account.id)) return refuse(403, "That soldier takes nothing from you.", "blocked");
        db_.prepare("INSERT OR REPLACE INTO clan_invites (account, clan, from_name) VALUES (?, ?, ?)")
            .bind_uint(other->id)
            .bind_uint(clan)
            .bind(my_name)
            .run();
        const std::optional<ClanRow> row = clan_row(clan);
        proto::ClanInvite invite{row->name, my_name, clan_mark_from_json(row->mark),
                                 static_cast<std::uint16_t>(clan_members(clan).size())};
        // The same content that clan_state() gives as "invite", so a soldier who missed the event
        // finds the invitation there.
        push_event(other->id, "clan_invite", invite.to_json());
        text = "You invited " + other->doc.get("code_name").as_string() + ".";
        return {};
    }
    if (op == "accept" || op == "decline") {
        if (!clan_can(mine.rank, ClanAction::answer)) return refused();
        Statement applied = db_.prepare("SELECT 1 FROM clan_applicants WHERE account = ? AND clan = ?");
        applied.bind_uint(other ? other->id : 0).bind_uint(clan);
        // The test for `other` comes first, so with no such soldier the query bound to 0 is not
        // run. Having applied to another clan does not count.
        if (!other || !applied.step()) return refuse(404, "That soldier has not applied.", "not_found");
        if (op == "accept") {
            if (clan_members(clan).size() >= clan_max_members) return refuse(409, "The clan is full.", "full");
            add_member(clan, other->id, ClanRank::recruit);
            clan_log(clan, other->doc.get("code_name").as_string() + " joined.");
            // The soldier let in is a member by now, so this raises his revision and tells him as
            // well.
            touch_clan(clan, account.id);
        } else {
            db_.prepare("DELETE FROM clan_applicants WHERE account = ?").bind_uint(other->id).run();
            // A refused applicant is in no clan, so touch_clan() would not reach him and he is
            // told directly. His profile does not show applications, so his revision can stay.
            push_event(other->id, "clan", eng::json::object({}));
        }
        return {};
    }
    if (op == "kick" || op == "promote" || op == "demote" || op == "transfer") {
        // Nobody can do these to himself. For a transfer this matters most: the two set_rank()
        // calls would make him owner and then co-owner, and the clan would have no owner.
        if (!other_in_clan || other->id == account.id) return refuse(404, "There is no such member.", "not_found");
        const ClanAction action = op == "kick"      ? ClanAction::remove
                                  : op == "promote" ? ClanAction::promote
                                  : op == "demote"  ? ClanAction::demote
                                                    : ClanAction::transfer;
        if (!clan_can(mine.rank, action, theirs->rank)) return refused();
        const std::string name = other->doc.get("code_name").as_string();
        if (op == "kick") {
            db_.prepare("DELETE FROM clan_members WHERE account = ?").bind_uint(other->id).run();
            clan_log(clan, name + " was removed by " + my_name + ".");
            // The removed soldier is out of clan_members, so the touch_clan() below passes him by;
            // his revision and his event are seen to here.
            if (std::optional<Account> gone = load(other->id)) {
                gone->changed = true;
                save(*gone);
            }
            push_event(other->id, "clan", eng::json::object({}));
        } else if (op == "transfer") {
            // Both ranks change together, so that the clan still has one owner afterwards. The old
            // owner stays on as co-owner.
            set_rank(other->id, ClanRank::owner);
            set_rank(account.id, ClanRank::co_owner);
            clan_log(clan, my_name + " handed the clan to " + name + ".");
        } else {
            const int step = op == "promote" ? 1 : -1;
            const int next = static_cast<int>(theirs->rank) + step;
            // Nobody is promoted to owner, which only a transfer gives, and nobody falls below
            // rank 0. The step of one relies on the ranks being numbered in order, with the owner
            // above the rest.
            if (next < 0 || next >= static_cast<int>(ClanRank::owner)) return refused();
            set_rank(other->id, static_cast<ClanRank>(next));
            clan_log(clan, name + " is now " + clan_rank_name(static_cast<ClanRank>(next)) + ".");
        }
        // Needed for a transfer, which changes the caller's own rank in his profile; the other
        // three operations raise his revision along with it.
        account.changed = true;
        touch_clan(clan, account.id);
        return {};
    }
    return refuse(400, "Ploverkin does not know that.", "bad_request");
}

// Checks no rights and raises no revision; callers do both.
void Service::set_rank(std::uint64_t account, ClanRank rank) {
    db_.prepare("UPDATE clan_members SET rank = ? WHERE account = ?")
        .bind(static_cast<int>(rank))
        .bind_uint(account)
        .run();
}

// Opening a clan lets everyone in who was waiting, as long as there is room.
void Service::admit_applicants(std::uint64_t clan) {
    Statement waiting = db_.prepare("SELECT account FROM clan_applicants WHERE clan = ? ORDER BY time");
    waiting.bind_uint(clan);
    std::vector<std::uint64_t> ids;
    // Gathered first, because add_member() deletes from the very table that this query reads.
    while (waiting.step())
        ids.push_back(waiting.uinteger(0));
    for (const std::uint64_t id : ids) {
        // Counted anew for each one, as every soldier let in takes a place. With 58 members and
        // five waiting, the first two get in and the other three remain applicants.
        if (clan_members(clan).size() >= clan_max_members) break;
        add_member(clan, id, ClanRank::recruit);
        if (std::optional<Account> joined = load(id)) {
            clan_log(clan, joined->doc.get("code_name").as_string() + " joined.");
            joined->changed = true;
            // These soldiers are not the caller, so their accounts are loaded and saved here.
            save(*joined);
        }
    }
}

// A clan that ends frees its name.
void Service::end_clan(std::uint64_t clan) {
    // Empties the tables that refer to the clan before its own row goes. Afterwards clan_members()
    // finds nobody, so members who should hear of the end must be told before this is called.
    for (const char* table : {"clan_members", "clan_applicants", "clan_invites", "clan_log", "clan_records"}) {
        db_.prepare(std::string("DELETE FROM ") + table + " WHERE clan = ?").bind_uint(clan).run();
    }
    db_.prepare("DELETE FROM clans WHERE id = ?").bind_uint(clan).run();
}

}  // namespace brn::localplas
