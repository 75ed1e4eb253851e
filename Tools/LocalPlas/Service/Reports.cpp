// A finished match's report: each soldier's counters, pay, wear and used-up items, paid once per match.
#include <algorithm>
#include <set>

#include "Common/Rules/Modes.h"
#include "Common/Rules/Ranks.h"
#include "Common/Rules/Rewards/Boxes.h"
#include "Common/Rules/RoomSettings.h"
#include "Common/Rules/Shop/ShopConfig.h"
#include "Common/Rules/Weapons.h"
#include "Engine/Core/JsonObject.h"
#include "Engine/Core/Log.h"
#include "Tools/LocalPlas/Service/Fields.h"
#include "Tools/LocalPlas/Service/Service.h"
#include "Tools/LocalPlas/Service/Tunables.h"

namespace brn::localplas {
namespace {

constexpr std::uint64_t full_condition = 100;
constexpr std::uint64_t no_box = 255;
constexpr std::uint64_t most_seconds = 1ull << 40;
constexpr std::size_t max_reported_players = 256;
constexpr std::size_t max_worn_weapons = 64;
constexpr std::size_t horror_kinds = 7;
constexpr std::size_t weapon_classes = 8;
constexpr std::size_t max_map_text = 64;
constexpr std::size_t sha256_hex = 64;
constexpr int match_number_bits = 20;  // below them a match id holds the server's match number, above them its start
constexpr std::uint64_t fastest_shots_a_second = 20;
constexpr std::uint64_t most_special_sp = 60000;  // what a match pays a soldier for special tasks at most
// Special tasks are feats of a round, each paid once a round (the first kill, three kills, two by the sidearm, a knife
// kill, the whole enemy side, a win within the minute: 290 SP) with five seconds between rounds, and the love shot, 30
// SP to each of the two, of which a soldier has at most one as each for every death, that keeps him down for three
// seconds. So a match earns under 80 SP a second, besides what may come at once: one round's feats before any pause,
// the love shots of the first death, and the feats of a whole match (twenty kills, seven all). The bound leaves room.
constexpr std::uint64_t special_sp_a_second = 100;
constexpr std::uint64_t special_sp_at_once = 600;

constexpr FieldRule report_rules[] = {
    {"match_id", FieldKind::whole, most_id},
    {"ended", FieldKind::whole, most_seconds},
    {"mode", FieldKind::whole, game_mode_count - 1},
    {"map", FieldKind::text, max_map_text},
    {"minutes", FieldKind::whole, most_u32},
    {"seconds", FieldKind::whole, most_seconds},
    {"rounds", FieldKind::whole, most_u16},
    {"teams", FieldKind::flag, 0},
    {"winner", FieldKind::whole, most_id},
    {"bots", FieldKind::whole, most_u16},
    {"recording", FieldKind::text, sha256_hex},
    {"clan_battle", FieldKind::record, 8},
    {"players", FieldKind::list, max_reported_players},
};
constexpr FieldRule clan_battle_rules[] = {
    {"red", FieldKind::whole, most_id},        {"blue", FieldKind::whole, most_id},
    {"red_score", FieldKind::whole, most_u32}, {"blue_score", FieldKind::whole, most_u32},
    {"bots", FieldKind::whole, most_u16},
};
constexpr FieldRule player_rules[] = {
    {"account", FieldKind::whole, most_id},
    {"team", FieldKind::whole, 3},
    {"won", FieldKind::flag, 0},
    {"forfeit", FieldKind::flag, 0},
    {"kills", FieldKind::whole, most_u32},
    {"bot_kills", FieldKind::whole, most_u32},
    {"deaths", FieldKind::whole, most_u32},
    {"bot_deaths", FieldKind::whole, most_u32},
    {"headshots", FieldKind::whole, most_u32},
    {"score", FieldKind::whole, most_u32},
    {"rounds", FieldKind::whole, most_u16},
    {"survived", FieldKind::whole, most_u16},
    {"missions", FieldKind::whole, most_u16},
    {"team_kills", FieldKind::whole, most_u32},
    {"shots", FieldKind::whole, most_u32},
    {"hits", FieldKind::whole, most_u32},
    {"special_sp", FieldKind::whole, most_special_sp},
    {"multi_kills", FieldKind::whole, most_u16},
    {"class_kills", FieldKind::list, weapon_classes},
    {"holy_bless", FieldKind::flag, 0},
    {"force", FieldKind::whole, most_u16},
    {"wear", FieldKind::record, max_worn_weapons},
    {"horror_used", FieldKind::list, horror_kinds},
};

Answer bad_report(const std::string& why) {
    return refuse(400, why, "bad_request");
}

bool all_whole(const eng::json::Value& value, std::uint64_t most) {
    for (const eng::json::Value& item : value.items) {
        if (!is_whole(item, most)) return false;
    }
    for (const eng::json::Member& member : value.members) {
        if (!is_whole(member.value, most)) return false;
    }
    return true;
}

// What a server cannot have seen in a match of that many seconds, whatever it says.
std::optional<Answer> refuse_player(const eng::json::Value& player, std::uint64_t seconds) {
    if (!player.is_object()) return bad_report("Each player of a match report must be an object.");
    if (std::string why = misfit(player, player_rules); !why.empty()) return bad_report(why);
    if (!all_whole(player.get("class_kills"), most_u16) || !all_whole(player.get("horror_used"), most_u16) ||
        !all_whole(player.get("wear"), most_u32)) {
        return bad_report("A player's kills by class, horror items and wear must be whole numbers.");
    }
    // Nobody downs more than the other soldiers of a full room in one second.
    const std::uint64_t most_kills = seconds * max_room_players;
    const std::uint64_t kills = player.get("kills").as_uint64() + player.get("bot_kills").as_uint64();
    const std::uint64_t deaths = player.get("deaths").as_uint64() + player.get("bot_deaths").as_uint64();
    if (kills > most_kills || deaths > most_kills || player.get("headshots").as_uint64() > kills ||
        player.get("shots").as_uint64() > seconds * fastest_shots_a_second ||
        player.get("hits").as_uint64() > player.get("shots").as_uint64() + kills ||
        player.get("special_sp").as_uint64() > special_sp_at_once + seconds * special_sp_a_second) {
        return bad_report("That match report counts more than a match of its length can hold.");
    }
    // Each kill is of one weapon class, and a multi-kill is a kill that came soon after another.
    std::uint64_t class_kills = 0;
    for (const eng::json::Value& count : player.get("class_kills").items)
        class_kills += count.as_uint64();
    if (class_kills > kills || player.get("multi_kills").as_uint64() > kills) {
        return bad_report("That match report counts more kills of a kind than kills.");
    }
    return std::nullopt;
}

void add_to(eng::json::Value& object, const char* key, std::uint64_t amount) {
    object[key] = object.get(key).as_uint64() + amount;
}

std::uint32_t capped_add(std::uint64_t a, std::uint64_t b) {
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(a + b, 0xFFFFFFFFull));
}

// Wear comes off each weapon's condition; a weapon at 0 stays owned but broken until it is mended.
eng::json::Value apply_wear(eng::json::Value& record, const eng::json::Value& wear) {
    eng::json::Value worn;
    worn.make_array();
    eng::json::Value& weapons = record["weapons"];
    for (const eng::json::Member& member : wear.members) {
        const WeaponDef* def = weapon_by_code(member.key);
        const std::uint64_t amount = member.value.as_uint64() * wear_hundredths_a_unit / 100;
        if (!def || amount == 0 || !weapons.has(def->code) || def->special) continue;
        eng::json::Value& term = weapons[def->code];
        const std::uint64_t before = term.get("dur").as_uint64(full_condition);
        const std::uint64_t after = before > amount ? before - amount : 0;
        term["dur"] = after;
        worn.push_back(eng::json::object({{"name", def->display_name}, {"left", after}}));
    }
    return worn;
}

void use_horror_items(eng::json::Value& record, const eng::json::Value& used) {
    eng::json::Value& horror = record["horror"];
    for (std::size_t row = 0; row < std::min(used.size(), horror.size()); ++row) {
        const std::uint64_t held = horror.at(row).as_uint64();
        horror.items[row] = held - std::min(held, used.at(row).as_uint64());
    }
}

// What a player's counts of a match are worth to him: each in his share of the match still unpaid, so that the same
// hours reported again under another number count for nothing, and a match he joined late for the part he played.
constexpr const char* shared_counts[] = {"kills",      "bot_kills",  "deaths",     "bot_deaths", "headshots",
                                         "team_kills", "missions",   "rounds",     "survived",   "shots",
                                         "hits",       "special_sp", "multi_kills"};

eng::json::Value counted_share(const eng::json::Value& player, const PaidShare& share) {
    eng::json::Value counted = player;
    for (const char* key : shared_counts) {
        if (player.has(key)) counted[key] = share.of(player.get(key).as_uint64());
    }
    if (counted.has("class_kills")) {
        for (eng::json::Value& kills : counted["class_kills"].items)
            kills = share.of(kills.as_uint64());
    }
    return counted;
}

// Kept only for a match of which some time was unpaid, and then once, however small the share. Attendance counts
// days: the first such match of a day adds one.
void count_match(eng::json::Value& stats, const eng::json::Value& player, bool first_today) {
    add_to(stats, "kills", player.get("kills").as_uint64() + player.get("bot_kills").as_uint64());
    add_to(stats, "deaths", player.get("deaths").as_uint64() + player.get("bot_deaths").as_uint64());
    add_to(stats, player.get("won").as_bool() ? "wins" : "losses", 1);
    add_to(stats, "headshots", player.get("headshots").as_uint64());
    add_to(stats, "matches", 1);
    add_to(stats, "team_kills", player.get("team_kills").as_uint64());
    add_to(stats, "missions", player.get("missions").as_uint64());
    if (first_today) add_to(stats, "attended", 1);
    add_to(stats, "rounds", player.get("rounds").as_uint64());
    add_to(stats, "survived", player.get("survived").as_uint64());
    add_to(stats, "shots", player.get("shots").as_uint64());
    add_to(stats, "hits", player.get("hits").as_uint64());
}

}  // namespace

// How long the match can have lasted, in whole seconds, from what the service knows of it: it began at the time in its
// id, it ended when its report says and not after the service's own clock, and it lasts no longer than its mode lets
// a room's clock run. The match's own clock is the server's steady one, which may drift from the wall clock that
// dates the match, so the length has the slack of a signed request. Nothing when the times do not agree.
std::optional<std::uint64_t> match_length(const eng::json::Value& report, std::uint64_t now) {
    const std::uint64_t started = report.get("match_id").as_uint64() >> match_number_bits;
    const std::uint64_t ended = report.get("ended").as_uint64();
    if (!report.has("ended") || ended + request_slack_seconds < started || ended > now + request_slack_seconds) {
        return std::nullopt;
    }
    const ModeInfo& mode = mode_info(static_cast<GameMode>(report.get("mode").as_uint64()));
    const std::uint64_t clocks = mode.rounds ? std::max<std::uint64_t>(1, mode.goal_max) : 1;
    const std::uint64_t dated = ended > started ? ended - started : 0;
    return std::min<std::uint64_t>(dated + request_slack_seconds, clocks * max_room_minutes * 60ull);
}

// A soldier is in one match at a time, so the wall-clock time of a match is paid to him once: of a report's minutes he
// is paid those that fall after the end of the last match time paid to him. One who joined a running match after his
// last one ended is still paid for what he played; the same hours reported again by other matches are not.
std::uint64_t Service::unpaid_minutes(std::uint64_t account, std::uint64_t started, std::uint64_t ended,
                                      std::uint64_t minutes) {
    Statement kept = db_.prepare("SELECT until FROM paid_time WHERE account = ?");
    kept.bind_uint(account);
    const std::uint64_t paid_until = kept.step() ? kept.uinteger(0) : 0;
    const std::uint64_t from = std::max(started, paid_until);
    const std::uint64_t open_seconds = ended > from ? ended - from : 0;
    const std::uint64_t paid = paid_until <= started ? minutes : std::min(minutes, (open_seconds + 30) / 60);
    // The minutes paid are his until the end of what they cover: a match shorter than its minutes (its clock's slack)
    // does not leave them to be paid again by the next report of the same moment.
    db_.prepare(
           "INSERT INTO paid_time (account, until) VALUES (?, ?) "
           "ON CONFLICT (account) DO UPDATE SET until = max(until, excluded.until)")
        .bind_uint(account)
        .bind_uint(std::max(ended, from + paid * 60))
        .run();
    return paid;
}

Answer Service::server_report(Call& call) {
    const std::uint64_t match = call.body.get("match_id").as_uint64();
    if (std::string why = misfit(call.body, report_rules); !why.empty()) return bad_report(why);
    if (match == 0 || !call.body.get("players").is_array()) return bad_report("That match report cannot be read.");
    if (!misfit(call.body.get("clan_battle"), clan_battle_rules).empty()) {
        return bad_report("That match report's clan battle cannot be read.");
    }
    if (call.server->local) return refuse(403, "Nothing played on a PC's own server counts.", "not_counted");
    const std::optional<std::uint64_t> length = match_length(call.body, call.now);
    if (!length) return bad_report("That match report's times do not agree with its match.");
    // Minutes are whole seconds rounded to the nearest minute, and at least one.
    const std::uint64_t longest_minutes = std::max<std::uint64_t>(1, (*length + 30) / 60);
    if (call.body.get("minutes").as_uint64() > longest_minutes ||
        call.body.get("seconds").as_uint64() > std::max<std::uint64_t>(1, *length)) {
        return bad_report("That match report counts more time than its match lasted.");
    }
    std::set<std::uint64_t> named;
    std::set<std::uint64_t> forfeited;
    for (const eng::json::Value& player : call.body.get("players").items) {
        if (std::optional<Answer> refusal = refuse_player(player, std::max<std::uint64_t>(1, *length))) {
            return *refusal;
        }
        // Each soldier is paid once a match. One who left and came back has a forfeit too, which pays nothing; a
        // report that has him play to the end twice is not one that a server made.
        const std::uint64_t account = player.get("account").as_uint64();
        if (account != 0 && !(player.get("forfeit").as_bool() ? forfeited : named).insert(account).second) {
            return bad_report("That match report pays one soldier twice.");
        }
    }
    // A server pays only soldiers who joined it; one stranger in the list makes the whole report suspect.
    for (const eng::json::Value& player : call.body.get("players").items) {
        const std::uint64_t account = player.get("account").as_uint64();
        if (account != 0 && !acts_for(*call.server, account)) {
            return refuse(403, "That match names a soldier who never joined this server.", "not_your_player");
        }
    }

    // The same report may come again after a lost answer: it is answered as before and not paid twice.
    Statement kept = db_.prepare("SELECT answer FROM reports WHERE server = ? AND match = ?");
    kept.bind_uint(call.server->id).bind_uint(match);
    if (kept.step()) {
        Answer again;
        eng::json::parse(kept.text(0), again.body);
        return again;
    }

    const std::uint64_t minutes = std::max<std::uint64_t>(1, call.body.get("minutes").as_uint64());
    const std::uint64_t started = match >> match_number_bits;
    const std::uint64_t ended = call.body.get("ended").as_uint64();
    // Each soldier's unpaid share is taken before anything is paid, since his clan's result counts in it too.
    named.erase(0);
    std::map<std::uint64_t, PaidShare> shares;
    for (const std::uint64_t account : named)
        shares[account] = {unpaid_minutes(account, started, ended, minutes), minutes};
    const std::map<std::uint64_t, std::uint32_t> clan_points = settle_clan_battle(call.body.get("clan_battle"), shares);
    eng::json::Value rewards;
    rewards.make_array();
    for (const eng::json::Value& player : call.body.get("players").items) {
        std::optional<Account> account = load(player.get("account").as_uint64());
        if (!account) continue;
        eng::json::Value& doc = account->doc;
        eng::json::Value reward;
        reward["account"] = account->id;
        reward["worn"] = apply_wear(doc["record"], player.get("wear"));
        use_horror_items(doc["record"], player.get("horror_used"));

        if (player.get("forfeit").as_bool()) {
            add_to(doc["stats"], "forfeits", 1);
            reward["forfeit"] = true;
        } else {
            const auto found = shares.find(account->id);
            const PaidShare share = found == shares.end() ? PaidShare{0, minutes} : found->second;
            // Time, kills and special tasks are paid in the share of the match's time that was still unpaid: all of
            // them for time nobody paid him yet, none for hours another report has paid.
            const eng::json::Value counted = counted_share(player, share);
            const std::uint64_t kills = counted.get("kills").as_uint64() + counted.get("bot_kills").as_uint64();
            const bool won = player.get("won").as_bool();
            std::uint64_t xp = share.unpaid * match_xp_a_minute + kills * match_xp_a_kill;
            std::uint64_t sp =
                share.unpaid * match_sp_a_minute + kills * match_sp_a_kill + counted.get("special_sp").as_uint64();
            if (won) {
                xp += xp * win_bonus_percent / 100;
                sp += sp * win_bonus_percent / 100;
            }
            const auto [sp_pct, xp_pct] = event_bonus(call.now);
            sp = sp * sp_pct / 100;
            xp = xp * xp_pct / 100;
            const bool first_today = share.any() && count_for_rewards(*account, counted, share.unpaid, sp);
            const std::uint64_t earned = xp;
            xp = xp_within_limit(*account, xp);
            const std::uint32_t xp_before = static_cast<std::uint32_t>(doc.get("xp").as_uint64());
            const std::uint32_t xp_after = capped_add(xp_before, xp);
            const int ranks_gained = rank_for_xp(xp_after) - rank_for_xp(xp_before);
            doc["xp"] = xp_after;
            doc["sp"] = capped_add(doc.get("sp").as_uint64(), sp);
            if (share.any()) count_match(doc["stats"], counted, first_today);
            // Each rank gained brings the duffle bag of the rank reached; it waits in the Gift tab.
            std::uint64_t bags = 0;
            for (int rank = rank_for_xp(xp_before) + 1; rank <= rank_for_xp(xp_after); ++rank) {
                give_box(*account, promotion_box(rank));
                ++bags;
            }
            reward["xp"] = xp;
            reward["sp"] = sp;
            reward["ranked_up"] = ranks_gained > 0;
            reward["bags"] = bags;
            const std::optional<std::uint8_t> dropped = event_drop(call.now, share);
            if (dropped) give_box(*account, *dropped);
            reward["dropped"] = dropped ? *dropped : no_box;
            const std::optional<Membership> clan = membership(account->id);
            const auto points = clan ? clan_points.find(clan->clan) : clan_points.end();
            reward["clan_points"] = points == clan_points.end() ? 0 : points->second;
            reward["sp_pct"] = sp_pct;
            reward["xp_pct"] = xp_pct;
            reward["won"] = won;
            reward["levels_left"] = levels_left(*account);
            reward["xp_capped"] = xp < earned;
        }
        account->changed = true;
        save(*account);
        rewards.push_back(std::move(reward));
    }

    Answer answer;
    answer.body = eng::json::object({{"rewards", std::move(rewards)}});
    db_.prepare("INSERT INTO reports (server, match, answer) VALUES (?, ?, ?)")
        .bind_uint(call.server->id)
        .bind_uint(match)
        .bind(answer.text())
        .run();
    eng::log_print(eng::LogLevel::info, "LocalPlas: server %llu reported match %llu",
                   static_cast<unsigned long long>(call.server->id), static_cast<unsigned long long>(match));
    return answer;
}

}  // namespace brn::localplas
