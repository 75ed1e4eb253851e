// What players are paid until the staff decide otherwise.
#include "Common/Rules/Rewards/RewardsConfig.h"
#include "Common/Rules/UniqueIds.h"

namespace brn {
namespace {

// The weights add up to 100, so each is also a chance in percent: 45 for SP, 35 for a part and 20
// for a boost. `part_words` limits only the part, which lasts 3 days; the boost may be any item
// for one day.
RewardTable seasonal_box(uint8_t number, const char* part_words) {
    return {number,
            {{RewardKind::sp, 45, 300, 1200}, {RewardKind::part, 35, 3, 3, part_words}, {RewardKind::boost, 20, 1, 1}}};
}

// Each prize is {kind, weight, lo, hi}.
std::vector<RewardTable> default_boxes() {
    using enum RewardKind;
    // The weights of each duffle bag add up to 100 as well, so a change to one shifts the chances
    // of the others. In the gun rows the two numbers are not a range: bag C gives a gun of at most
    // 35'000 SP, or 15'000 SP to a soldier who owns them all, and the 0 in bag D allows any gun.
    return {
        {duffle_a_box, {{sp, 60, 300, 900}, {boost, 25, 1, 1}, {part, 15, 3, 3}}},
        {duffle_b_box, {{sp, 60, 400, 1000}, {boost, 25, 1, 1}, {part, 15, 3, 3}}},
        {duffle_c_box, {{sp, 55, 2000, 6000}, {boost, 20, 5, 5}, {part, 20, 10, 10}, {weapon, 5, 35'000, 15'000}}},
        {duffle_d_box,
         {{sp, 45, 10'000, 30'000},
          {boost, 20, 30, 30},
          {part, 15, 30, 30},
          {weapon, 15, 0, 40'000},
          {sp, 5, 100'000, 100'000}}},
        seasonal_box(gift_box, "Santa|X-MAS"),
        seasonal_box(horror_box, "Pumpkin|Scream|Skull|Angel Wings|Devil Wings|blackdevil"),
        seasonal_box(rabbit_box, "Rabbit"),
        seasonal_box(pirate_box, "Straw Hat|Snorkel|Sunglasses|Cowboy"),
        seasonal_box(devil_box, "blackdevil|Devil Wings|Angel Wings|Love"),
        seasonal_box(tiger_box, "White Tiger"),
    };
}

std::vector<Quest> default_quests() {
    using enum QuestKind;
    // These weights add up to 128, so a single one is not a percentage. The rows set no ids;
    // `defaults` sees to that once the list is in place.
    return {
        {.goal = kills, .target = 20, .sp = 500, .weight = 14},
        {.goal = kills, .target = 40, .sp = 900, .weight = 6},
        {.goal = head_shots, .target = 8, .sp = 700, .weight = 10},
        {.goal = wins, .target = 2, .sp = 600, .weight = 10},
        {.goal = matches, .target = 3, .sp = 400, .weight = 12},
        {.goal = minutes_played, .target = 45, .sp = 500, .weight = 10},
        {.goal = knife_kills, .target = 3, .sp = 800, .weight = 6},
        {.goal = grenade_kills, .target = 3, .sp = 700, .weight = 6},
        {.goal = sniper_kills, .target = 10, .sp = 700, .weight = 8},
        {.goal = pistol_kills, .target = 8, .sp = 700, .weight = 8},
        {.goal = smg_kills, .target = 15, .sp = 600, .weight = 8},
        {.goal = rifle_kills, .target = 15, .sp = 500, .weight = 10},
        {.goal = shotgun_kills, .target = 10, .sp = 700, .weight = 6},
        {.goal = multi_kills, .target = 3, .sp = 800, .weight = 6},
        {.goal = sp_earned, .target = 3000, .sp = 600, .weight = 8},
    };
}

struct DefaultEvent {
    EventTheme theme;
    bool enabled;
};

// `own` and `anniversary` have no row, so the default configuration holds no event of those
// themes. The disabled ones are still added, ready to be switched on.
constexpr DefaultEvent default_events[] = {
    {EventTheme::new_year, true}, {EventTheme::valentines, false}, {EventTheme::easter, true},
    {EventTheme::summer, false},  {EventTheme::halloween, true},   {EventTheme::christmas, true},
    {EventTheme::weekend, false},
};

}  // namespace

RewardsConfig RewardsConfig::defaults() {
    RewardsConfig config;
    config.boxes = default_boxes();
    config.play = {{60, 300}, {120, 400}, {180, 500}, {240, 600, duffle_a_box}};
    // Seven steps; the last pays no SP but brings a duffle bag.
    config.week = {{300}, {400}, {500}, {600}, {800}, {1000}, {0, duffle_b_box}};
    config.quests = default_quests();
    for (const DefaultEvent& row : default_events) {
        // A fixed time instead of the clock makes the defaults the same on every run. The yearly
        // events get their dates in 2026, even those whose days are over by October, and the
        // weekend starts on October 3, the first Saturday from then.
        config.events.push_back(event_template(row.theme, utc_seconds(2026, 10, 1)));
        config.events.back().enabled = row.enabled;
    }
    // Done after both lists are filled, so that every row takes part.
    make_ids_unique(config.quests);
    make_ids_unique(config.events);
    return config;
}

}  // namespace brn
