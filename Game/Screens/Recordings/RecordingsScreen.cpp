// The recordings page: the matches the player played, from the server's list and this PC's folder, with a memo each.
#include <filesystem>

#include "Common/Rules/Modes.h"
#include "Engine/Core/Text.h"
#include "Game/Client/MapList.h"
#include "Game/Screens/Context/Actions.h"
#include "Game/Screens/Context/ScreenState.h"
#include "Game/Screens/Frame/LayoutPages.h"
#include "Game/Screens/Frame/PageBar.h"
#include "Game/Screens/Recordings/LocalRecordings.h"
#include "Game/Screens/Recordings/Recordings.h"
#include "Game/Session/Session.h"
#include "Game/Ui/ImageStore.h"
#include "Game/Ui/Kit.h"
#include "Game/Ui/Page.h"
#include "Game/Ui/Toasts.h"

namespace brn {
namespace {

// Element numbers in the "PageReplay" layout; they have to agree with that layout. memo_edit_id
// below is not one of them but the id of the kit's edit box.
constexpr int list_element = 25;
constexpr int mode_text = 26;
constexpr int result_text = 27;
constexpr int length_text = 28;
constexpr int soldiers_text = 29;
constexpr int details_text = 30;
constexpr int memo_text = 31;
constexpr int map_image = 32;
constexpr int watch_button = 33;
constexpr int delete_button = 34;
constexpr int ticker_element = 35;
constexpr int back_button = 24;
constexpr int refresh_button = 37;
constexpr int memo_button = 40;
constexpr int memo_edit_id = 9901;
// Used both for the edit box and for cleaning the text in keep_memo, so the two agree on the
// longest memo.
constexpr int memo_limit = 200;

constexpr ImU32 grey = 0xff848c8c;
constexpr ImU32 light = 0xffc2c8c8;
constexpr ImU32 bright = 0xffe8ecec;
constexpr ImU32 memo_heading = 0xff60cef0;

// In the order of the cells that list_rows builds; a column added or moved in one has to change in
// the other.
const std::string column_titles[] = {"No.", "Date", "Game", "Players", "Map", "Result"};

ui::ListCell cell(std::string text, ImU32 colour, ui::Align align, bool bold) {
    ui::ListCell made;
    made.text = std::move(text);
    made.colour = colour;
    made.align = align;
    made.bold = bold;
    return made;
}

bool in_match(ScreenContext& context) {
    const Screen screen = context.navigation.screen();
    return context.session.match.in_match() || screen == Screen::loading || screen == Screen::match ||
           screen == Screen::result;
}

std::vector<ui::ListRow> list_rows(ScreenContext& context, const std::vector<RecordingEntry>& entries) {
    std::vector<ui::ListRow> rows;
    for (size_t index = 0; index < entries.size(); ++index) {
        const RecordingEntry& entry = entries[index];
        ui::ListRow row;
        // The row's index in entries, which page_contents uses to get from a click back to the
        // entry. It holds for this frame's list alone, since the next one may be ordered
        // differently.
        row.key = static_cast<int>(index);
        row.cells = {cell(std::to_string(entry.match), grey, ui::Align::centre, false),
                     cell(date_text(entry.started), light, ui::Align::centre, false),
                     cell(mode_info(static_cast<GameMode>(entry.mode)).name, bright, ui::Align::left, true),
                     cell(std::to_string(entry.soldiers), light, ui::Align::centre, false),
                     cell(context.maps.map_title(entry.map), bright, ui::Align::left, false),
                     cell(entry.result_text(), entry.result_color(), ui::Align::centre, true)};
        rows.push_back(std::move(row));
    }
    return rows;
}

// Stores the edited text in memory first and then writes the whole memo file. Editing ends even
// when the write fails, and the memo then lasts until the next scan clears the map.
void keep_memo(RecordingsState& state, const RecordingEntry& entry) {
    state.memos[entry.memo_key()] = eng::sanitize_text(state.memo_text, memo_limit);
    if (!save_memos(state, replays_folder()))
        ui::show_toast(ui::Toast::error,
                       "The memo could not be written to this PC: it is gone when the list is read again.");
    state.editing_memo = false;
}

// Draws the right side for the selected entry and runs the memo editor. memo_text holds the text
// being edited and the map holds the stored one, so leaving the editor without keep_memo changes
// nothing.
void details(ScreenContext& context, const ui::Page& page, const RecordingEntry& entry) {
    RecordingsState& state = context.state.recordings;
    page.draw_image(map_image, ui::images()->map_picture(entry.map));
    page.draw_text(mode_text, mode_info(static_cast<GameMode>(entry.mode)).name, bright);
    std::string result = "-";
    // For a recording that is just on this PC the line stays "-", since its result and side were
    // never filled in.
    if (entry.on_server) {
        result = entry.result_text();
        if (entry.side == 0) result += "  (Red)";
        if (entry.side == 1) result += "  (Blue)";
    }
    page.draw_text(result_text, result, entry.result_color());
    // A length of 0 means unknown, as with a recording read from this PC's folder.
    page.draw_text(length_text, entry.seconds == 0 ? "-" : format_minutes_seconds(entry.seconds), light);
    page.draw_text(soldiers_text, eng::stringf("%u soldiers", entry.soldiers), light);
    std::string text = eng::stringf("Match #%u on %s\n%s\n%s", entry.match,
                                    entry.server_name.empty() ? "?" : entry.server_name.c_str(),
                                    date_text(entry.started).c_str(), context.maps.map_title(entry.map).c_str());
    text += entry.on_server ? "\nOn the server: kept" : "\nOn the server: no longer kept";
    text += entry.local_path.empty() ? "\nOn this PC: not yet (Play keeps it)"
                                     : eng::stringf("\nOn this PC: kept, %.0f KB", entry.bytes / 1024.0);
    page.draw_wrapped_text(details_text, text, light);

    ui::kit::text({710, 430, 900, 448}, "Memo", memo_heading, ui::Align::left, true, 11);
    // Looking up a match with no memo adds an empty one to the map; save_memos leaves such entries
    // out of the file.
    std::string& memo = state.memos[entry.memo_key()];
    if (state.editing_memo) {
        if (ui::kit::edit_box(memo_edit_id, {703, 453, 977, 557}, state.memo_text, memo_limit,
                              "a note of your own on this match", false, true, 0xaa000000, 0xffffffff))
            keep_memo(state, entry);
    } else if (memo.empty()) {
        page.draw_wrapped_text(memo_text, "(none)", grey);
    } else {
        page.draw_wrapped_text(memo_text, memo, bright);
    }
    if (page.draw_button(memo_button, true, nullptr, state.editing_memo ? "Keep the memo" : "Write a memo")) {
        if (state.editing_memo) {
            keep_memo(state, entry);
        } else {
            // Starts from the stored memo, so that writing again changes the old text instead of
            // beginning empty.
            state.memo_text = memo;
            state.editing_memo = true;
        }
    }
}

// A file that is already gone is no error for std::filesystem::remove, so it too is told as
// deleted.
void delete_copy(RecordingsState& state, const RecordingEntry& entry) {
    std::error_code error;
    std::filesystem::remove(entry.local_path, error);
    // Cleared on failure as well, so the next list shows what is really in the folder.
    state.local_current = false;
    if (error) {
        ui::show_toast(ui::Toast::error, "This PC's copy of match %u could not be deleted.", entry.match);
    } else {
        ui::show_toast(ui::Toast::info, "This PC's copy of match %u is deleted.", entry.match);
    }
}

void download_bar(ScreenContext& context) {
    const RecordingsState& state = context.state.recordings;
    const std::optional<proto::RecordingDownload>& download = context.session.recordings.recording;
    // The session's record may belong to another fetch, so the bar is drawn just for the match
    // this page waits for.
    if (!state.pending || !download || download->match != state.pending->match) return;
    // A size of 0 means that the server has not told it yet, and it must not be divided by.
    const float fraction = download->size == 0 ? 0 : static_cast<float>(download->received) / download->size;
    ui::kit::fill_rect({682, 672, 997, 680}, 0xff121414);
    // The bar is 315 wide: with 30 of 40 bytes received the fraction is 0.75, so it reaches from
    // 682 to 918.25 and the text says 75%.
    ui::kit::fill_rect({682, 672, 682 + 315 * std::min(fraction, 1.0f), 680}, 0xff50d296);
    const std::string text = download->size == 0
                                 ? std::string("Asking the server...")
                                 : eng::stringf("Downloading match %u: %.0f%%", download->match, fraction * 100);
    ui::kit::text({682, 650, 997, 670}, text, light, ui::Align::left, false, 11);
}

// Builds the list afresh on each frame, finds the selection in it, then draws the list, the
// buttons and the details in turn. selected points into entries and must not outlive this call;
// what lasts between frames is the key in state.selected.
void page_contents(ScreenContext& context, const ui::Page& page) {
    RecordingsState& state = context.state.recordings;
    Session& session = context.session;
    page.draw({26, 27, 28, 29, 30, 31, ticker_element});
    ui::kit::text({36, 86, 664, 108},
                  "The matches you played: the server keeps them a while, and this PC keeps what you play or record.",
                  light, ui::Align::left, true, 11);

    const std::vector<RecordingEntry> entries =
        list_recordings(state, session.recordings.recordings, session.joined.server_name, replays_folder());
    const RecordingEntry* selected = nullptr;
    int selected_index = -1;
    for (size_t index = 0; index < entries.size(); ++index) {
        // Found by key and not by position, so the selection stays with its match when a refresh
        // or a new recording shifts the rows. If the match is no longer listed, selected stays
        // null and the details are not drawn.
        if (state.selected && key_of(entries[index]) == *state.selected) {
            selected = &entries[index];
            selected_index = static_cast<int>(index);
        }
    }
    const std::vector<ui::ListRow> rows = list_rows(context, entries);
    const ui::ListHit hit = page.draw_list_box(list_element, rows, selected_index, column_titles);
    // Handled before the buttons, so that they already act on the row clicked in this frame.
    if (hit.clicked && hit.key >= 0 && hit.key < static_cast<int>(entries.size())) {
        selected = &entries[static_cast<size_t>(hit.key)];
        state.selected = key_of(*selected);
        // A click on a row drops a memo that is being written, since memo_text would otherwise be
        // stored under the newly selected match.
        state.editing_memo = false;
    }
    if (entries.empty()) {
        ui::kit::text({30, 300, 669, 330},
                      session.recordings.recordings ? "No recordings yet: finish a match and it is here."
                                                    : "Asking the server...",
                      grey, ui::Align::centre, true, 12);
    }

    // One download at a time: while it is waited for, watching, deleting and refreshing are all
    // off.
    const bool busy = state.pending.has_value();
    const bool playing = in_match(context);
    const bool can_watch = selected && !busy && !playing;
    // The button stands first in the condition, so it is drawn even on a double click.
    const bool watch =
        page.draw_button(watch_button, can_watch, nullptr, playing ? "Leave the match first" : "Watch it") ||
        hit.double_clicked;
    // Tested again because a double click does not pass through the button and its disabled state.
    if (watch && can_watch) {
        watch_row(context, *selected);
    }
    if (page.draw_button(delete_button, selected && !selected->local_path.empty() && !busy, nullptr,
                         "Delete this PC's copy (the server keeps its own a while)") &&
        selected) {
        delete_copy(state, *selected);
    }
    if (page.draw_button(refresh_button, !busy, nullptr, "Ask the server again")) {
        session.recordings.request_recordings();
        // Refreshing renews both halves of the list: the server is asked and the folder is read
        // again.
        state.local_current = false;
    }
    if (selected) {
        // Still shows this frame's entries, so a copy deleted just above is marked as kept until
        // the next frame.
        details(context, page, *selected);
    }
    download_bar(context);
}

}  // namespace

void recordings_screen(ScreenContext& context) {
    RecordingsState& state = context.state.recordings;
    Session& session = context.session;
    // The server is asked once and not on each frame; without a lobby connection list_asked stays
    // false, so the request goes out when the connection is there. This PC's recordings are listed
    // meanwhile.
    if (!state.list_asked && session.link.in_lobby()) {
        session.recordings.request_recordings();
        state.list_asked = true;
        state.local_current = false;
    }
    const ui::Page& page = layout_page(context, "PageReplay");
    // Stays at nothing when begin_screen returns false, so applying it below is harmless then.
    PageBarChoice choice = PageBarChoice::nothing;
    if (ui::kit::begin_screen("##page_replay")) {
        choice = page_bar(context, recordings_tab);
        page_contents(context, page);
        if (page.draw_button(back_button, true, nullptr, "Back")) {
            state.editing_memo = false;
            const Screen back = context.state.return_screen;
            // Going back to this page would lead nowhere, so it and the shop are replaced by the
            // channels page.
            context.navigation.go(back == Screen::shop || back == Screen::recordings ? Screen::channels : back);
        }
        status_bar(context, "Replay");
    }
    ui::kit::end_screen();
    // Applied after end_screen, when the drawing of this page is complete.
    apply_page_bar(context, choice);
}

}  // namespace brn
