// The rewards window: the week of signing in, the hours of play of the day, the day's quests and their bonus, and
// the seasonal events. Every "Collect" is one claim at the account service, which answers with a notice.
#include <algorithm>

#include "Common/Rules/Rewards/Boxes.h"
#include "Common/Rules/Rewards/Calendar.h"
#include "Engine/Core/Text.h"
#include "Engine/Ui/Icons.h"
#include "Game/Screens/Context/Actions.h"
#include "Game/Screens/Context/ScreenContext.h"
#include "Game/Screens/Context/ScreenState.h"
#include "Game/Screens/Social/RewardTexts.h"
#include "Game/Screens/Social/Social.h"
#include "Game/Session/Session.h"
#include "Game/Ui/ImageStore.h"
#include "Game/Ui/Kit.h"
#include "Game/Ui/Widgets.h"

namespace brn {
namespace {

using ui::kit::Box;

constexpr ImU32 accent = 0xff50e4ca;
constexpr ImU32 gold = 0xff60c8ec;
constexpr ImU32 light = 0xffe8ecec;
constexpr ImU32 label_text = 0xffc8cece;
constexpr ImU32 grey = 0xff848c8c;
constexpr ImU32 rule = 0xff4e5050;
constexpr ImU32 quest_bar = 0xff5aaa96;
constexpr ImU32 later_effects = 0xff6496aa;

// Boxes are left, top, right, bottom in layout units, so the window is 740 wide and 568 high. The
// body edges below keep 20 units clear of its sides, and events_bottom keeps 20 clear of its foot;
// moving the window means moving them all.
constexpr Box window_box = {142, 100, 882, 668};
constexpr Box boxes_button_box = {652, 132, 866, 158};
constexpr Box asking_box = {142, 360, 882, 390};
constexpr float body_left = 162;
constexpr float body_top = 176;
constexpr float body_right = 862;
constexpr float events_bottom = 648;

// The three tabs use 9700 to 9702, right up to the boxes button's 9703, so a fourth tab would need
// other ids.
constexpr int tab_ids = 9700;
constexpr int boxes_button_id = 9703;
constexpr int sign_in_id = 9704;
// The step's index is added to this. An index of 10 would reach 9720, the id of the bonus button.
constexpr int play_ids = 9710;
constexpr int quest_ids = 9730;
constexpr int bonus_id = 9720;  // below the quests, whose ids run on from 9730 with their count

// At a layout point, 14 units high.
void draw_tick(float x, float y, ImU32 colour) {
    eng::ui::icon(ImGui::GetWindowDrawList(), eng::ui::Icon::tick, ui::kit::to_screen(x, y), ui::kit::scale_y(14),
                  colour);
}

// Draws a progress bar of any height. The fraction is clamped, so a count past its goal fills the
// bar and does not run out of the box. The two thin lines are drawn last to stay visible over the
// fill.
void draw_rewards_bar(Box box, float fraction, ImU32 colour) {
    ui::kit::fill_rect(box, 0x96000000);
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    if (fraction > 0) ui::kit::fill_rect({box.left, box.top, box.left + box.width() * fraction, box.bottom}, colour);
    ui::kit::fill_rect(box.top_part(1), rule);
    ui::kit::fill_rect(box.bottom_part(1), rule);
}

void note(Box box, std::string_view text, float size = 11) {
    ui::kit::text(box, text, grey, ui::Align::left, false, size);
}

// Lays out the tab from the top down: the seven sign-in cells, their button, then the bar of
// minutes played with its steps. It only reads rewards; a click sends a claim, and the ticks
// follow the state that rewards holds when a later frame is drawn.
void rewards_today_tab(ScreenContext& context, const proto::Rewards& rewards, float left, float top, float right) {
    Session& session = context.session;
    const float W = right - left;
    ui::kit::section_title(left, top, right, "SIGNING IN");
    note({left, top + 18, right, top + 34},
         "Every day you sign in pays; the seventh day pays the most, then the week begins again.");
    const int today = todays_cell(rewards);
    // Running events do not add up here: the largest sign-in extra is the one shown. Extras of 200
    // and 500 show 500.
    uint32_t bonus = 0;
    for (const proto::RunningEvent& event : rewards.events) {
        if (event.running) bonus = std::max(bonus, event.sign_in_sp);
    }
    // Never more than seven cells, since the widths below are worked out for seven; a shorter week
    // draws fewer cells and reads nothing past its end.
    const int days = static_cast<int>(std::min<size_t>(rewards.week.size(), 7));
    // Seven cells have six gaps of 8 between them, which makes the 48. At the body's width of 700
    // a cell is about 93 wide.
    const float cell_width = (W - 48) / 7;
    const float cells_top = top + 40;
    for (int i = 0; i < days; ++i) {
        const float x = left + static_cast<float>(i) * (cell_width + 8);
        const Box cell = {x, cells_top, x + cell_width, cells_top + 92};
        ui::kit::dark_box(cell);
        if (i == today) ui::kit::fill_rect(cell.top_part(2), accent);
        ui::kit::text({x, cells_top + 4, cell.right, cells_top + 20}, eng::stringf("Day %d", i + 1),
                      i == today ? accent : label_text, ui::Align::centre);
        const SignInDay& day = rewards.week[static_cast<size_t>(i)];
        // A cell shows either a box or an amount of SP, and a valid box kind wins. The test also
        // keeps box_info from being asked about a kind outside its table.
        if (day.box < box_count) {
            const BoxInfo& info = box_info(day.box);
            ui::kit::image(context.images.image(qv1::data::LibraryKind::lobby, info.picture),
                           {x + 8, cells_top + 22, cell.right - 8, cells_top + 62}, ui::white(), true);
            ui::kit::text({x, cells_top + 62, cell.right, cells_top + 76}, info.name, gold, ui::Align::centre, true,
                          10);
        } else {
            ui::kit::text({x, cells_top + 28, cell.right, cells_top + 50}, format_thousands(day.sp), light,
                          ui::Align::centre, true, 16);
            ui::kit::text({x, cells_top + 50, cell.right, cells_top + 64}, "SP", grey, ui::Align::centre, false, 11);
        }
        if (day_collected(rewards, i)) draw_tick(cell.right - 18, cells_top + 12, accent);
        // The event's extra is shown on today's cell only while it can still be collected.
        if (i == today && bonus > 0 && !rewards.signed_today)
            ui::kit::text({x, cells_top + 76, cell.right, cells_top + 90}, "+" + format_thousands(bonus) + " event",
                          gold, ui::Align::centre, true, 10);
    }
    const float below = cells_top + 100;
    // The button gives way to a note once today is signed, so no second claim is offered. The
    // claim's index is 0, as the request does not name a day.
    if (rewards.signed_today) {
        note({left, below, right, below + 24}, "Today's is collected. The next is tomorrow.", 12);
    } else if (ui::kit::text_button(sign_in_id, {left, below, left + 200, below + 24}, "Collect today's", true,
                                    "Pays today's day of the week")) {
        session.rewards.claim_reward(proto::ClaimKind::sign_in, 0);
    }

    const float matches = below + 40;
    ui::kit::section_title(left, matches, right, "TODAY'S MATCHES");
    const uint64_t now = session.status.service_time();
    // Both times are unsigned, so a plain subtraction after the day's end would wrap round to a
    // huge number. Past the end the countdown reads "0 s".
    const uint64_t left_today = rewards.day_ends > now ? rewards.day_ends - now : 0;
    note({left, matches + 18, right, matches + 34},
         eng::stringf("%u minutes played today (matches played to their end). The day begins again in %s.",
                      unsigned{rewards.minutes}, format_countdown(left_today).c_str()));
    // The last step sets the full length of the bar, which relies on the steps being in rising
    // order. The floor of 60 covers an empty list and keeps the divisions below away from zero.
    // With a last step of 180, 90 minutes fill half the bar.
    const float scale = std::max<float>(rewards.play.empty() ? 60 : rewards.play.back().minutes, 60);
    const float bar_top = matches + 46;
    draw_rewards_bar({left + 4, bar_top, right - 4, bar_top + 10}, rewards.minutes / scale, accent);
    // Only the steps that can be claimed are drawn. The index i is also the bit in play_claimed
    // and the number sent with the claim, so the steps must keep the order in which the service
    // has them.
    for (size_t i = 0; i < rewards.play.size() && i < proto::claimable_play_steps; ++i) {
        const PlayStep& step = rewards.play[i];
        // The mark uses the same 4 unit inset and scale as the bar, so the fill reaches it exactly
        // when the step is reached. At a width of 700 and a scale of 180, the step of 60 lies
        // about 231 units into the bar.
        const float mark = left + 4 + (W - 8) * step.minutes / scale;
        ui::kit::fill_rect({mark - 1, bar_top - 2, mark + 1, bar_top + 12}, light);
        // The column is 140 wide and centred on its mark, but is held inside the body. For a mark
        // at 858 the centred column would start at 788; with right at 862 it is moved back to 722.
        // The tab must therefore be at least 140 wide, as std::clamp needs its bounds in order.
        const float column = std::clamp(mark - 70, left, right - 140);
        const float y = bar_top + 18;
        // Whole hours read as hours and the rest as minutes: 120 gives "2 h" and 90 gives "90
        // min".
        const std::string when = step.minutes % 60 == 0 ? eng::stringf("%u h", unsigned{step.minutes} / 60)
                                                        : eng::stringf("%u min", unsigned{step.minutes});
        ui::kit::text({column, y, column + 140, y + 16}, when, label_text, ui::Align::centre, true, 11);
        ui::kit::text({column, y + 16, column + 140, y + 32}, pay_text(step.sp, step.box),
                      step.box < box_count ? gold : light, ui::Align::centre, true, 11);
        const float button_left = column + 30;
        if ((rewards.play_claimed & (1u << i)) != 0) {
            draw_tick(column + 63, y + 46, accent);
        } else {
            // Reaching the exact minute is enough. Until then the button is drawn but disabled, so
            // the click that claims can only come from a reached step.
            const bool reached = rewards.minutes >= step.minutes;
            if (ui::kit::text_button(play_ids + static_cast<int>(i), {button_left, y + 34, button_left + 80, y + 58},
                                     reached ? "Collect" : "Not yet", reached,
                                     reached ? "Pays this hour" : "Play more matches to the end"))
                session.rewards.claim_reward(proto::ClaimKind::play, static_cast<uint8_t>(i));
        }
    }
}

// Finds the event that a quest belongs to, or null when the list has none with that id. The
// pointer leads into rewards.events and is good only while that list stays unchanged.
const proto::RunningEvent* event_of(const proto::Rewards& rewards, uint32_t id) {
    for (const proto::RunningEvent& event : rewards.events) {
        if (event.id == id) return &event;
    }
    return nullptr;
}

// Draws one row for each quest and then the bonus row below them. While it walks the list it
// counts the quests that belong to no event, and those counts decide whether the bonus can be
// collected.
void rewards_quests_tab(ScreenContext& context, const proto::Rewards& rewards, float left, float top, float right) {
    Session& session = context.session;
    ui::kit::section_title(left, top, right, "TODAY'S QUESTS");
    note({left, top + 18, right, top + 34},
         "Drawn for you each day. A match counts toward them when it is played to its end.");
    float y = top + 40;
    if (rewards.quests.empty()) note({left, y, right, y + 20}, "No quests today.", 12);
    // Only quests with event 0 enter these counts. With three of them and one event quest, the
    // bonus asks for three, and the event quest may stay open.
    size_t own = 0;
    size_t own_collected = 0;
    for (size_t i = 0; i < rewards.quests.size(); ++i) {
        const proto::QuestState& quest = rewards.quests[i];
        // A quest may name an event that is not in the list. Its row then takes the accent colour
        // and no event name, but it still stays out of the bonus counts.
        const proto::RunningEvent* event = quest.event != 0 ? event_of(rewards, quest.event) : nullptr;
        if (quest.event == 0) {
            ++own;
            own_collected += quest.claimed ? 1 : 0;
        }
        const Box row = {left, y, right, y + 52};
        ui::kit::dark_box(row);
        ui::kit::fill_rect(row.left_part(3), event ? event_theme_colour(event->theme) : accent);
        ui::kit::text({left + 12, y + 4, right - 330, y + 22}, quest_text(quest.def), light, ui::Align::left, true, 13);
        if (event)
            ui::kit::text({left + 12, y + 4, right - 330, y + 22}, event->name + "'s", event_theme_colour(event->theme),
                          ui::Align::right, true, 11);
        // A floor of 1 prevents a division by zero when the target is 0. Being a float, it also
        // makes the division below keep its fraction: 3 of 5 fills 0.6 of the bar.
        const float target = std::max<float>(quest.def.target, 1);
        // The bar changes to the accent colour on the same test that enables the Collect button
        // further down.
        draw_rewards_bar({left + 12, y + 28, right - 330, y + 38}, quest.progress / target,
                         quest.progress < quest.def.target ? quest_bar : accent);
        ui::kit::text({left + 12, y + 38, right - 330, y + 50},
                      eng::stringf("%u / %u", quest.progress, unsigned{quest.def.target}), grey, ui::Align::left, false,
                      10);
        std::string pay = format_thousands(quest.def.sp) + " SP";
        if (quest.def.xp != 0) pay += " + " + format_thousands(quest.def.xp) + " XP";
        ui::kit::text({right - 320, y, right - 110, row.bottom}, pay, gold, ui::Align::right, true, 12);
        if (quest.claimed) {
            draw_tick(right - 100, row.centre_y(), accent);
            ui::kit::text({right - 84, y, right - 8, row.bottom}, "Collected", accent, ui::Align::left, true, 11);
        } else {
            const bool done = quest.progress >= quest.def.target;
            // The place in the list makes both the button's id and the number in the claim.
            // Sorting or filtering rows for display would therefore claim the wrong quest, unless
            // the first index were kept.
            if (ui::kit::text_button(quest_ids + static_cast<int>(i), {right - 96, y + 14, right - 8, y + 38},
                                     done ? "Collect" : "Not yet", done, done ? "Pays this quest" : "Not done yet"))
                session.rewards.claim_reward(proto::ClaimKind::quest, static_cast<uint8_t>(i));
        }
        // The row is 52 high and leaves a gap of 6. After the loop y is where the bonus row
        // begins, so it moves down with the number of quests.
        y += 58;
    }

    const Box bonus = {left, y, right, y + 40};
    ui::kit::dark_box(bonus);
    ui::kit::fill_rect(bonus.left_part(3), gold);
    ui::kit::text({left + 12, y + 3, right - 330, y + 21}, "Every one of today's quests", light, ui::Align::left, true,
                  13);
    note({left + 12, y + 21, right - 330, y + 37}, eng::stringf("%zu of %zu collected", own_collected, own));
    ui::kit::text({right - 320, y, right - 110, bonus.bottom}, pay_text(rewards.all_quests_sp, rewards.all_quests_box),
                  gold, ui::Align::right, true, 12);
    if (rewards.all_claimed) {
        draw_tick(right - 100, bonus.centre_y(), accent);
    } else {
        // Without the test of own, a day with no quests would count as complete, because 0 of 0
        // are collected.
        const bool ready = own > 0 && own_collected == own;
        if (ui::kit::text_button(bonus_id, {right - 96, y + 8, right - 8, y + 32}, ready ? "Collect" : "Not yet", ready,
                                 ready ? "The day's bonus" : "Collect every quest first"))
            session.rewards.claim_reward(proto::ClaimKind::all, 0);
    }
}

// Draws the events in the order of the list, one row of 74 every 80 units, and stops when the
// space runs out. Nothing can be claimed in this tab.
void rewards_events_tab(ScreenContext& context, const proto::Rewards& rewards, float left, float top, float right,
                        float bottom) {
    const uint64_t now = context.session.status.service_time();
    ui::kit::section_title(left, top, right, "EVENTS");
    note({left, top + 18, right, top + 34},
         "Set by the staff: the seasons every year, and their own. Times count down from the server's clock.");
    float y = top + 40;
    bool any_running = false;
    for (const proto::RunningEvent& event : rewards.events) {
        // With the top at 176 and the bottom at 648, rows begin at 216, 296, 376, 456 and 536. The
        // next would begin at 616, past the limit of 578, so five are shown.
        if (y > bottom - 70) break;
        const ImU32 colour = event_theme_colour(event.theme);
        const Box row = {left, y, right, y + 74};
        ui::kit::dark_box(row);
        ui::kit::fill_rect(row.left_part(3), colour);
        ui::kit::text({left + 12, y + 4, right - 10, y + 24}, event.name, colour, ui::Align::left, true, 15);
        // A running event counts down to its end, any other to its start. A moment already past
        // gives 0 instead of wrapping round, as the times are unsigned.
        const uint64_t until = event.running ? event.to : event.from;
        const std::string count = format_countdown(until > now ? until - now : 0);
        ui::kit::text({left + 12, y + 4, right - 10, y + 24}, (event.running ? "ends in " : "begins in ") + count,
                      event.running ? accent : grey, ui::Align::right, true, 11);
        // A running event shows its banner; one that is not running shows its dates in the same
        // place.
        if (event.running) {
            ui::kit::text({left + 12, y + 26, right - 10, y + 42}, event.banner, light, ui::Align::left, false, 11);
        } else {
            note({left + 12, y + 26, right - 10, y + 42},
                 format_utc_minutes(event.from) + " to " + format_utc_minutes(event.to) + " UTC");
        }
        ui::kit::text({left + 12, y + 46, right - 10, y + 66}, event_effects(event),
                      event.running ? gold : later_effects, ui::Align::left, true, 12);
        any_running = any_running || event.running;
        y += 80;
    }
    if (!any_running)
        ui::kit::text({left, bottom - 40, right, bottom - 20}, "No event runs right now.", grey, ui::Align::centre,
                      true, 12);
}

// Adds up the boxes of every kind for the label. Before the rewards have arrived the sum is 0, and
// the button still works under its plain name. A click leaves for the gifts tab of the inventory.
void boxes_button(ScreenContext& context) {
    const std::optional<proto::Rewards>& rewards = context.session.rewards.rewards;
    int held = 0;
    if (rewards) {
        for (const uint16_t count : rewards->boxes) {
            held += count;
        }
    }
    const std::string label = held > 0 ? eng::stringf("Open your boxes (%d)", held) : std::string("Your boxes");
    if (!ui::kit::text_button(boxes_button_id, boxes_button_box, label, true,
                              "Duffle bags and gift boxes: the inventory's Gift tab"))
        return;
    context.state.social.rewards_open = false;
    // Remembers where to return to, but not when the shop is already open: the shop would then be
    // its own return screen.
    if (context.navigation.screen() != Screen::shop) context.state.return_screen = context.navigation.screen();
    context.state.shop.page = ShopPage::inventory;
    context.state.shop.inventory_tab = InventoryTab::gifts;
    // Clears an earlier pick, so the gifts tab opens with none carried over.
    context.state.shop.picked_gift = {};
    context.navigation.go(Screen::shop);
    ui::kit::close_window();
}

}  // namespace

// Draws the window and the chosen tab. The tab and the open flag live in SocialState, so they
// outlast the frame, while the rewards themselves are read from the session each time.
void rewards_window(ScreenContext& context) {
    SocialState& state = context.state.social;
    if (!ui::kit::begin_window("Rewards", window_box, "REWARDS", &state.rewards_open)) return;
    // begin_window was given the flag and may have cleared it. The window has begun all the same,
    // so end_window is called on this way out too; only a false result from begin_window skips it.
    if (!state.rewards_open) {
        ui::kit::end_window();
        return;
    }
    constexpr const char* tabs[] = {"Today", "Quests", "Events"};
    for (int tab = 0; tab < 3; ++tab) {
        const float x = 158 + 110 * static_cast<float>(tab);
        // The choice is stored before the body is drawn, so a clicked tab shows its contents in
        // the same frame.
        if (ui::kit::text_tab(tab_ids + tab, {x, 132, x + 104, 158}, tabs[tab], state.rewards_tab == tab))
            state.rewards_tab = tab;
    }
    // A click here clears the open flag and changes the screen, yet the rest of this frame is
    // still drawn and end_window is still reached.
    boxes_button(context);
    ui::kit::fill_rect({154, 162, 870, 163}, rule);
    const std::optional<proto::Rewards>& rewards = context.session.rewards.rewards;
    // The optional is empty until rewards are there, and the tabs take a plain reference, so this
    // test must come before them. A tab number other than 1 or 2 shows Today.
    if (!rewards) {
        ui::kit::text(asking_box, "Asking the server...", grey, ui::Align::centre, true, 12);
    } else if (state.rewards_tab == 1) {
        rewards_quests_tab(context, *rewards, body_left, body_top, body_right);
    } else if (state.rewards_tab == 2) {
        rewards_events_tab(context, *rewards, body_left, body_top, body_right, events_bottom);
    } else {
        rewards_today_tab(context, *rewards, body_left, body_top, body_right);
    }
    ui::kit::end_window();
}

}  // namespace brn
