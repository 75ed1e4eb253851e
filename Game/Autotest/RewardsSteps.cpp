/*
 * Walks the test run through the rewards window, the granting and opening of boxes and the staff
 * editors. `run_step` calls the handler of the current step on each frame; the handler returns
 * until its time has come or the server's answer is there, then takes its picture, sets up the
 * next view and moves on. A picture therefore shows what the handler before it set up. Waits for
 * the server have a time limit, after which the run goes on without the answer. `box_opened_at` in
 * the social state is the clock that the two box pictures share.
 */
#include "Game/Autotest/RewardsSteps.h"

#include <string>

#include "Common/Rules/Rewards/Boxes.h"
#include "Game/App/App.h"
#include "Game/Screens/Frame/PageBar.h"

namespace brn {
namespace {

constexpr int today_tab = 0;
constexpr int quests_tab = 1;
constexpr int events_tab = 2;
// This value serves both as the argument of `box_info` and as the index into the record's box
// counts.
constexpr uint8_t opened_box = duffle_c_box;
constexpr uint8_t shown_staff_box = duffle_d_box;
constexpr int boxes_page = 0;
constexpr int quests_page = 3;

}  // namespace

bool RewardsSteps::run_step() {
    switch (run_.step) {
        case Step::rewards_open: open_rewards(); break;
        case Step::rewards_today: rewards_today(); break;
        case Step::rewards_collected: rewards_collected(); break;
        case Step::rewards_quests: rewards_quests(); break;
        case Step::grant_boxes: grant_boxes(); break;
        case Step::boxes_arrived: boxes_arrived(); break;
        case Step::open_box: open_box(); break;
        case Step::box_opening: box_opening(); break;
        case Step::box_opened: box_opened(); break;
        case Step::staff_events: staff_events(); break;
        case Step::staff_event_christmas: staff_event_christmas(); break;
        case Step::staff_rewards_boxes: staff_rewards_boxes(); break;
        case Step::staff_rewards_quests: staff_rewards_quests(); break;
        default: return false;
    }
    return true;
}

double RewardsSteps::since_box_shown() const {
    const double shown_at = run_.app.state.social.box_opened_at;
    // The -1 keeps comparisons such as `> 0.45` false until the opening shows. Shown at 12.0 and
    // asked at 12.5, the result is 0.5.
    return shown_at < 0 ? -1 : run_.now - shown_at;
}

// ---- The rewards window

void RewardsSteps::open_rewards() {
    if (run_.t <= 0.3) return;
    // The clan window makes way for the rewards here and is opened again by the last of these
    // steps.
    run_.app.state.social.clan_open = false;
    show_rewards(run_.app.context, today_tab);
    run_.autotest_next_step(Step::rewards_today);
}

void RewardsSteps::rewards_today() {
    RewardsDesk& desk = run_.app.session.rewards;
    // An answer that comes at once still waits for 0.8 s before the picture. Without an answer
    // after 5 s the error is told and the walk goes on, and the next step then notes the sign-in
    // as missing too.
    if (desk.rewards && run_.t > 0.8) {
        const proto::Rewards& record = *desk.rewards;
        run_.shot("06p_rewards_today");
        run_.say("rewards: %zu quests, week day %u, %s today, %u minutes, %zu events listed", record.quests.size(),
                 unsigned{record.week_at}, record.signed_today ? "signed in" : "not signed in",
                 unsigned{record.minutes}, record.events.size());
        // A run later on the same day finds the sign-in already done and claims nothing. The
        // effect is checked in the next step, which gives the server a second to answer.
        if (!record.signed_today) desk.claim_reward(proto::ClaimKind::sign_in, 0);
        run_.autotest_next_step(Step::rewards_collected);
    } else if (run_.t > 5) {
        run_.check(false, Severity::error, "rewards: the server sent no rewards");
        run_.autotest_next_step(Step::rewards_collected);
    }
}

void RewardsSteps::rewards_collected() {
    const std::optional<proto::Rewards>& record = run_.app.session.rewards.rewards;
    if (run_.t <= 1) return;
    run_.shot("06q_rewards_collected");
    // A record that never came counts as not signed in, and the test for it also guards the read.
    run_.check(record && record->signed_today, Severity::noted, "rewards: signed in today: %s",
               record && record->signed_today ? "yes" : "NO");
    run_.app.state.social.rewards_tab = quests_tab;
    run_.autotest_next_step(Step::rewards_quests);
}

void RewardsSteps::rewards_quests() {
    if (run_.t <= 0.7) return;
    run_.shot("06r_rewards_quests");
    run_.app.state.social.rewards_tab = events_tab;
    run_.autotest_next_step(Step::grant_boxes);
}

// ---- Boxes

void RewardsSteps::grant_boxes() {
    if (run_.t <= 0.7) return;
    run_.shot("06s_rewards_events");
    run_.app.state.social.rewards_open = false;
    Session& session = run_.app.session;
    const std::string account = std::to_string(session.account.account_id);
    // Two boxes of the kind to be opened are granted, and `boxes_arrived` waits for that count;
    // the single gift box is not waited for.
    session.staff.global_staff_edit(account, proto::AccountField::grant_box, 2, box_info(opened_box).key);
    session.staff.global_staff_edit(account, proto::AccountField::grant_box, 1, box_info(gift_box).key);
    run_.autotest_next_step(Step::boxes_arrived);
}

void RewardsSteps::boxes_arrived() {
    // The flag outlives the step, so it is put back on entry to let the request go out once.
    if (run_.entered) rewards_asked_ = false;
    Session& session = run_.app.session;
    // The request goes out once, 1.5 s after the step began, which leaves the grants time to take
    // effect first.
    if (run_.t > 1.5 && !rewards_asked_) {
        session.rewards.request_rewards();
        rewards_asked_ = true;
    }
    const std::optional<proto::Rewards>& record = session.rewards.rewards;
    // This test starts before the request is sent, so a record that already shows two boxes is
    // enough.
    if (run_.t > 1 && record && record->boxes[opened_box] > 1) {
        ShopState& shop = run_.app.state.shop;
        // The present screen has to be kept before the shop is entered, as `box_opened` goes back
        // to it.
        run_.app.state.return_screen = run_.screen();
        shop.page = ShopPage::inventory;
        shop.inventory_tab = InventoryTab::gifts;
        shop.picked_gift = {GiftKind::box, opened_box};
        run_.app.navigation.go(Screen::shop);
        run_.autotest_next_step(Step::open_box);
    } else if (run_.t > 10) {
        run_.check(false, Severity::error, "rewards: the granted boxes never arrived");
        run_.autotest_next_step(Step::open_box);
    }
}

void RewardsSteps::open_box() {
    if (run_.t <= 1) return;
    run_.shot("06t_gift_tab");
    // An earlier opening's time would let `since_box_shown` pass its limits at once, so it is
    // cleared before the box is asked for.
    run_.app.state.social.box_opened_at = -1;
    run_.app.session.rewards.open_box(opened_box);
    run_.autotest_next_step(Step::box_opening);
}

// The opening's picture is taken while the box still shakes, the opened one once it has shown what it held.
void RewardsSteps::box_opening() {
    // The result alone is not enough: the picture also needs the opening to have been on screen
    // for 0.45 s.
    if (run_.app.session.rewards.box_result && since_box_shown() > 0.45) {
        run_.shot("06u_box_opening");
        run_.autotest_next_step(Step::box_opened);
    } else if (run_.t > 5) {
        run_.check(false, Severity::error, "rewards: the box never opened");
        run_.autotest_next_step(Step::box_opened);
    }
}

void RewardsSteps::box_opened() {
    App& app = run_.app;
    std::optional<proto::BoxOpened>& result = app.session.rewards.box_result;
    // The 1.8 s count from the start of the opening, not of this step, so about 1.35 s are left
    // after the first picture.
    if (result && since_box_shown() > 1.8) {
        run_.shot("06v_box_opened");
        run_.say("rewards: a %s held %s", box_info(result->box).name, result->text.c_str());
        // `result` refers to the session's own optional, so this clears it there. It has to come
        // after the message, which still reads the name and text from it.
        result.reset();
        app.state.social.box_opened_at = -1;
        app.navigation.go(app.state.return_screen);
        StaffState& staff = app.state.staff;
        staff.staff_open = true;
        staff.staff_tab = StaffTab::events;
        staff.staff_rewards_asked = false;
        run_.autotest_next_step(Step::staff_events);
    } else if (run_.t > 5) {
        result.reset();
        run_.autotest_next_step(Step::staff_events);
    }
}

// ---- The staff editors of events and rewards

void RewardsSteps::staff_events() {
    if (run_.t <= 1.2) return;
    run_.shot("06w_staff_events");
    StaffState& staff = run_.app.state.staff;
    // Without the staff data the selected event stays as it was, and the pictures are taken all
    // the same.
    if (staff.staff_rewards) {
        const std::vector<EventDef>& events = staff.staff_rewards->events;
        // The count runs down from the end, so the last Christmas event is picked: three events
        // are looked at as 2, 1, 0. The test comes before the decrement takes effect in the body,
        // so an empty list is left at once and the unsigned index never reads outside it.
        for (size_t i = events.size(); i-- > 0;) {
            if (events[i].theme != EventTheme::christmas) continue;
            staff.staff_event = static_cast<int>(i);
            break;
        }
    }
    run_.autotest_next_step(Step::staff_event_christmas);
}

void RewardsSteps::staff_event_christmas() {
    if (run_.t <= 0.6) return;
    run_.shot("06x_staff_event_christmas");
    StaffState& staff = run_.app.state.staff;
    staff.staff_tab = StaffTab::rewards;
    staff.staff_rewards_page = boxes_page;
    // The editor is pointed at a box other than the one that was opened.
    staff.staff_box = shown_staff_box;
    run_.autotest_next_step(Step::staff_rewards_boxes);
}

void RewardsSteps::staff_rewards_boxes() {
    if (run_.t <= 0.6) return;
    run_.shot("06y_staff_rewards_boxes");
    run_.app.state.staff.staff_rewards_page = quests_page;
    run_.autotest_next_step(Step::staff_rewards_quests);
}

void RewardsSteps::staff_rewards_quests() {
    if (run_.t <= 0.6) return;
    run_.shot("06z_staff_rewards_quests");
    run_.app.state.staff.staff_open = false;
    // The walk goes on in the clan window, which `open_rewards` closed.
    run_.app.state.social.clan_open = true;
    run_.autotest_next_step(Step::clan_leave);
}

}  // namespace brn
