// The limits of the rewards configuration, and its JSON form.
#include "Common/Rules/Rewards/RewardsConfig.h"

#include "Common/Rules/JsonFields.h"
#include "Common/Rules/Tables.h"
#include "Common/Rules/UniqueIds.h"

namespace brn {
namespace {

// Forces a rewards configuration into its limits and turns it into JSON and back. Reading fills a
// configuration and then calls normalize, which hands each list to a helper that settles its
// length and then corrects its rows in place. Bad values are replaced or clamped, not reported, so
// the one input that from_json refuses is a value that is no object. Writing does not normalise,
// so a configuration changed by hand needs normalize first.
constexpr uint8_t last_hour = 23;
constexpr uint32_t empty_box_sp = 500;

void limit_pay(uint32_t& pay) {
    pay = std::min(pay, max_reward_pay);
}

// With at least 1 for each row, the weights of a list that is not empty add up to more than 0.
void limit_weight(uint16_t& weight) {
    weight = std::clamp<uint16_t>(weight, 1, max_draw_weight);
}

// An index past the last box means no box at all, not the nearest one.
void limit_box(uint8_t& box) {
    if (box >= box_count) box = no_box;
}

void normalize_reward(Reward& reward) {
    // The kind is settled first, because the least amount, the cap and the meaning of `match`
    // below all depend on it.
    if (!is_known(reward.kind, reward_kind_count)) reward.kind = RewardKind::sp;
    limit_weight(reward.weight);

    // These kinds are given in whole pieces, so an amount of 0 is raised to 1; the other kinds may
    // have 0.
    const bool is_counted =
        reward.kind == RewardKind::boost || reward.kind == RewardKind::part || reward.kind == RewardKind::box;
    const uint32_t least = is_counted ? 1 : 0;
    reward.lo = std::clamp(reward.lo, least, reward_cap(reward.kind));
    reward.hi = std::clamp(reward.hi, least, reward_cap(reward.kind));
    // A weapon's two numbers are no range.
    if (reward.kind != RewardKind::weapon && reward.hi < reward.lo) std::swap(reward.lo, reward.hi);

    // For a box prize `match` must be the key of a known box; any other text turns it into the
    // gift box.
    if (reward.kind == RewardKind::box && box_index(reward.match) < 0) reward.match = box_info(gift_box).key;
    reward.match = eng::sanitize_text(reward.match, max_reward_words);
}

// Starts from the default tables and lays the given ones over them. So the order and the set of
// boxes are those of the defaults: a box that was not given keeps its default table, and a given
// table for an unknown box is dropped.
std::vector<RewardTable> normalized_boxes(const std::vector<RewardTable>& given) {
    std::vector<RewardTable> tables = RewardsConfig::defaults().boxes;
    for (RewardTable& table : tables) {
        const RewardTable* own = find_row(given, [&](const RewardTable& each) { return each.box == table.box; });
        if (own) table = *own;
        keep_first(table.prizes, max_table_prizes);
        for (Reward& reward : table.prizes)
            normalize_reward(reward);
        // A box without prizes would have nothing to draw, so it gets one with `lo` and `hi` both
        // at 500.
        if (table.prizes.empty()) table.prizes.push_back({.lo = empty_box_sp, .hi = empty_box_sp});
    }
    return tables;
}

void normalize_play(std::vector<PlayStep>& steps) {
    // The cut comes before the sort, so a seventh step is dropped even if it asks for the fewest
    // minutes.
    keep_first(steps, max_play_steps);
    // Sorting before the clamp is enough, since clamping cannot reverse an order: 3 and 1 become 1
    // and 3, then 5 and 5. Steps with equal minutes keep the order in which they were given.
    std::ranges::stable_sort(steps, {}, &PlayStep::minutes);
    for (PlayStep& step : steps) {
        step.minutes = std::clamp(step.minutes, min_step_minutes, max_step_minutes);
        limit_pay(step.sp);
        limit_box(step.box);
    }
}

void normalize_week(std::vector<SignInDay>& week) {
    // A short week is filled up with days that pay 0 SP and no box; a long one loses its last
    // days.
    week.resize(sign_in_days);
    for (SignInDay& day : week) {
        limit_pay(day.sp);
        limit_box(day.box);
    }
}

// Serves both the pool and an event's own quests, which differ in how many may stay.
void normalize_quests(std::vector<Quest>& quests, size_t most) {
    keep_first(quests, most);
    for (Quest& quest : quests) {
        if (!is_known(quest.goal, quest_kind_count)) quest.goal = QuestKind::kills;
        // A target of 0 would be met without any progress.
        quest.target = std::max<uint16_t>(quest.target, 1);
        limit_pay(quest.sp);
        limit_pay(quest.xp);
        limit_weight(quest.weight);
        quest.text = eng::sanitize_text(quest.text, max_quest_text);
    }
}

void normalize_dates(EventDef& event) {
    if (!is_known(event.repeat, event_repeat_count)) event.repeat = EventRepeat::once;
    // An end that is not after the start gives a length of one day; the comparison also keeps the
    // subtraction from wrapping.
    uint64_t length = event.end > event.start ? event.end - event.start : seconds_a_day;
    // The same bounds as in EventDef::occurrence_at, which reports nothing for longer events. A
    // weekly event of 10 days is cut to 7 and so still runs.
    if (event.repeat == EventRepeat::weekly) length = std::min(length, seconds_a_week);
    if (event.repeat == EventRepeat::yearly) length = std::min(length, max_yearly_length);
    event.end = event.start + length;
}

void normalize_event(EventDef& event) {
    event.name = eng::sanitize_text(event.name, max_event_name);
    // Must follow the cleaning, which can leave a name empty.
    if (event.name.empty()) event.name = unnamed_event;
    event.banner = eng::sanitize_text(event.banner, max_event_banner);
    if (!is_known(event.theme, event_theme_count)) event.theme = EventTheme::own;
    normalize_dates(event);
    // The lower bound is the usual pay, so an event can raise pay but not cut it: 80 becomes 100.
    event.sp_pct = std::clamp(event.sp_pct, usual_pay_pct, max_pay_pct);
    event.xp_pct = std::clamp(event.xp_pct, usual_pay_pct, max_pay_pct);
    limit_box(event.drop_box);
    event.drop_permille = std::min(event.drop_permille, max_drop_permille);
    limit_pay(event.sign_in_sp);
    normalize_quests(event.quests, max_event_quests);
    for (Quest& quest : event.quests)
        quest.id = 0;
}

constexpr auto step_fields = [](auto& io, auto& step) {
    io.field("minutes", step.minutes);
    io.field("sp", step.sp);
    io.field("box", step.box);
};

constexpr auto day_fields = [](auto& io, auto& day) {
    io.field("sp", day.sp);
    io.field("box", day.box);
};

// service_time is not listed, so it is 0 after from_json and whoever wants it sets it afterwards.
constexpr auto config_fields = [](auto& io, auto& config) {
    io.field("boxes", config.boxes);
    io.field("play", config.play);
    io.field("week", config.week);
    io.field("quests", config.quests);
    io.field("quests_a_day", config.quests_a_day);
    io.field("all_quests_sp", config.all_quests_sp);
    io.field("all_quests_box", config.all_quests_box);
    io.field("day_starts", config.day_starts);
    io.field("events", config.events);
};

}  // namespace

PlayStep PlayStep::from_json(const eng::json::Value& value) {
    return read_json_fields<PlayStep>(value, step_fields);
}

eng::json::Value PlayStep::to_json() const {
    return write_json_fields(*this, step_fields);
}

SignInDay SignInDay::from_json(const eng::json::Value& value) {
    return read_json_fields<SignInDay>(value, day_fields);
}

eng::json::Value SignInDay::to_json() const {
    return write_json_fields(*this, day_fields);
}

void RewardsConfig::normalize() {
    boxes = normalized_boxes(boxes);
    normalize_play(play);
    normalize_week(week);
    normalize_quests(quests, max_pool_quests);
    // Runs after the list was cut, so dropped quests take no part in settling the ids.
    make_ids_unique(quests);

    quests_a_day = std::clamp<uint8_t>(quests_a_day, 1, max_quests_a_day);
    limit_pay(all_quests_sp);
    limit_box(all_quests_box);
    day_starts = std::min(day_starts, last_hour);

    keep_first(events, max_events);
    make_ids_unique(events);
    for (EventDef& event : events)
        normalize_event(event);
}

bool RewardsConfig::from_json(const eng::json::Value& value, RewardsConfig& config) {
    // Returns before `config` is touched, which keeps the promise that a failed read leaves it as
    // it was.
    if (!value.is_object()) return false;
    // What does not name a bonus for all the day's quests has none.
    config = read_json_fields(value, config_fields, RewardsConfig{.all_quests_sp = 0, .all_quests_box = no_box});
    // Also supplies what the JSON left out: without "boxes" the default tables come in, and
    // without "week" seven days that pay nothing.
    config.normalize();
    return true;
}

eng::json::Value RewardsConfig::to_json() const {
    return write_json_fields(*this, config_fields);
}

}  // namespace brn
