// The Rewards tab: what boxes hold, the hours of play, the sign-in week, the quest pool and the day's settings, all on
// the shared working copy.
#include <algorithm>

#include "Common/Rules/Rewards/Boxes.h"
#include "Common/Rules/Rewards/Quests.h"
#include "Common/Rules/Rewards/RewardsConfig.h"
#include "Engine/Core/Text.h"
#include "Game/Screens/Context/ScreenState.h"
#include "Game/Screens/Staff/RewardsCopy.h"
#include "Game/Screens/Staff/StaffLook.h"
#include "Game/Ui/Kit/Buttons.h"
#include "Game/Ui/Kit/Controls.h"
#include "Game/Ui/Kit/Frames.h"
#include "Game/Ui/Kit/Lists.h"
#include "Game/Ui/Kit/Odds.h"
#include "Game/Ui/Kit/Text.h"

namespace brn {
namespace {

using ui::kit::Box;

constexpr ImU32 label_grey = staff_colours::grey;
constexpr ImU32 light = staff_colours::text;
constexpr ImU32 described = 0xff727878;
constexpr float field_height = 19;
constexpr int box_kind_count = 10;
constexpr size_t most_prizes = 16;
constexpr size_t pool_page_size = 13;
constexpr uint32_t most_from_to = 1'000'000;
constexpr int words_limit = 80;

constexpr const char* page_names[] = {"Boxes", "Play time", "Signing in", "Quests", "The day"};

// Ids: a block of 100 per page, and rows inside it.
constexpr int page_tab_id = 7900;
// Rows take ten ids each from boxes_id + 10 up, and the list and the Add button use the ids below.
// The last of 16 prizes starts at 8160 and uses up to 8166, under play_id. A page given more rows
// or more controls must still end before the next block.
constexpr int boxes_id = 8000;
constexpr int play_id = 8400;
constexpr int week_id = 8500;
constexpr int quests_id = 8600;
constexpr int day_id = 9400;

void label(float x, float y, std::string_view text, ImU32 colour = label_grey) {
    ui::kit::text({x, y, x + 600, y + field_height}, text, colour, ui::Align::left, false, 12);
}

const char* reward_kind_label(uint8_t kind) {
    return reward_kind_name(static_cast<RewardKind>(kind));
}

const char* quest_kind_label(uint8_t kind) {
    return quest_kind_name(static_cast<QuestKind>(kind));
}

// Made anew each frame and handed to one page. It joins may_edit to what a control allows by
// itself, and gathers in changed whether the working copy was altered, which staff_rewards_tab
// reads afterwards. A page that writes to the copy without these helpers must set changed itself.
struct Editor {
    StaffState& staff;
    RewardsConfig& config;
    bool may_edit;
    bool changed = false;

    // Only ever turns changed on. The control's call is the argument, so it still runs and draws
    // when an earlier control has already reported a change; placed behind a || at the call it
    // would be skipped.
    void mark(bool did) { changed = changed || did; }
    void number(int id, float left, float top, float right, uint32_t& value, uint32_t min, uint32_t max) {
        mark(staff_number_field(staff, id, left, top, right, value, min, max, may_edit));
    }
    // The number field works on uint32_t, so a narrower value goes through a local and is cast
    // back each frame, changed or not. max must fit in Small: 1440 fits a uint16_t, but 70000
    // would come back as 4464.
    template <class Small>
    void small_number(int id, float left, float top, float right, Small& value, uint32_t min, uint32_t max) {
        uint32_t wide = value;
        number(id, left, top, right, wide, min, max);
        value = static_cast<Small>(wide);
    }
    // A change is found by comparing the words with a copy taken before the box ran, so merely
    // entering the field marks nothing.
    void text(int id, Box box, std::string& words, const char* hint, bool enabled) {
        const std::string before = words;
        ui::kit::edit_box(id, box, words, words_limit, hint, false, enabled && may_edit, staff_colours::field_back,
                          staff_colours::field_text);
        mark(words != before);
    }
    // For buttons that alter the copy: a press marks the change before the caller has made it. It
    // also leaves the field being typed in, because adding or removing shifts rows, and the same
    // id could then belong to another row.
    bool button(int id, Box box, const char* label_text, bool enabled, const char* hint = nullptr) {
        const bool pressed = ui::kit::text_button(id, box, label_text, enabled && may_edit, hint);
        if (pressed) {
            changed = true;
            staff.staff_active_field = -1;
        }
        return pressed;
    }
};

// The list on the left picks a box by number, and the right side edits that box's prizes in place
// in the working copy. With no table for the box, only the list is drawn.
void boxes_page(Editor& editor, Box area) {
    StaffState& staff = editor.staff;
    const float top = area.top + 32;
    // The number goes to box_info further down, so it is brought into 0 to 9 before anything uses
    // it.
    staff.staff_box = std::clamp(staff.staff_box, 0, box_kind_count - 1);
    const int clicked = ui::kit::row_list(boxes_id, {area.left, top, area.left + 190, area.bottom - 50}, box_kind_count,
                                          28, staff.staff_box, [](int index, Box row, bool, bool) {
                                              ui::kit::text({row.left + 6, row.top, row.right, row.bottom},
                                                            box_info(static_cast<uint8_t>(index)).name, light,
                                                            ui::Align::left, false, 12);
                                          });
    if (clicked >= 0) {
        staff.staff_box = clicked;
        // The prize rows use the same ids whichever box is shown, so a field left open would carry
        // over to the new box's prize.
        staff.staff_active_field = -1;
    }
    std::vector<RewardTable>& tables = editor.config.boxes;
    // Searched from the back, so if two tables name the same box, the later one is shown and
    // edited.
    const auto found = std::find_if(tables.rbegin(), tables.rend(),
                                    [&](const RewardTable& table) { return table.box == staff.staff_box; });
    if (found == tables.rend()) return;
    RewardTable& table = *found;
    const float j = area.left + 206;
    const BoxInfo& info = box_info(static_cast<uint8_t>(staff.staff_box));
    ui::kit::section_title(j, top, area.right, std::string(info.name) + ":  " + info.description);
    const float heads = top + 24;
    label(j, heads, "Prize");
    label(j + 136, heads, "Weight");
    label(j + 190, heads, "Chance");
    label(j + 240, heads, "From");
    label(j + 318, heads, "To");
    label(j + 396, heads, "Words (a part's or a boost's name; empty: the usual)");

    const uint32_t total = ui::kit::odds_divisor(table.prizes);
    float y = heads + 22;
    for (size_t index = 0; index < table.prizes.size(); ++index) {
        Reward& prize = table.prizes[index];
        const int id = boxes_id + 10 + static_cast<int>(index) * 10;
        // The picker wants a uint8_t, so the kind goes out through a local and back. It is stored
        // before the last column is drawn, which therefore suits the new kind in the same frame.
        uint8_t kind = static_cast<uint8_t>(prize.kind);
        editor.mark(staff_name_picker(id, j, y, j + 130, kind, reward_kind_count, reward_kind_label, editor.may_edit));
        prize.kind = static_cast<RewardKind>(kind);
        editor.small_number(id + 1, j + 136, y, j + 184, prize.weight, 1, max_draw_weight);
        label(j + 190, y, ui::kit::odds_percent(prize.weight, total), light);
        editor.number(id + 2, j + 240, y, j + 312, prize.lo, 0, most_from_to);
        editor.number(id + 3, j + 318, y, j + 390, prize.hi, 0, most_from_to);
        const Box words{j + 396, y, area.right - 30, y + field_height};
        if (prize.kind == RewardKind::box) {
            // match keeps a box by its key and not its number, so the picker works on a local
            // index and a change is written back as that box's key.
            const int named = box_index(prize.match);
            uint8_t picked = static_cast<uint8_t>(named < 0 ? 0 : named);
            if (staff_box_picker(id + 4, words.left, y, words.right, picked, false, editor.may_edit)) {
                prize.match = box_info(picked).key;
                editor.changed = true;
            }
        } else {
            const bool named = prize.kind == RewardKind::boost || prize.kind == RewardKind::part;
            editor.text(id + 5, words, prize.match,
                        prize.kind == RewardKind::weapon ? "(no words: any weapon)" : nullptr, named);
        }
        // Off when a single prize is left, so this button cannot empty a table.
        if (editor.button(id + 6, {area.right - 24, y, area.right, y + field_height}, "x", table.prizes.size() > 1,
                          "Take it off")) {
            table.prizes.erase(table.prizes.begin() + static_cast<std::ptrdiff_t>(index));
            // The erase moves the later prizes down, so prize no longer names the row being drawn
            // and the loop would skip one. The rest of the page waits for the next frame.
            return;
        }
        label(j + 240, y + 18, describe_reward(prize), described);
        y += 38;
    }
    if (table.prizes.size() < most_prizes) {
        if (editor.button(boxes_id + 5, {j, y, j + 130, y + 21}, "Add a prize", true)) {
            // Added after the loop, because push_back may move the prizes that the rows hold by
            // reference. The new row appears on the next frame.
            table.prizes.push_back({RewardKind::sp, 10, 500, 1000, {}});
        }
        label(j + 140, y,
              "SP, XP: an amount. Boost, part: days. Weapon: the most it may cost (0: any), then SP if every one is "
              "owned.");
    }
}

// Steps are edited in place and nothing here sorts them, so a row stays put while its minutes are
// typed, even when they pass a neighbour's.
void play_page(Editor& editor, Box area) {
    const float x0 = area.left;
    float y = area.top + 32;
    ui::kit::section_title(x0, y, area.right,
                           "HOURS OF PLAY  (minutes of matches played to their end, each step once a day)");
    y += 24;
    label(x0, y, "Minutes");
    label(x0 + 110, y, "SP");
    label(x0 + 210, y, "and a box");
    y += 22;
    std::vector<PlayStep>& steps = editor.config.play;
    for (size_t index = 0; index < steps.size(); ++index) {
        PlayStep& step = steps[index];
        const int id = play_id + 10 + static_cast<int>(index) * 10;
        editor.small_number(id, x0, y, x0 + 100, step.minutes, min_step_minutes, max_step_minutes);
        editor.number(id + 1, x0 + 110, y, x0 + 200, step.sp, 0, max_reward_pay);
        editor.mark(staff_box_picker(id + 2, x0 + 210, y, x0 + 440, step.box, true, editor.may_edit));
        if (editor.button(id + 3, {x0 + 450, y, x0 + 474, y + field_height}, "x", true, "Take it off")) {
            steps.erase(steps.begin() + static_cast<std::ptrdiff_t>(index));
            return;
        }
        y += 24;
    }
    if (steps.size() < max_play_steps && editor.button(play_id + 1, {x0, y, x0 + 130, y + 21}, "Add a step", true)) {
        // An hour past the last row, held to 1440, which is a whole day: after 90 it offers 150,
        // after 1400 it offers 1440.
        const uint16_t minutes = steps.empty() ? 60 : static_cast<uint16_t>(std::min(steps.back().minutes + 60, 1440));
        steps.push_back({minutes, 500, no_box});
    }
    label(x0, y + 34, "Saved in order of their minutes.");
}

// Shows as many days as the configuration holds, with no way to add or remove one; only each day's
// pay and box can change.
void week_page(Editor& editor, Box area) {
    const float x0 = area.left;
    float y = area.top + 32;
    ui::kit::section_title(
        x0, y, area.right,
        "A WEEK OF SIGNING IN  (the next day's pay each day a soldier signs in; then the week again)");
    y += 26;
    std::vector<SignInDay>& week = editor.config.week;
    for (size_t index = 0; index < week.size(); ++index) {
        const int id = week_id + 10 + static_cast<int>(index) * 10;
        label(x0, y, eng::stringf("Day %zu", index + 1), light);
        editor.number(id, x0 + 70, y, x0 + 160, week[index].sp, 0, max_reward_pay);
        label(x0 + 166, y, "SP");
        editor.mark(staff_box_picker(id + 1, x0 + 200, y, x0 + 430, week[index].box, true, editor.may_edit));
        y += 24;
    }
}

void quests_page(Editor& editor, Box area) {
    StaffState& staff = editor.staff;
    RewardsConfig& config = editor.config;
    std::vector<Quest>& pool = config.quests;
    const float x0 = area.left;
    const float x1 = area.right;
    float y = area.top + 32;
    ui::kit::section_title(x0, y, x1,
                           eng::stringf("THE QUEST POOL  (%zu; %u are drawn for each soldier each day, by weight)",
                                        pool.size(), unsigned{config.quests_a_day}));
    // Rounded up, with one page even for an empty pool: 26 quests give 38 / 13 = 2, and 27 give 39
    // / 13 = 3.
    const int pages = std::max<int>(1, static_cast<int>((pool.size() + pool_page_size - 1) / pool_page_size));
    // The pool may have shrunk since the last frame, so the page is brought back into range before
    // first is worked out; otherwise the list could come up blank.
    staff.staff_pool_page = std::clamp(staff.staff_pool_page, 0, pages - 1);
    y += 24;
    label(x0, y, "Goal");
    label(x0 + 176, y, "Target");
    label(x0 + 236, y, "SP");
    label(x0 + 306, y, "XP");
    label(x0 + 376, y, "Weight");
    label(x0 + 436, y, "Its own words (empty: the goal's)");
    y += 22;
    const size_t first = static_cast<size_t>(staff.staff_pool_page) * pool_page_size;
    const size_t last = std::min(pool.size(), first + pool_page_size);
    for (size_t index = first; index < last; ++index) {
        Quest& quest = pool[index];
        // Numbered by place in the whole pool and not on the page, so ids differ between pages:
        // the second page's first row starts at quests_id + 140.
        const int id = quests_id + 10 + static_cast<int>(index) * 10;
        uint8_t goal = static_cast<uint8_t>(quest.goal);
        editor.mark(staff_name_picker(id, x0, y, x0 + 170, goal, quest_kind_count, quest_kind_label, editor.may_edit));
        quest.goal = static_cast<QuestKind>(goal);
        editor.small_number(id + 1, x0 + 176, y, x0 + 230, quest.target, 1, 9999);
        editor.number(id + 2, x0 + 236, y, x0 + 300, quest.sp, 0, max_reward_pay);
        editor.number(id + 3, x0 + 306, y, x0 + 370, quest.xp, 0, max_reward_pay);
        editor.small_number(id + 4, x0 + 376, y, x0 + 430, quest.weight, 1, max_draw_weight);
        // The hint is the wording used when the quest has none of its own, so quest_text is asked
        // about a copy with its text cleared. The quest in the pool must keep its words.
        Quest worded = quest;
        worded.text.clear();
        const std::string hint = quest_text(worded);
        editor.text(id + 5, {x0 + 436, y, x1 - 30, y + field_height}, quest.text, hint.c_str(), true);
        // Live only while the pool is larger than the number drawn each day: with 3 a day and 4 in
        // the pool, one can go and then no more.
        if (editor.button(id + 6, {x1 - 24, y, x1, y + field_height}, "x", pool.size() > config.quests_a_day,
                          "Take it out of the pool")) {
            pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(index));
            return;
        }
        y += 24;
    }
    const float bottom_row = area.bottom - 76;
    if (pool.size() < max_pool_quests &&
        editor.button(quests_id + 1, {x0, bottom_row, x0 + 130, bottom_row + 21}, "Add a quest", true)) {
        // One above the highest id and not the pool's size, since removals leave gaps: ids 3, 7
        // and 5 give 8, and an empty pool gives 1.
        uint16_t id = 0;
        for (const Quest& quest : pool)
            id = std::max(id, quest.id);
        pool.push_back({static_cast<uint16_t>(id + 1), QuestKind::kills, 20, 500, 0, 10, {}});
        // Turns to the page the new quest lands on, the last one: the 27th gives 26 / 13 = 2, the
        // third page counted from 0.
        staff.staff_pool_page = static_cast<int>((pool.size() - 1) / pool_page_size);
    }
    if (pages >= 2) {
        // Turning a page alters no setting, so these use the kit's button and not the editor's:
        // changed stays as it was, and they work without the right to edit. They must therefore
        // leave the open field themselves.
        if (ui::kit::text_button(quests_id + 2, {x1 - 230, bottom_row, x1 - 150, bottom_row + 21}, "Previous",
                                 staff.staff_pool_page > 0)) {
            --staff.staff_pool_page;
            staff.staff_active_field = -1;
        }
        ui::kit::text({x1 - 150, bottom_row, x1 - 80, bottom_row + 21},
                      eng::stringf("%d / %d", staff.staff_pool_page + 1, pages), light, ui::Align::centre, false, 12);
        if (ui::kit::text_button(quests_id + 3, {x1 - 80, bottom_row, x1, bottom_row + 21}, "Next",
                                 staff.staff_pool_page < pages - 1)) {
            ++staff.staff_pool_page;
            staff.staff_active_field = -1;
        }
    }
}

void day_page(Editor& editor, Box area) {
    RewardsConfig& config = editor.config;
    const float x0 = area.left;
    float y = area.top + 32;
    ui::kit::section_title(x0, y, area.right, "THE DAY");
    y += 26;
    label(x0, y, "Quests drawn a day");
    editor.small_number(day_id, x0 + 230, y, x0 + 290, config.quests_a_day, 1, max_quests_a_day);
    y += 24;
    label(x0, y, "All of them done pays");
    editor.number(day_id + 1, x0 + 230, y, x0 + 320, config.all_quests_sp, 0, max_reward_pay);
    label(x0 + 326, y, "SP");
    editor.mark(staff_box_picker(day_id + 2, x0 + 360, y, x0 + 590, config.all_quests_box, true, editor.may_edit));
    y += 24;
    label(x0, y, "A day begins at (UTC)");
    editor.small_number(day_id + 3, x0 + 230, y, x0 + 290, config.day_starts, 0, 23);
    label(x0 + 296, y, ":00. The quests, the hours and the sign-in turn over then.");
    y += 36;
    label(x0, y,
          "A promotion's duffle bag is by the rank reached: A up to Sergeant, B the sergeants above, C the lieutenants "
          "and");
    label(x0, y + 18,
          "captains, D Major and up. What each holds is under Boxes. Docs/Rewards.md has the arithmetic behind the "
          "defaults.");
}

}  // namespace

// Draws the page tabs, the chosen page and the save bar in that order, so a tab click already
// counts for the page drawn in the same frame, and the page's changes are flagged before the bar
// is drawn.
void staff_rewards_tab(ScreenContext& context, Box area) {
    StaffState& staff = context.state.staff;
    RewardsConfig* copy = staff_rewards_copy(context);
    // The pages edit the copy through a reference, so without one only the notice is drawn.
    if (!copy) {
        ui::kit::text({area.left, area.top + 80, area.right, area.top + 100}, "Asking the server...", label_grey,
                      ui::Align::centre, false, 12);
        return;
    }
    for (int page = 0; page < static_cast<int>(std::size(page_names)); ++page) {
        const float left = area.left + 112 * static_cast<float>(page);
        if (ui::kit::text_tab(page_tab_id + page, {left, area.top - 4, left + 106, area.top + 20}, page_names[page],
                              staff.staff_rewards_page == page)) {
            staff.staff_rewards_page = page;
            staff.staff_active_field = -1;
        }
    }
    Editor editor{staff, *copy, may_edit_rewards(context)};
    // Each page places itself in the whole rectangle, the box list and the pool's buttons above the save bar.
    switch (staff.staff_rewards_page) {
        case 0: boxes_page(editor, area); break;
        case 1: play_page(editor, area); break;
        case 2: week_page(editor, area); break;
        case 3: quests_page(editor, area); break;
        default: day_page(editor, area); break;
    }
    // Set here and never cleared, so a frame without changes does not lose the mark of an earlier
    // one.
    if (editor.changed) staff.staff_rewards_dirty = true;
    staff_save_bar(context, area.left, area.bottom - 28, area.right, editor.may_edit);
}

}  // namespace brn
