// The report dialog, the kick-vote dialog and the banner of a running vote: for every player, staff or not.
#include <algorithm>
#include <cmath>

#include "Engine/Core/Text.h"
#include "Engine/Platform/KeyCodes.h"
#include "Engine/Platform/Window.h"
#include "Game/Client/FrameClock.h"
#include "Game/Screens/Context/ScreenState.h"
#include "Game/Screens/Staff/Staff.h"
#include "Game/Screens/Staff/StaffLook.h"
#include "Game/Screens/Staff/VoteCandidates.h"
#include "Game/Session/Session.h"
#include "Game/Ui/Drawing.h"
#include "Game/Ui/Kit/Buttons.h"
#include "Game/Ui/Kit/Controls.h"
#include "Game/Ui/Kit/Frames.h"
#include "Game/Ui/Kit/Lists.h"
#include "Game/Ui/Kit/Text.h"
#include "Game/Ui/Kit/Windows.h"

namespace brn {
namespace {

using ui::kit::Box;

constexpr Box report_box{262, 150, 762, 600};
constexpr Box report_list_box{278, 206, 492, 540};
constexpr float report_row_height = 24;
constexpr float reason_left = 508;
constexpr float reason_top = 208;
constexpr float reason_pitch = 24;
constexpr Box note_box{508, 382, 746, 404};
constexpr Box report_button_box{526, 554, 636, 584};
constexpr Box report_cancel_box{646, 554, 746, 584};
constexpr int note_limit = 200;

constexpr Box vote_box{312, 170, 712, 580};
constexpr Box vote_list_box{328, 228, 696, 520};
constexpr float vote_row_height = 26;
constexpr Box call_button_box{476, 534, 586, 564};
constexpr Box vote_cancel_box{596, 534, 696, 564};

// The radio buttons take the ids from `reason_id` upwards, one for each reason, so there is room
// for 10 reasons before they run into `note_id`.
constexpr int report_list_id = 7200;
constexpr int reason_id = 7210;
constexpr int note_id = 7220;
constexpr int report_button_id = 7221;
constexpr int report_cancel_id = 7222;
constexpr int vote_list_id = 7230;
constexpr int call_button_id = 7231;
constexpr int vote_cancel_id = 7232;

// The banner is in design units.
constexpr ui::Area banner_active{540, 92, 520, 74};
constexpr ui::Area banner_finished{540, 92, 520, 40};
constexpr float finished_seconds = 5;
constexpr float banner_left = 554;

constexpr float bold_size = 12;
constexpr float small_size = 11;
constexpr ImU32 white = staff_colours::text;
constexpr ImU32 grey = staff_colours::label;

void heading(float left, float top, std::string_view text) {
    ui::kit::text({left, top, left + 240, top + 18}, text, grey, ui::Align::left, true, bold_size);
}

void nobody_here(Box list, float y) {
    ui::kit::text({list.left, y - 9, list.right, y + 9}, "Nobody else is here.", grey, ui::Align::centre, true,
                  bold_size);
}

// Gives -1 for 0, which stands for nobody picked, and also for someone who has left the list
// since, so an old target marks no row.
int index_of(const std::vector<VoteCandidate>& candidates, uint32_t soldier) {
    const auto found = std::ranges::find(candidates, soldier, &VoteCandidate::soldier);
    return soldier == 0 || found == candidates.end() ? -1 : static_cast<int>(found - candidates.begin());
}

// The call comes first because it reads the very fields that are cleared after it. The reason is
// not cleared, so it stays picked for the next report.
void send_report(ScreenContext& context, StaffState& staff) {
    context.session.moderation.report_player(staff.report_target, staff.report_target_name,
                                             static_cast<ReportReason>(staff.report_reason), staff.report_note);
    staff.report_open = false;
    staff.report_note.clear();
    staff.report_target = 0;
    staff.report_target_name.clear();
    ui::kit::close_window();
}

}  // namespace

void report_modal(ScreenContext& context) {
    StaffState& staff = context.state.staff;
    // A false result means there is no window to fill: the flag is cleared and the function leaves
    // without end_window().
    if (!ui::kit::begin_window("Report", report_box, "REPORT A PLAYER", &staff.report_open)) {
        staff.report_open = false;
        return;
    }
    // Built anew on each call, so a row number holds for this call only. That is why the pick is
    // stored as a soldier's id and not as an index.
    const std::vector<VoteCandidate> candidates = vote_candidates(context.session.lobby, context.session.joined.my_id);
    heading(278, 186, "Who");
    const int picked =
        ui::kit::row_list(report_list_id, report_list_box, static_cast<int>(candidates.size()), report_row_height,
                          index_of(candidates, staff.report_target), [&](int index, Box row, bool, bool) {
                              ui::kit::text({row.left + 6, row.top, row.right, row.bottom}, candidates[index].code_name,
                                            white, ui::Align::left, true, bold_size);
                          });
    // The name is stored beside the id because the soldier may leave the list before the report is
    // sent, and could then no longer be looked up.
    if (picked >= 0) {
        staff.report_target = candidates[picked].soldier;
        staff.report_target_name = candidates[picked].code_name;
    }
    if (candidates.empty()) nobody_here(report_list_box, 230);

    heading(reason_left, 186, "Why");
    // Brings a stored number into range before it is compared with the radio buttons or cast to
    // ReportReason.
    staff.report_reason = std::clamp(staff.report_reason, 0, report_reason_count - 1);
    for (int reason = 0; reason < report_reason_count; ++reason) {
        const float y = reason_top + reason_pitch * static_cast<float>(reason);
        if (ui::kit::radio(reason_id + reason, reason_left, y, report_reason_name(static_cast<ReportReason>(reason)),
                           staff.report_reason == reason)) {
            staff.report_reason = reason;
        }
    }
    heading(reason_left, 362, "What happened (optional)");
    ui::kit::edit_box(note_id, note_box, staff.report_note, note_limit, "a few words for staff", false, true,
                      staff_colours::field_back, staff_colours::field_text);
    ui::kit::wrapped_text({note_box.left, note_box.bottom + 8, note_box.right, note_box.bottom + 60},
                          "Staff see the report and the match's recording. Reporting someone falsely is itself "
                          "reported.",
                          grey, small_size);

    // Goes by the stored target, not by the list: someone who has just left the room can still be
    // reported, though no row is marked any more.
    const bool chosen = staff.report_target != 0;
    // Cancel is neither drawn nor read in the call where Report was clicked, so one call never
    // does both.
    if (ui::kit::text_button(report_button_id, report_button_box, "Report", chosen, chosen ? nullptr : "Pick who.")) {
        send_report(context, staff);
    } else if (ui::kit::text_button(report_cancel_id, report_cancel_box, "Cancel")) {
        // Leaves the target, the reason and the note as they are; only sending clears the target
        // and the note.
        staff.report_open = false;
        ui::kit::close_window();
    }
    // Needed after both buttons as well: close_window() does not take the place of the call that
    // pairs with begin_window().
    ui::kit::end_window();
}

void vote_call_modal(ScreenContext& context) {
    StaffState& staff = context.state.staff;
    if (!ui::kit::begin_window("VoteCall", vote_box, "KICK A PLAYER", &staff.vote_call_open)) {
        staff.vote_call_open = false;
        return;
    }
    const std::vector<VoteCandidate> candidates = vote_candidates(context.session.lobby, context.session.joined.my_id);
    ui::kit::text({328, 206, 700, 224}, "Your side votes; a majority of it puts them out for 10 minutes.", grey,
                  ui::Align::left, true, bold_size);
    // Worked out before this call's click is read, so a newly clicked row is marked, and the call
    // button follows it, from the next call on.
    const int target = index_of(candidates, staff.vote_call_target);
    const int clicked =
        ui::kit::row_list(vote_list_id, vote_list_box, static_cast<int>(candidates.size()), vote_row_height, target,
                          [&](int index, Box row, bool, bool) {
                              // The name and the reason share one row box, the name set to the
                              // left and the reason to the right.
                              const VoteCandidate& candidate = candidates[index];
                              ui::kit::text({row.left + 6, row.top, row.right - 8, row.bottom}, candidate.code_name,
                                            candidate.may_be_voted ? white : grey, ui::Align::left, true, bold_size);
                              if (!candidate.may_be_voted) {
                                  ui::kit::text({row.left + 6, row.top, row.right - 8, row.bottom}, candidate.why_not,
                                                grey, ui::Align::right, false, small_size);
                              }
                          });
    // Rows that can't be voted on still report clicks, but these are ignored and the earlier
    // target stays.
    if (clicked >= 0 && candidates[clicked].may_be_voted) staff.vote_call_target = candidates[clicked].soldier;
    if (candidates.empty()) nobody_here(vote_list_box, 260);

    // Asks the fresh list again, unlike the report: a target who has left, gone to observe or
    // changed sides since the pick turns the button off. The index test must come first, as -1 is
    // no valid row.
    const bool may_call = target >= 0 && candidates[target].may_be_voted;
    if (ui::kit::text_button(call_button_id, call_button_box, "Call the vote", may_call)) {
        context.session.moderation.call_vote(staff.vote_call_target);
        staff.vote_call_open = false;
        // Cleared once the vote is called, so the next dialog starts with nobody picked; Cancel
        // below keeps the target.
        staff.vote_call_target = 0;
        ui::kit::close_window();
    } else if (ui::kit::text_button(vote_cancel_id, vote_cancel_box, "Cancel")) {
        staff.vote_call_open = false;
        ui::kit::close_window();
    }
    ui::kit::end_window();
}

// Meant to be called for each frame. Besides drawing, it reads the voting keys and drops the vote
// once its time is over.
void vote_banner(ScreenContext& context) {
    Moderation& moderation = context.session.moderation;
    if (!moderation.vote) return;
    proto::VoteState& vote = *moderation.vote;
    const double elapsed = context.clock.now - moderation.vote_at;
    // `seconds_left` is the count at `vote_at` and is not lowered here; the time since then is
    // taken off instead. An active vote with 20 seconds left stays for 21, showing 0 through the
    // last one, while a finished one goes after 5.
    const double lifetime = vote.active ? static_cast<double>(vote.seconds_left) + 1 : finished_seconds;
    if (elapsed > lifetime) {
        vote.target_name.clear();
        vote.caller_name.clear();
        vote.outcome.clear();
        // `vote` refers to what is dropped here, so nothing may use it from this line on, hence
        // the return below.
        moderation.vote.reset();
        // This text stands in for a missing outcome, so a leftover one could otherwise show up
        // under the next vote.
        context.state.staff.vote_outcome.clear();
        return;
    }
    const ui::Palette& colours = ui::palette();
    // ImGui draws the foreground list after its windows, so the banner lies on top of them.
    ImDrawList* list = ImGui::GetForegroundDrawList();
    ImFont* semibold = ui::font_semibold();
    ImFont* regular = ui::font_regular();
    if (!vote.active) {
        ui::draw_frame(list, banner_finished);
        // The outcome that came with the vote wins; the one kept in the staff state is used only
        // when that is empty.
        const std::string& outcome = vote.outcome.empty() ? context.state.staff.vote_outcome : vote.outcome;
        ui::draw_text(list, semibold, 15, 800, 103, ui::color_u32(colours.light_gold), outcome, ui::Align::centre,
                      true);
        return;
    }
    ui::draw_frame(list, banner_active);
    ui::draw_text(list, semibold, 15, banner_left, 100, ui::color_u32(colours.light_gold),
                  "VOTE: remove " + vote.target_name + " from the room?");
    // Stops at 0, as the banner outlives the countdown by a second.
    const double left = std::max(0.0, static_cast<double>(vote.seconds_left) - elapsed);
    ui::draw_text(list, regular, 13, banner_left, 122, ui::color_u32(colours.muted),
                  eng::stringf("Called by %s.  Yes %u, No %u (%u of %u needed).  %.0f s", vote.caller_name.c_str(),
                               vote.yes, vote.no, vote.needed, vote.voters, left));
    // The keys are read only inside this branch, so F1 and F2 cast nothing for a player who may
    // not vote. If both go down in one frame, F1 counts.
    if (vote.may_vote) {
        ui::draw_text(list, semibold, 13, banner_left, 142, ui::color_u32(colours.yellow), "F1  Yes");
        ui::draw_text(list, semibold, 13, 650, 142, ui::color_u32(colours.red_side), "F2  No");
        const eng::InputState& input = context.window.input;
        if (input.was_pressed(eng::key::f1)) {
            moderation.cast_vote(true);
        } else if (input.was_pressed(eng::key::f2)) {
            moderation.cast_vote(false);
        }
    } else {
        // Two cases lead here, being the target and having voted already, and only the first can
        // be told by the id.
        const bool about_me = vote.target == context.session.joined.my_id;
        ui::draw_text(list, regular, 13, banner_left, 142, ui::color_u32(colours.muted),
                      about_me ? "This vote is about you." : "You have voted.");
    }
}

}  // namespace brn
