// Pay outside the match: the week of signing in, the day's steps of play, the day's quests, boxes and events, by the
// configuration that staff edit. Each soldier's day is kept in his account under "daily".
#include <algorithm>

#include "Common/Rules/Account/Operations.h"
#include "Common/Rules/Parts.h"
#include "Common/Rules/Ranks.h"
#include "Common/Rules/Rewards/Boxes.h"
#include "Common/Rules/Rewards/RewardsState.h"
#include "Common/Rules/Shop/ItemNames.h"
#include "Common/Rules/Weapons.h"
#include "Engine/Core/Hash.h"
#include "Engine/Core/JsonObject.h"
#include "Engine/Core/Text.h"
#include "Tools/LocalPlas/Service/Accounts.h"
#include "Tools/LocalPlas/Service/Goods.h"
#include "Tools/LocalPlas/Service/Service.h"
#include "Tools/LocalPlas/Service/Tunables.h"

namespace brn::localplas {
namespace {

constexpr std::uint64_t hour_seconds = 3600;
// What a box gives when nothing in its table fits the player; shown after "You got ".
constexpr const char* empty_box = "nothing: the box was empty";

// Number of the day that `now` falls in, where a day turns `day_starts` hours after midnight. With
// day_starts 6, a time 30 hours after the epoch is day 1 (24 hours after the shift), and one 29
// hours after it is still day 0. The subtraction is capped at `now`, so a time before the first
// turn gives day 0 and does not wrap.
std::uint64_t day_of(const RewardsConfig& config, std::uint64_t now) {
    return (now - std::min<std::uint64_t>(now, config.day_starts * hour_seconds)) / day_seconds;
}

// The same day draws the same quests for the same soldier.
std::vector<Quest> quests_of_day(const RewardsConfig& config, std::uint64_t day, std::uint64_t account) {
    std::vector<Quest> pool = config.quests;
    std::vector<Quest> chosen;
    // Only the day and the account feed the seed, so neither the clock nor random_roll() changes
    // the draw. `*` binds before `^`: the two products are mixed, not the plain numbers.
    std::uint64_t seed = day * 0x9E3779B97F4A7C15ull ^ account * 0xC2B2AE3D27D4EB4Full;
    // Draws without replacement: each pick leaves the pool, so no entry is drawn twice, and a pool
    // smaller than quests_a_day simply gives fewer quests.
    while (chosen.size() < config.quests_a_day && !pool.empty()) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        std::uint64_t total = 0;
        for (const Quest& quest : pool)
            total += std::max<std::uint16_t>(quest.weight, 1);
        // NOLINTNEXTLINE(clang-analyzer-core.DivideZero): the pool is not empty and every quest weighs at least 1
        std::uint64_t point = (seed >> 33) % total;
        // Walks the weights until the point falls inside one. With weights 3, 0 and 2 the total is
        // 6, as 0 counts as 1; point 3 passes the first quest, becomes 0 and lands on the second.
        // The point is below the total, so the walk stops before end() and the erase below is
        // valid. The total and this loop must count weights alike.
        auto pick = pool.begin();
        for (; pick != pool.end(); ++pick) {
            const std::uint64_t weight = std::max<std::uint16_t>(pick->weight, 1);
            if (point < weight) break;
            point -= weight;
        }
        chosen.push_back(*pick);
        pool.erase(pick);
    }
    return chosen;
}

// The match report's "class_kills" is a list indexed by the numeric value of WeaponClass, so
// renumbering that enum would credit kills to other quests.
std::uint64_t class_kills(const eng::json::Value& player, std::initializer_list<WeaponClass> classes) {
    std::uint64_t kills = 0;
    for (const WeaponClass weapon_class : classes) {
        kills += player.get("class_kills").at(static_cast<std::size_t>(weapon_class)).as_uint64();
    }
    return kills;
}

// How far one match moves a quest of the given kind. Kills of bots count as kills, a win or a
// match counts 1, and minutes and SP come from the caller, not from the player's report.
std::uint64_t quest_step(QuestKind goal, const eng::json::Value& player, std::uint64_t minutes, std::uint64_t sp) {
    switch (goal) {
        case QuestKind::kills: return player.get("kills").as_uint64() + player.get("bot_kills").as_uint64();
        case QuestKind::head_shots: return player.get("headshots").as_uint64();
        case QuestKind::wins: return player.get("won").as_bool() ? 1 : 0;
        case QuestKind::matches: return 1;
        case QuestKind::minutes_played: return minutes;
        case QuestKind::sp_earned: return sp;
        case QuestKind::multi_kills: return player.get("multi_kills").as_uint64();
        case QuestKind::knife_kills: return class_kills(player, {WeaponClass::melee});
        case QuestKind::grenade_kills: return class_kills(player, {WeaponClass::throwing});
        case QuestKind::pistol_kills: return class_kills(player, {WeaponClass::pistol});
        case QuestKind::rifle_kills: return class_kills(player, {WeaponClass::rifle});
        case QuestKind::smg_kills: return class_kills(player, {WeaponClass::smg});
        case QuestKind::sniper_kills: return class_kills(player, {WeaponClass::sniper});
        case QuestKind::shotgun_kills: return class_kills(player, {WeaponClass::shotgun});
        case QuestKind::machine_gun_kills: return class_kills(player, {WeaponClass::machine_gun});
    }
    return 0;
}

// Maps a roll in thousandths onto lo..hi with both ends included. For 10 to 20 a roll of 0 gives
// 10, 500 gives 10 + 500 * 11 / 1000 = 15, and 999 gives 20. The arithmetic is in 64 bits because
// the product can exceed 32. A range that is empty or reversed gives lo.
std::uint32_t amount_between(std::uint32_t lo, std::uint32_t hi) {
    if (hi <= lo) return lo;
    return lo + static_cast<std::uint32_t>(static_cast<std::uint64_t>(random_roll()) * (hi - lo + 1ull) / 1000);
}

// `words` holds alternatives parted by '|', and one of them found anywhere in the name is enough,
// whatever the case. Empty `words` match every name, so a prize without a filter draws from all
// candidates.
bool name_matches(std::string_view name, std::string_view words) {
    if (words.empty()) return true;
    for (const std::string_view word : eng::split_trimmed(words, '|', true)) {
        if (eng::lower_ascii(name).find(eng::lower_ascii(word)) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

// Today's record of the soldier, begun again when the day has turned.
eng::json::Value& Service::daily(Account& account, const RewardsConfig& config, std::uint64_t now) {
    // The reference returned points into account.doc, so what callers write through it becomes
    // part of the account, and a new record marks the account as changed.
    eng::json::Value& day = account.doc["daily"];
    const std::uint64_t today = day_of(config, now);
    // Any other day number starts a new record, an earlier one too, so a change of day_starts can
    // also reset the day.
    if (!day.is_object() || day.get("day").as_uint64() != today) {
        // The rank at the first call of the day is the base that levels_left() and
        // xp_within_limit() measure from, so the record has to exist before the day's XP is added.
        const int rank = rank_for_xp(static_cast<std::uint32_t>(account.doc.get("xp").as_uint64()));
        day = eng::json::object({{"day", today},
                                 {"minutes", 0},
                                 {"play_claimed", 0},
                                 {"signed", false},
                                 {"all_claimed", false},
                                 {"rank_start", rank}});
        eng::json::Value& quests = day["quests"].make_array();
        for (const Quest& quest : quests_of_day(config, today, account.id)) {
            // The whole definition is stored with the quest, not a reference to the configuration.
            // When staff edit the quests during the day, those already drawn keep their target and
            // pay until the day turns.
            quests.push_back(eng::json::object({{"def", quest.to_json()}, {"progress", 0}, {"claimed", false}}));
        }
        account.changed = true;
    }
    return day;
}

// How many ranks the soldier's matches may still raise him today.
int Service::levels_left(const Account& account) {
    const RewardsConfig config = rewards_config();
    const eng::json::Value& day = account.doc.get("daily");
    const int rank = rank_for_xp(static_cast<std::uint32_t>(account.doc.get("xp").as_uint64()));
    // The account is const here, so daily() cannot be called. Without a record for today the
    // present rank serves as the start, which is what daily() would write.
    const bool today = day.is_object() && day.get("day").as_uint64() == day_of(config, now());
    const int start = today ? static_cast<int>(day.get("rank_start").as_int64(rank)) : rank;
    // With a limit of 3, a start at rank 10 and rank 12 now, 1 is left. The rank can be past the
    // limit, since claim_reward() and open_box() add XP without asking xp_within_limit(); the
    // result then stays at 0.
    return std::max(0, daily_rank_limit - (rank - start));
}

// The XP that today's limit lets through, up to the first XP of the rank where it stops.
std::uint64_t Service::xp_within_limit(Account& account, std::uint64_t xp) {
    const RewardsConfig config = rewards_config();
    const eng::json::Value& day = daily(account, config, now());
    const int limit = static_cast<int>(day.get("rank_start").as_int64()) + daily_rank_limit;
    // Past the highest rank there is no rank to stop at, so all the XP passes.
    if (limit > highest_rank) return xp;
    const std::uint64_t held = account.doc.get("xp").as_uint64();
    const std::uint64_t ceiling = rank_min_xp(limit);
    // With a ceiling of 5000 and 4800 held, 500 XP is cut to 200. An account already at or over
    // the ceiling gets 0, and the test comes first so that the unsigned subtraction cannot wrap.
    return held >= ceiling ? 0 : std::min(xp, ceiling - held);
}

// A finished match counts toward today's minutes and quests, with the counts of it that are paid.
bool Service::count_for_rewards(Account& account, const eng::json::Value& player, std::uint64_t minutes,
                                std::uint64_t sp) {
    const RewardsConfig config = rewards_config();
    eng::json::Value& day = daily(account, config, now());
    // Every match counted pays at least a minute, so a day without minutes has had none.
    const bool first_today = day.get("minutes").as_uint64() == 0;
    // Capped at 16 bits, because rewards() sends the minutes as a std::uint16_t. `first_today`
    // must be read before this line, or every match would look like a later one.
    day["minutes"] = std::min<std::uint64_t>(day.get("minutes").as_uint64() + minutes, 0xFFFF);
    for (eng::json::Value& quest : day["quests"].items) {
        const Quest def = Quest::from_json(quest.get("def"));
        const std::uint64_t progress = quest.get("progress").as_uint64() + quest_step(def.goal, player, minutes, sp);
        // Progress stops at the target, so a finished quest reads exactly target of target, and
        // claim_reward() tests for that.
        quest["progress"] = std::min<std::uint64_t>(progress, def.target);
    }
    return first_today;
}

// The events that run now add their bonuses; the result is in percent.
std::pair<std::uint16_t, std::uint16_t> Service::event_bonus(std::uint64_t now_time) {
    // 100 is plain pay, and an event below it lowers nothing. Events that overlap are not summed:
    // 150 and 200 percent together pay 200.
    std::uint32_t sp = 100;
    std::uint32_t xp = 100;
    for (const EventDef& event : rewards_config().events) {
        if (!event.enabled || !event.occurrence_at(now_time)) continue;
        sp = std::max<std::uint32_t>(sp, event.sp_pct);
        xp = std::max<std::uint32_t>(xp, event.xp_pct);
    }
    return {static_cast<std::uint16_t>(sp), static_cast<std::uint16_t>(xp)};
}

// Each running event with a box gets its own draw, in the list's order; the first box that drops is the match's.
std::optional<std::uint8_t> Service::event_drop(std::uint64_t now_time, const PaidShare& share) {
    // A match with no paid share draws nothing, so no roll is spent on it.
    if (!share.any()) return std::nullopt;
    for (const EventDef& event : rewards_config().events) {
        // A drop_box outside the box list means that the event has no box. These tests come before
        // the roll, so only an event that can drop something uses one up.
        if (!event.enabled || event.drop_box >= box_count || event.drop_permille == 0) continue;
        if (!event.occurrence_at(now_time)) continue;
        if (share.won_draw(static_cast<std::uint64_t>(random_roll()), event.drop_permille)) return event.drop_box;
    }
    return std::nullopt;
}

// Builds the rewards window from the configuration and the day's record. Going through daily()
// first means that a soldier who looks before his first match of the day already sees the new
// quests and cleared claims.
Answer Service::rewards(Call& call) {
    Account& account = me(call);
    const RewardsConfig config = rewards_config();
    const eng::json::Value& day = daily(account, config, call.now);
    proto::Rewards rewards;
    rewards.now = call.now;
    // The inverse of day_of(). With day_starts 6, hour 30 is day 1, which ends at hour 48 + 6 =
    // 54. Both must shift by the same hours, or the countdown would miss the real turn.
    rewards.day_ends = (day_of(config, call.now) + 1) * day_seconds + config.day_starts * hour_seconds;
    rewards.minutes = static_cast<std::uint16_t>(day.get("minutes").as_uint64());
    rewards.play = config.play;
    // A bit mask with one bit for each step of play, as claim_play sets it in claim_reward(): 5
    // means that steps 0 and 2 have been collected.
    rewards.play_claimed = static_cast<std::uint8_t>(day.get("play_claimed").as_uint64());
    rewards.week = config.week;
    rewards.week_at = static_cast<std::uint8_t>(account.doc.get("week_at").as_uint64() % sign_in_days);
    rewards.signed_today = day.get("signed").as_bool();
    for (const eng::json::Value& quest : day.get("quests").items) {
        rewards.quests.push_back({Quest::from_json(quest.get("def")),
                                  static_cast<std::uint32_t>(quest.get("progress").as_uint64()),
                                  quest.get("claimed").as_bool(), 0});
    }
    rewards.all_quests_sp = config.all_quests_sp;
    rewards.all_quests_box = config.all_quests_box;
    rewards.all_claimed = day.get("all_claimed").as_bool();
    for (std::size_t box = 0; box < box_count; ++box) {
        rewards.boxes[box] = static_cast<std::uint16_t>(account.doc.get("record").get("boxes").at(box).as_uint64());
    }
    for (const EventDef& event : config.events) {
        if (!event.enabled) continue;
        proto::RunningEvent shown{
            event.id,     event.name,     event.banner,        event.theme,     0, 0, false, event.sp_pct,
            event.xp_pct, event.drop_box, event.drop_permille, event.sign_in_sp};
        // A running event shows the bounds of its present occurrence, and one still to come shows
        // its next. An enabled event with neither is over and is left out.
        if (const std::optional<Occurrence> running = event.occurrence_at(call.now)) {
            shown.from = running->start;
            shown.to = running->end;
            shown.running = true;
        } else if (const std::uint64_t next = event.next_start(call.now)) {
            shown.from = next;
            // The length comes from the event's first occurrence. If that ran from 100 to 160 and
            // the next starts at 1000, it ends at 1060.
            shown.to = next + (event.end - event.start);
        } else {
            continue;
        }
        rewards.events.push_back(std::move(shown));
    }
    rewards.tables = config.boxes;
    return with_body(rewards.to_json());
}

// Adds one box to the soldier's count without saving; the caller saves. A number outside the box
// list means "no box" and is passed over, so callers may hand on a configured value unchecked. The
// count stops at 65535, as rewards() sends it in 16 bits.
void Service::give_box(Account& account, std::uint8_t box) {
    if (box >= box_count) return;
    eng::json::Value& boxes = account.doc["record"]["boxes"];
    boxes.items[box] = std::min<std::uint64_t>(boxes.at(box).as_uint64() + 1, 0xFFFF);
    account.changed = true;
}

// The three lambdas mark what they collect in the day's record and add its worth to `sp`, `xp` and
// `boxes`; the account is paid from these totals once, further down. The marks and the pay are
// then written by the same save(). `index` names a quest or a step of play and is not used by the
// kinds sign_in and all.
Answer Service::claim_reward(Call& call) {
    Account& account = me(call);
    const RewardsConfig config = rewards_config();
    eng::json::Value& day = daily(account, config, call.now);
    const std::optional<proto::ClaimKind> kind = parse_claim_kind(call.body.get("kind").as_string());
    const std::uint64_t index = call.body.get("index").as_uint64();
    std::uint64_t sp = 0;
    std::uint64_t xp = 0;
    std::vector<std::uint8_t> boxes;
    const auto claim_quests = [&](bool only_one) {
        for (std::size_t at = 0; at < day["quests"].items.size(); ++at) {
            eng::json::Value& quest = day["quests"].items[at];
            const Quest def = Quest::from_json(quest.get("def"));
            // With `only_one` set, everything but `index` is skipped, so an index past the end
            // collects nothing. Quests already claimed or unfinished are skipped in both modes.
            if ((only_one && at != index) || quest.get("claimed").as_bool() ||
                quest.get("progress").as_uint64() < def.target) {
                continue;
            }
            quest["claimed"] = true;
            sp += def.sp;
            xp += def.xp;
        }
    };
    const auto claim_play = [&](bool only_one) {
        std::uint64_t claimed = day.get("play_claimed").as_uint64();
        for (std::size_t step = 0; step < config.play.size(); ++step) {
            // The shift binds before `&`, so this tests the bit of this step alone. With `claimed`
            // at 5, step 1 is still free, and collecting it makes 7.
            if ((only_one && step != index) || (claimed >> step & 1) != 0 ||
                day.get("minutes").as_uint64() < config.play[step].minutes) {
                continue;
            }
            claimed |= 1ull << step;
            sp += config.play[step].sp;
            boxes.push_back(config.play[step].box);
        }
        day["play_claimed"] = claimed;
    };
    const auto claim_sign_in = [&] {
        if (day.get("signed").as_bool() || config.week.empty()) return;
        // The modulo keeps the place valid when staff shorten the week: place 6 in a week of 5
        // days becomes 1. The empty week was turned away above, so the divisor is not 0.
        const std::uint64_t at = account.doc.get("week_at").as_uint64() % config.week.size();
        day["signed"] = true;
        sp += config.week[at].sp;
        // Events that run together do not add up: the largest bonus pays, as the rewards window shows it.
        std::uint32_t event_bonus = 0;
        for (const EventDef& event : config.events) {
            if (event.enabled && event.occurrence_at(call.now)) event_bonus = std::max(event_bonus, event.sign_in_sp);
        }
        sp += event_bonus;
        boxes.push_back(config.week[at].box);
        // The place moves on only when the soldier signs in, so a missed day delays the week and
        // does not skip a reward. After the last day it returns to the first.
        account.doc["week_at"] = (at + 1) % config.week.size();
    };
    if (!kind) return refuse(400, "There is no such reward.", "bad_request");
    switch (*kind) {
        case proto::ClaimKind::sign_in: claim_sign_in(); break;
        case proto::ClaimKind::play: claim_play(true); break;
        case proto::ClaimKind::quest:
            claim_quests(true);
            if (!day.get("all_claimed").as_bool() && std::ranges::all_of(day.get("quests").items, [](const auto& q) {
                    return q.get("claimed").as_bool();
                })) {
                // The flag is part of the day's record, so it clears when daily() begins the next
                // one.
                day["all_claimed"] = true;
                sp += config.all_quests_sp;
                boxes.push_back(config.all_quests_box);
            }
            break;
        case proto::ClaimKind::all:
            claim_sign_in();
            claim_play(false);
            claim_quests(false);
            break;
    }
    // Entries outside the box list are "no box" and do not count as something collected; a list
    // holding only those is treated as empty.
    if (sp == 0 && xp == 0 && std::ranges::count_if(boxes, [](std::uint8_t b) { return b < box_count; }) == 0) {
        return with_body(eng::json::object({{"ok", false}, {"text", "There is nothing to collect yet."}}));
    }
    // SP and XP are held to 32 bits. daily() and levels_left() cast the XP to std::uint32_t, so a
    // larger value would wrap there to a low rank.
    account.doc["sp"] = std::min<std::uint64_t>(account.doc.get("sp").as_uint64() + sp, 0xFFFFFFFFull);
    account.doc["xp"] = std::min<std::uint64_t>(account.doc.get("xp").as_uint64() + xp, 0xFFFFFFFFull);
    for (const std::uint8_t box : boxes)
        give_box(account, box);
    account.changed = true;
    save(account);
    // 500 SP and 200 XP read "Collected 500 SP and 200 XP."; boxes alone read "Collected."
    std::string text = "Collected";
    if (sp) text += " " + eng::group_digits(sp) + " SP";
    if (xp) text += std::string(sp ? " and " : " ") + eng::group_digits(xp) + " XP";
    text += ".";
    return with_body(eng::json::object({{"ok", true}, {"text", text}, {"me", me_json(account)}}));
}

// Takes one box from the soldier, draws a prize by weight and hands it over by kind. Each refusal
// comes before the box is taken, so a refused request costs nothing; after that the box is spent,
// even when no item fits.
Answer Service::open_box(Call& call) {
    Account& account = me(call);
    // A missing number becomes the largest value and fails the range test, where a default of 0
    // would open the first kind of box.
    const std::uint64_t box = call.body.get("box").as_uint64(~0ull);
    eng::json::Value& record = account.doc["record"];
    if (box >= box_count || record.get("boxes").at(box).as_uint64() == 0) {
        return refuse(403, "You hold no such box.", "not_owned");
    }
    const RewardsConfig config = rewards_config();
    const auto table = std::ranges::find(config.boxes, static_cast<std::uint8_t>(box), &RewardTable::box);
    if (table == config.boxes.end() || table->prizes.empty()) return refuse(409, "That box holds nothing.", "empty");
    // The count was found to be above 0, so this cannot wrap. The lower count and the prize reach
    // the account in the one save() at the end.
    record["boxes"].items[box] = record.get("boxes").at(box).as_uint64() - 1;

    std::uint64_t total = 0;
    for (const Reward& prize : table->prizes)
        total += std::max<std::uint16_t>(prize.weight, 1);
    // A shop_roll() of 0 or more takes the place of the random roll. The roll is in thousandths of
    // the total: with weights 1 and 3, a roll of 500 gives 500 * 4 / 1000 = 2, which passes the
    // first prize and wins the second.
    std::uint64_t point = static_cast<std::uint64_t>(shop_roll() >= 0 ? shop_roll() : random_roll()) * total / 1000;
    // The last prize stands if the roll reaches 1000 or more and the loop runs off the end.
    const Reward* won = &table->prizes.back();
    for (const Reward& prize : table->prizes) {
        const std::uint64_t weight = std::max<std::uint16_t>(prize.weight, 1);
        if (point < weight) {
            won = &prize;
            break;
        }
        point -= weight;
    }
    std::uint32_t amount = amount_between(won->lo, won->hi);
    eng::json::Value item = 0;
    std::string text;
    switch (won->kind) {
        case RewardKind::sp:
            account.doc["sp"] = std::min<std::uint64_t>(account.doc.get("sp").as_uint64() + amount, 0xFFFFFFFFull);
            text = eng::group_digits(amount) + " SP";
            break;
        case RewardKind::xp:
            account.doc["xp"] = std::min<std::uint64_t>(account.doc.get("xp").as_uint64() + amount, 0xFFFFFFFFull);
            text = eng::group_digits(amount) + " XP";
            break;
        case RewardKind::boost:
        case RewardKind::part: {
            std::vector<std::uint16_t> fits;
            const auto force = static_cast<std::uint8_t>(record.get("force").as_uint64());
            for (const PartDef& part : base_parts()) {
                const bool boost = part.is_boost();
                const bool worn = part.kind == PartKind::worn && part.force == force;
                // Both kinds share this case and differ only in the filter: a boost fits any
                // soldier, while a worn part must be of his own force. The prize's `match` then
                // narrows either by name.
                if ((won->kind == RewardKind::boost ? boost : worn) && name_matches(part.name, won->match)) {
                    fits.push_back(part.id);
                }
            }
            if (fits.empty()) {
                text = empty_box;
                amount = 0;
                break;
            }
            const std::uint16_t part = fits[static_cast<std::size_t>(random_roll()) % fits.size()];
            grant(record, ShopKind::item, part, static_cast<std::uint16_t>(std::max<std::uint32_t>(amount, 1)),
                  call.now);
            item = part;
            const auto days = static_cast<std::uint16_t>(amount);
            text = item_display_name(ShopKind::item, part) + " (" +
                   eng::lower_ascii(rental_text(ShopKind::item, part, days)) + ")";
            break;
        }
        // For a gun, `lo` and `hi` are not a range: `lo` is the highest price that may be won,
        // with 0 for no limit, and `hi` is the SP paid when no gun fits. With 5000 and 300, a
        // soldier who holds every gun up to 5000 for good gets 300 SP. A gun held only for a time
        // can still be won.
        case RewardKind::weapon: {
            std::vector<std::uint16_t> fits;
            for (const WeaponDef& weapon : base_weapons()) {
                if (weapon.for_sale && !weapon.special && weapon.price > 0 &&
                    (won->lo == 0 || weapon.price <= won->lo) &&
                    !holding(record, ShopKind::weapon, weapon.id, call.now).for_good) {
                    fits.push_back(weapon.id);
                }
            }
            if (fits.empty()) {
                account.doc["sp"] = std::min<std::uint64_t>(account.doc.get("sp").as_uint64() + won->hi, 0xFFFFFFFFull);
                amount = won->hi;
                text = eng::group_digits(won->hi) + " SP, as you own every gun already";
                break;
            }
            const std::uint16_t weapon = fits[static_cast<std::size_t>(random_roll()) % fits.size()];
            grant(record, ShopKind::weapon, weapon, 0, call.now);
            item = weapon_def(weapon)->code;
            // Replaces the amount rolled above, which has no meaning for a gun.
            amount = 1;
            text = item_display_name(ShopKind::weapon, weapon) + ", yours for good";
            break;
        }
        case RewardKind::box: {
            // Here `match` is the name of another box. A name that is not known gives a negative
            // index, and then nothing is added and the text says that the box was empty.
            const int found = box_index(won->match);
            for (std::uint32_t count = 0; found >= 0 && count < amount; ++count) {
                give_box(account, static_cast<std::uint8_t>(found));
            }
            item = found >= 0 ? found : 0;
            text = found >= 0 ? eng::stringf("%s x%u", box_info(static_cast<std::uint8_t>(found)).name, amount)
                              : empty_box;
            break;
        }
    }
    account.changed = true;
    save(account);
    return with_body(eng::json::object({{"ok", true},
                                        {"kind", static_cast<int>(won->kind)},
                                        {"amount", amount},
                                        {"item", item},
                                        {"text", text},
                                        {"me", me_json(account)}}));
}

}  // namespace brn::localplas
