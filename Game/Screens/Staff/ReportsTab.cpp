// The Reports tab, where staff read what players reported and close it, and the Recordings tab, where they watch any
// match the server kept.
#include <algorithm>

#include "Common/Rules/Modes.h"
#include "Engine/Core/Text.h"
#include "Game/Client/FrameClock.h"
#include "Game/Client/MapList.h"
#include "Game/Screens/Context/Actions.h"
#include "Game/Screens/Context/ScreenState.h"
#include "Game/Screens/Recordings/LocalRecordings.h"
#include "Game/Screens/Staff/ReviewRules.h"
#include "Game/Screens/Staff/StaffLook.h"
#include "Game/Screens/Staff/StaffRules.h"
#include "Game/Session/Session.h"
#include "Game/Ui/Kit/Buttons.h"
#include "Game/Ui/Kit/Controls.h"
#include "Game/Ui/Kit/Frames.h"
#include "Game/Ui/Kit/Lists.h"
#include "Game/Ui/Kit/Text.h"

namespace brn {
namespace {

using proto::ReportRow;
using proto::ReportState;
using proto::StaffRecordingRow;
using ui::kit::Box;

// The list ends at 422 and the details begin at 430, which leaves a gap of 8, so change the two
// together.
constexpr float report_list_width = 422;
constexpr float report_column = 430;
// Holds two lines of text: in report_row the second ends at 2 + 15 + 16 = 33.
constexpr float report_row_height = 34;
// In recording_row the second line ends at 2 + 18 + 15 = 35.
constexpr float recording_row_height = 36;
constexpr float detail_pitch = 20;
constexpr float value_indent = 90;
constexpr float note_height = 90;
constexpr float button_height = 26;

constexpr int open_only_id = 7600;
constexpr int refresh_reports_id = 7601;
constexpr int report_list_id = 7602;
constexpr int look_up_id = 7603;
constexpr int watch_match_id = 7604;
constexpr int actioned_id = 7605;
constexpr int dismiss_id = 7606;
constexpr int refresh_recordings_id = 7610;
constexpr int recording_list_id = 7611;
constexpr int watch_id = 7612;

constexpr ImU32 grey = staff_colours::label;
constexpr ImU32 white = staff_colours::text;
// A report with exactly this reporter name has it drawn in amber, in the list and in the details.
constexpr const char* system_reporter = "System";
constexpr const char* leave_first = "Leave the match first.";

ImU32 reporter_colour(const ReportRow& report) {
    return report.reporter == system_reporter ? staff_colours::amber : grey;
}

void centred_note(Box area, float y, std::string_view text) {
    ui::kit::text({area.left, y - 9, area.right, y + 9}, text, grey, ui::Align::centre, true, 12);
}

// The target and the time share the first line, split 150 from the right edge; the reason and the
// reporter fill the second. Only an open report has its target in white.
void report_row(const ReportRow& report, Box row) {
    const float top = row.top + 2;
    const bool open = report.state == ReportState::open;
    ui::kit::text({row.left + 6, top, row.right - 150, top + 16}, report.target_name + "  (" + report.target + ")",
                  open ? white : grey, ui::Align::left, true, 12);
    ui::kit::text({row.right - 150, top, row.right - 6, top + 16}, date_text(report.time), grey, ui::Align::right,
                  false, 11);
    ui::kit::text({row.left + 6, top + 15, row.right - 6, top + 31},
                  std::string(report_reason_name(report.reason)) + "  by " + report.reporter, reporter_colour(report),
                  ui::Align::left, false, 11);
}

// Any value besides open and actioned reads as dismissed, so a new state needs its own case here.
const char* state_name(ReportState state) {
    switch (state) {
        case ReportState::open: return "Open";
        case ReportState::actioned: return "Actioned";
        default: return "Dismissed";
    }
}

// Moves the caller's y on by detail_pitch, so successive calls stack downwards and their order is
// the order on screen.
void detail_line(float left, float right, float& y, std::string_view label, std::string_view value, ImU32 colour) {
    ui::kit::text({left, y, left + value_indent, y + 18}, label, grey, ui::Align::left, true, 12);
    ui::kit::text({left + value_indent, y, right, y + 18}, value, colour, ui::Align::left, false, 12);
    y += detail_pitch;
}

// Lays everything out from a running y: six lines, the note's label and its box put the first pair
// of buttons 264 below the column's top, and the second pair 34 lower. A button acts at once, yet
// the rest of the panel is still drawn from `report`, so that must not be a reference into a list
// which a button may replace.
void report_details(ScreenContext& context, StaffState& staff, const ReportRow& report, Box column) {
    const float left = column.left;
    const float right = column.right;
    ui::kit::section_title(left, column.top, right, eng::stringf("Report #%u", report.id));
    float y = column.top + 24;
    detail_line(left, right, y, "Soldier", report.target_name + " (" + report.target + ")", white);
    detail_line(left, right, y, "Reason", report_reason_name(report.reason), white);
    detail_line(left, right, y, "Reported by", report.reporter,
                report.reporter == system_reporter ? staff_colours::amber : white);
    detail_line(left, right, y, "When", date_text(report.time), white);
    const bool open = report.state == ReportState::open;
    detail_line(left, right, y, "State", state_name(report.state), open ? staff_colours::green : grey);
    // Match number 0 means that no recording is kept.
    detail_line(left, right, y, "Match", report.match ? eng::stringf("#%u (recorded)", report.match) : "none kept",
                white);
    ui::kit::text({left, y, right, y + 18}, "Note", grey, ui::Align::left, true, 12);
    y += detail_pitch;
    ui::kit::dark_box({left, y, right, y + note_height});
    if (report.note.empty()) {
        ui::kit::text({left + 6, y + 4, right - 6, y + 21}, "(none)", grey, ui::Align::left, false, 12);
    } else {
        draw_wrapped_lines(left + 6, y + 4, right - 6, report.note, white, 3);
    }
    y += note_height + 10;

    // In a column 400 wide half is 200, and the buttons run from 0 to 194 and from 200 to 394.
    const float half = (right - left) / 2;
    const Box first{left, y, left + half - 6, y + button_height};
    const Box second{left + half, y, right - 6, y + button_height};
    if (ui::kit::text_button(look_up_id, first, "Look up the account"))
        look_up_reported_account(staff, context.session.moderation, report.target);
    const bool recorded = report.match != 0;
    const bool may_play = playback_allowed(context.navigation.screen());
    // The later test overrides this one, so where playback isn't allowed the hint is to leave the
    // match even if nothing was recorded. It stays null when the button can be used.
    const char* watch_hint = !recorded ? "The match was not recorded, or is no longer kept." : nullptr;
    if (!may_play) watch_hint = leave_first;
    if (ui::kit::text_button(watch_match_id, second, "Watch the match", recorded && may_play, watch_hint)) {
        // The match is picked here because recordings_tab reports on the download of
        // staff_recording and start_finished_download plays only that one. The tab has to change
        // as well, since start_finished_download is called from recordings_tab alone.
        staff.staff_recording = report.match;
        context.session.recordings.server_staff_watch(report.match);
        switch_staff_tab(staff, StaffTab::recordings);
    }
    const Box third{first.left, first.top + 34, first.right, first.bottom + 34};
    const Box fourth{second.left, second.top + 34, second.right, second.bottom + 34};
    // Both closing buttons need an open report, so one already closed can't be changed from here.
    if (ui::kit::text_button(actioned_id, third, "Mark actioned", open)) {
        context.session.moderation.set_report_state(report.id, ReportState::actioned);
        // reports_tab is past its check for this frame, so the list is asked for again on the next
        // one, after set_report_state has run.
        staff.staff_list_asked = false;
    }
    if (ui::kit::text_button(dismiss_id, fourth, "Dismiss", open)) {
        context.session.moderation.set_report_state(report.id, ReportState::dismissed);
        staff.staff_list_asked = false;
    }
}

void recording_row(ScreenContext& context, const StaffRecordingRow& recording, Box row) {
    const float top = row.top + 2;
    ui::kit::text({row.left + 6, top, row.left + 78, top + 16}, eng::stringf("#%u", recording.match), white,
                  ui::Align::left, true, 12);
    ui::kit::text({row.left + 80, top, row.left + 356, top + 16},
                  std::string(mode_info(recording.mode).name) + " on " + context.maps.map_title(recording.map), white,
                  ui::Align::left, true, 12);
    ui::kit::text({row.left + 360, top, row.left + 516, top + 16}, date_text(recording.started), grey, ui::Align::left,
                  false, 11);
    // A negative length counts as 0; without the clamp, the cast would turn -1 into a number just
    // under 2^64.
    ui::kit::text({row.left + 520, top, row.left + 600, top + 16},
                  format_span(static_cast<uint64_t>(std::max(0, recording.seconds))), grey, ui::Align::left, false, 11);
    if (recording.playing) {
        ui::kit::text({row.left + 600, top, row.right - 6, top + 16}, "being played", staff_colours::green,
                      ui::Align::right, true, 11);
    } else {
        // Dividing by a double keeps the fraction for rounding: 204800 bytes read as 200 KB.
        ui::kit::text({row.left + 600, top, row.right - 6, top + 16}, eng::stringf("%.0f KB", recording.bytes / 1024.0),
                      grey, ui::Align::right, false, 11);
    }
    const float second = top + 18;
    // The names stop 120 short of the right edge, where the number of reports goes.
    ui::kit::text({row.left + 6, second, row.right - 120, second + 15}, recording.names, grey, ui::Align::left, false,
                  11);
    if (recording.reports > 0) {
        ui::kit::text({row.right - 120, second, row.right - 6, second + 15},
                      eng::stringf("%u report%s", recording.reports, recording.reports == 1 ? "" : "s"),
                      staff_colours::amber, ui::Align::right, true, 11);
    }
}

// A finished download of the picked recording starts playback, though never over a match.
void start_finished_download(ScreenContext& context, StaffState& staff) {
    std::optional<proto::RecordingDownload>& download = context.session.recordings.recording;
    // Anything but a complete download of the picked match, free of errors, is left where it is.
    // Picking another row therefore holds playback back until the download's own row is picked
    // again.
    if (!download || download->match != staff.staff_recording || !download->done || !download->error.empty()) return;
    // Returns with the download still in place, so it can start on a later frame, once the screen
    // allows it.
    if (!playback_allowed(context.navigation.screen())) return;
    // Takes the bytes out before the reset destroys them. The reset also keeps the next frame from
    // starting the same playback again.
    const eng::Bytes bytes = std::move(download->bytes);
    download.reset();
    staff.staff_open = false;
    context.match.watch_recording(bytes);
}

}  // namespace

// staff_list_asked allows one request per need: the first frame asks and sets it, and whatever
// clears it makes the next frame ask again. The list, the pick and the details are then worked out
// anew from the answer held in moderation.reports.
void reports_tab(ScreenContext& context, Box area) {
    StaffState& staff = context.state.staff;
    Moderation& moderation = context.session.moderation;
    if (!staff.staff_list_asked) {
        moderation.request_reports(staff.staff_open_only);
        staff.staff_list_asked = true;
    }
    // The checkbox changes staff_open_only itself, and the cleared flag makes the next frame ask
    // with the new choice.
    if (ui::kit::checkbox(open_only_id, area.left, area.top, "Open reports only", &staff.staff_open_only)) {
        staff.staff_list_asked = false;
    }
    if (ui::kit::text_button(refresh_reports_id, {area.right - 90, area.top, area.right, area.top + 20}, "Refresh")) {
        staff.staff_list_asked = false;
    }

    // An empty list to refer to until there is an answer. Being static it lasts as long as the
    // reference, and neither branch below copies a list.
    static const std::vector<ReportRow> none;
    const std::vector<ReportRow>& reports = moderation.reports ? *moderation.reports : none;
    // Finds the pick by id and not by position, so it survives a new list with another order or
    // length.
    const auto shown = std::ranges::find(reports, staff.staff_report, &ReportRow::id);
    const Box list{area.left, area.top + 26, area.left + report_list_width, area.bottom};
    const int selected = shown == reports.end() ? -1 : static_cast<int>(shown - reports.begin());
    const int clicked =
        ui::kit::row_list(report_list_id, list, static_cast<int>(reports.size()), report_row_height, selected,
                          [&](int index, Box row, bool, bool) { report_row(reports[index], row); });
    if (clicked >= 0) staff.staff_report = reports[clicked].id;
    // An empty answer and a missing one read differently.
    if (reports.empty()) centred_note(list, list.top + 60, moderation.reports ? "No reports." : "Asking the server...");

    const Box column{area.left + report_column, area.top + 26, area.right, area.bottom};
    // Looked up again because the click may have changed staff_report: the details follow at once,
    // the highlight one frame later.
    const auto picked = std::ranges::find(reports, staff.staff_report, &ReportRow::id);
    // Also taken when the picked report has dropped out of the list, as a closed one may when only
    // open reports are asked for.
    if (picked == reports.end()) {
        centred_note(column, area.top + 60, "Pick a report.");
        return;
    }
    // A copy: a button may ask for the list again.
    const ReportRow report = *picked;  // NOLINT(performance-unnecessary-copy-initialization)
    report_details(context, staff, report, column);
}

// Asks for its rows through the same staff_list_asked flag as reports_tab. Below the list it
// follows the download of the picked match: its status, the button that requests it, and the start
// of playback once it is complete.
void recordings_tab(ScreenContext& context, Box area) {
    StaffState& staff = context.state.staff;
    Recordings& recordings = context.session.recordings;
    if (!staff.staff_list_asked) {
        recordings.server_staff_recordings();
        staff.staff_list_asked = true;
    }
    ui::kit::text({area.left, area.top, area.right - 100, area.top + 20},
                  "Every match this server played, newest first: what everyone was sent, seen from nobody's seat.",
                  grey, ui::Align::left, false, 12);
    if (ui::kit::text_button(refresh_recordings_id, {area.right - 90, area.top, area.right, area.top + 20},
                             "Refresh")) {
        staff.staff_list_asked = false;
    }

    static const std::vector<StaffRecordingRow> none;
    const std::vector<StaffRecordingRow>& rows = recordings.staff_recordings ? *recordings.staff_recordings : none;
    // staff_recording can name a match that has no row, as when it was set from a report before
    // the rows came. Then nothing is highlighted, but its download is still followed and played.
    const auto picked = std::ranges::find(rows, staff.staff_recording, &StaffRecordingRow::match);
    const Box list{area.left, area.top + 26, area.right, area.bottom - 40};
    const int clicked =
        ui::kit::row_list(recording_list_id, list, static_cast<int>(rows.size()), recording_row_height,
                          picked == rows.end() ? -1 : static_cast<int>(picked - rows.begin()),
                          [&](int index, Box row, bool, bool) { recording_row(context, rows[index], row); });
    if (clicked >= 0) staff.staff_recording = rows[clicked].match;
    if (rows.empty()) {
        centred_note(list, list.top + 60, recordings.staff_recordings ? "No recordings kept." : "Asking the server...");
    }

    // Refers to the session's own download, so its last use must come before
    // start_finished_download, which may reset it.
    const std::optional<proto::RecordingDownload>& download = recordings.recording;
    const std::string status = download_status(download, staff.staff_recording);
    const ImU32 status_colour = download && !download->error.empty() ? staff_colours::red : white;
    ui::kit::text({area.left, area.bottom - 30, area.right - 140, area.bottom - 12}, status, status_colour,
                  ui::Align::left, false, 12);

    // UINT32_MAX stands for no pick here, whereas in a report's match 0 stands for none.
    const bool chosen = staff.staff_recording != UINT32_MAX;
    const bool may_play = playback_allowed(context.navigation.screen());
    // Disabled while the picked match is being downloaded, so that it isn't requested twice; after
    // an error it can be tried again.
    const bool may_watch = chosen && may_play && !download_under_way(download, staff.staff_recording);
    if (ui::kit::text_button(watch_id, {area.right - 130, area.bottom - 34, area.right, area.bottom - 8}, "Watch",
                             may_watch, may_play ? nullptr : leave_first)) {
        recordings.server_staff_watch(staff.staff_recording);
    }
    // Checked whenever this tab is drawn, so a download that ends while another tab is shown
    // starts only when this one is drawn again.
    start_finished_download(context, staff);
}

}  // namespace brn
