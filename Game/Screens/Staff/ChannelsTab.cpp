// The Channels tab: the server's lobby channels and its message of the day, for its Owner and Admins.
#include <algorithm>

#include "Common/Rules/Channels.h"
#include "Common/Rules/Modes.h"
#include "Common/Rules/Ranks.h"
#include "Engine/Core/Text.h"
#include "Game/Screens/Context/ScreenState.h"
#include "Game/Screens/Staff/ChannelEdits.h"
#include "Game/Screens/Staff/StaffLook.h"
#include "Game/Session/Session.h"
#include "Game/Ui/Kit/Buttons.h"
#include "Game/Ui/Kit/Controls.h"
#include "Game/Ui/Kit/Frames.h"
#include "Game/Ui/Kit/Lists.h"
#include "Game/Ui/Kit/Text.h"

namespace brn {
namespace {

using proto::ChannelEntry;
using proto::ChannelOp;
using ui::kit::Box;

constexpr float list_width = 348;
constexpr float list_drop = 22;
// Room under the list for the buttons and the message rows. Counted from the list's bottom, the
// buttons end at 32, the message title starts at 68 and its last line ends at 134, which leaves 16
// of the 150.
constexpr float list_bottom_gap = 150;
constexpr float row_height = 34;
constexpr float button_height = 24;
constexpr float button_gap = 6;
constexpr float motd_drop = 36;
// The list's 348 and a gap of 12.
constexpr float form_indent = 360;
constexpr float control_indent = 96;
constexpr float form_pitch = 28;
constexpr float mode_pitch = 22;
constexpr float line = 19;
constexpr int motd_limit = 512;
constexpr int maps_limit = 400;

constexpr int list_id = 7400;
constexpr int new_id = 7401;
constexpr int up_id = 7402;
constexpr int down_id = 7403;
constexpr int delete_id = 7404;
constexpr int motd_box_id = 7405;
constexpr int motd_save_id = 7406;
constexpr int motd_undo_id = 7407;
constexpr int name_id = 7410;
constexpr int kind_id = 7411;
constexpr int low_rank_id = 7412;
constexpr int high_rank_id = 7413;
constexpr int kd_id = 7414;
constexpr int soldiers_id = 7415;
constexpr int hidden_id = 7416;
// Each game mode takes the id mode_id plus its number, so the ids from 7420 up to 7439 belong to
// the mode boxes. A control added later needs an id outside that run.
constexpr int mode_id = 7420;
constexpr int maps_id = 7440;
constexpr int save_id = 7441;
constexpr int revert_id = 7442;

constexpr ImU32 grey = staff_colours::label;
constexpr ImU32 white = staff_colours::text;

void channel_row(const ChannelEntry& channel, Box row) {
    const float top = row.top + 2;
    ui::kit::text({row.left + 4, top, row.left + 28, top + 16}, eng::stringf("%u", channel.number), grey,
                  ui::Align::left, false, 11);
    ui::kit::text({row.left + 28, top, row.right - 80, top + 16}, channel.name + (channel.hidden ? "  (hidden)" : ""),
                  white, ui::Align::left, true, 12);
    ui::kit::text({row.right - 80, top, row.right - 6, top + 16},
                  eng::stringf("%u / %u", channel.players, channel.capacity), grey, ui::Align::right, false, 11);
    const std::string second = std::string(channel_kind_name(channel.kind)) + "  -  " +
                               (channel.limits.empty() ? std::string("anyone") : channel.limits);
    // The second line overlaps the first by a pixel and ends 33 below the row's top, just inside
    // row_height. A larger font or another line needs a taller row.
    ui::kit::text({row.left + 28, top + 15, row.right - 6, top + 31}, second, grey, ui::Align::left, false, 11);
}

// Finds the row that shows a channel number. The selection is kept as a number because rows shift
// when channels are moved or removed. Zero stands for a new channel not yet listed and negatives
// for no choice; both answer -1, as does a number the list doesn't hold.
int selected_row(const std::vector<ChannelEntry>& channels, int number) {
    const auto found = std::ranges::find(channels, number, [](const ChannelEntry& entry) { return int{entry.number}; });
    return number <= 0 || found == channels.end() ? -1 : static_cast<int>(found - channels.begin());
}

// Answers the bottom of the buttons.
float channel_list(ScreenContext& context, StaffState& staff, Box area) {
    Lobby& lobby = context.session.lobby;
    const std::vector<ChannelEntry>& channels = lobby.channels;
    const float right = area.left + list_width;
    ui::kit::section_title(area.left, area.top, right,
                           eng::stringf("CHANNELS  %zu of %d", channels.size(), int{max_channels}));
    const Box list{area.left, area.top + list_drop, right, area.bottom - list_bottom_gap};
    const int selected = selected_row(channels, staff.staff_channel);
    const int clicked = ui::kit::row_list(list_id, list, static_cast<int>(channels.size()), row_height, selected,
                                          [&](int index, Box row, bool, bool) { channel_row(channels[index], row); });
    // A click replaces the working copy with the listed entry, so edits not yet saved in the form
    // are dropped, even when the clicked row is the one already selected.
    if (clicked >= 0) {
        staff.staff_channel = channels[clicked].number;
        load_channel_copy(staff, channels[clicked]);
    }

    const float top = list.bottom + 8;
    // Four buttons and the three gaps between them fill the list's width: (348 - 18) / 4 = 82.5
    // each.
    const float width = (list_width - 3 * button_gap) / 4;
    const auto button_box = [&](int place) {
        const float left = area.left + (width + button_gap) * static_cast<float>(place);
        return Box{left, top, left + width, top + button_height};
    };
    if (ui::kit::text_button(new_id, button_box(0), "New", channels.size() < max_channels)) {
        // Zero marks the copy as a new channel. It exists only in the form until Save sends it,
        // and channels_tab swaps the zero for the real number once the list holds it.
        staff.staff_channel = 0;
        load_channel_copy(staff, new_channel(channels));
    }
    if (ui::kit::text_button(up_id, button_box(1), "Move up", selected > 0)) {
        ChannelEntry moved = channels[selected];
        // Rows count from 0 but orders from 1, so the row index is already the order one place up:
        // row 2 has place 3 and asks for 2. The entry sent is the listed one, so unsaved edits in
        // the form don't go out with a move.
        moved.order = static_cast<uint8_t>(selected);
        lobby.edit_channel(ChannelOp::move, moved);
    }
    // The first test matters: with no selection, -1 + 1 is less than the size of any list that has
    // a channel, and the button would then index row -1.
    const bool may_go_down = selected >= 0 && selected + 1 < static_cast<int>(channels.size());
    if (ui::kit::text_button(down_id, button_box(2), "Move down", may_go_down)) {
        ChannelEntry moved = channels[selected];
        // One place down in orders counted from 1: row 2 has place 3 and asks for 4.
        moved.order = static_cast<uint8_t>(selected + 2);
        lobby.edit_channel(ChannelOp::move, moved);
    }
    // With fewer than two channels the button is off, so the last channel can't be deleted from
    // here.
    if (two_step_button(context, delete_id, button_box(3), "Delete", "Sure?", selected >= 0 && channels.size() >= 2,
                        "Its lobby goes back to the channel list; matches being played finish first")) {
        lobby.edit_channel(ChannelOp::remove, channels[selected]);
        // The form closes at once instead of waiting for the server's list to drop the channel, so
        // the removed entry can't be saved again from a form left open.
        staff.staff_channel = -1;
        staff.staff_channel_form = false;
    }
    return top + button_height;
}

// Edits the message in a copy of its own beside the served text. The rows hang below the channel
// buttons, at the height channel_list answered.
void motd_rows(ScreenContext& context, StaffState& staff, Box area, float top) {
    std::string& served = context.session.joined.motd;
    ui::kit::section_title(area.left, top, area.right, "MESSAGE OF THE DAY");
    // The copy is filled once. Filling it every frame would wipe out what is being typed.
    if (!staff.staff_motd_loaded) {
        staff.staff_motd = served;
        staff.staff_motd_loaded = true;
    }
    const float y = top + 24;
    ui::kit::edit_box(motd_box_id, {area.left, y, area.right - 170, y + 22}, staff.staff_motd, motd_limit,
                      "shown to everyone joining this server", false, true, staff_colours::field_back,
                      staff_colours::field_text);
    // Compared after the edit box has run, so Save and Undo react to a letter typed in this same
    // frame.
    const bool changed = staff.staff_motd != served;
    if (ui::kit::text_button(motd_save_id, {area.right - 164, y, area.right - 84, y + 22}, "Save", changed,
                             "No claim to be official; at most 512 letters")) {
        context.session.lobby.set_motd(staff.staff_motd);
        // The session's text is updated here as well, through the reference, so both buttons go
        // grey on the next frame without waiting for an answer from the server.
        served = staff.staff_motd;
    }
    if (ui::kit::text_button(motd_undo_id, {area.right - 78, y, area.right, y + 22}, "Undo", changed)) {
        staff.staff_motd = served;
    }
    ui::kit::text({area.left, y + 26, area.right, y + 42},
                  "Owners cannot mail players: this line is how a server speaks to everyone who comes (D29).", grey,
                  ui::Align::left, false, 11);
}

void form_label(float left, float y, std::string_view text) {
    ui::kit::text({left, y, left + control_indent - 4, y + line}, text, grey, ui::Align::left, true, 12);
}

std::string rank_text(uint8_t rank) {
    return eng::stringf("%u  %s", rank, rank_name(rank));
}

// Draws the modes three to a row and keeps them as bits in copy.modes. Mode 4 lands in the second
// column (4 % 3 = 1) of the second row (4 / 3 = 1).
void mode_boxes(ChannelEntry& copy, float left, float right, float top) {
    const float third = (right - left) / 3;
    for (int number = 0; number < game_mode_count; ++number) {
        const auto mode = static_cast<GameMode>(number);
        const uint16_t bit = mode_bit(mode);
        bool ticked = (copy.modes & bit) != 0;
        const float x = left + third * static_cast<float>(number % 3);
        const float y = top + mode_pitch * static_cast<float>(number / 3);
        const ModeInfo& info = mode_info(mode);
        if (ui::kit::checkbox(mode_id + number, x, y, info.code, &ticked, true, info.name)) {
            // The bit operations widen to int, so the result is cast back to 16 bits. With modes
            // 5, unticking bit 4 leaves 1. Unticking the last box leaves 0, which the form labels
            // as every game.
            copy.modes = static_cast<uint16_t>(ticked ? copy.modes | bit : copy.modes & ~bit);
        }
    }
}

// Draws the form from top to bottom, with y as the running height. The controls write straight
// into the working copy, except the maps, which stay as text until Save; the lobby hears of an
// edit only when Save is pressed.
void channel_form(ScreenContext& context, StaffState& staff, Box area) {
    const float left = area.left + form_indent;
    const float right = area.right;
    if (!staff.staff_channel_form) {
        ui::kit::text({left, area.top + 70, right, area.top + 90}, "Pick a channel, or New.", grey, ui::Align::centre,
                      true, 12);
        return;
    }
    ChannelEntry& copy = staff.staff_channel_copy;
    // Either title is used as the format string with one argument, so both must keep exactly one
    // %u.
    const char* title = staff.staff_channel == 0 ? "NEW CHANNEL  #%u" : "CHANNEL  #%u";
    ui::kit::section_title(left, area.top, right, eng::stringf(title, copy.number));
    const float control = left + control_indent;
    float y = area.top + 24;

    form_label(left, y, "Name");
    ui::kit::edit_box(name_id, {control, y, right, y + 22}, copy.name, static_cast<int>(max_channel_name),
                      "1 to 32 letters", false, true, staff_colours::field_back, staff_colours::field_text);
    y += form_pitch;

    form_label(left, y, "Kind");
    const int kind_step = ui::kit::arrow_selector(kind_id, {control, y, right, y + 22}, channel_kind_name(copy.kind));
    // Wraps round at both ends. In C++ a remainder keeps the sign, so stepping back from kind 0 of
    // three gives -1; adding 3 and taking the remainder again gives 2, the last kind.
    copy.kind = static_cast<ChannelKind>(
        ((static_cast<int>(copy.kind) + kind_step) % channel_kind_count + channel_kind_count) % channel_kind_count);
    y += form_pitch;

    form_label(left, y, "Lowest rank");
    const int low_step = ui::kit::arrow_selector(low_rank_id, {control, y, right, y + 22}, rank_text(copy.min_rank));
    // Each rank is bounded by the other, so the range can't turn inside out. This row must come
    // first: an entry with lowest 8 and highest 5 has its lowest brought down to 5 here, which
    // gives the next clamp valid bounds.
    copy.min_rank = static_cast<uint8_t>(std::clamp(copy.min_rank + low_step, 0, int{copy.max_rank}));
    y += form_pitch;

    form_label(left, y, "Highest rank");
    const int high_step = ui::kit::arrow_selector(high_rank_id, {control, y, right, y + 22}, rank_text(copy.max_rank));
    copy.max_rank = static_cast<uint8_t>(std::clamp(copy.max_rank + high_step, int{copy.min_rank}, highest_rank));
    y += form_pitch;

    form_label(left, y, "Lowest K/D");
    ui::kit::track_bar(kd_id, {control, y, right, y + 22}, &copy.min_kd, 0, 10, "%.1f");
    y += form_pitch;

    form_label(left, y, "Soldiers");
    const int cap_step =
        ui::kit::arrow_selector(soldiers_id, {control, y, right, y + 22}, eng::stringf("%u at most", copy.capacity));
    // Called only on a step, because step_soldier_cap also clamps: with a step of 0, a listed
    // capacity of 2 would turn into 5 just by opening the form.
    if (cap_step != 0) copy.capacity = step_soldier_cap(copy.capacity, cap_step);
    y += form_pitch;

    ui::kit::checkbox(hidden_id, left, y, "Hidden from those who cannot enter", &copy.hidden);
    y += form_pitch;

    form_label(left, y, copy.modes == 0 ? "Games: every one" : "Games");
    mode_boxes(copy, left, right, y + 22);
    // Leaves room for four rows of boxes, which is 12 modes at three to a row. More modes would
    // run into the Maps field.
    y += 22 + mode_pitch * 4 + 6;

    form_label(left, y, "Maps");
    ui::kit::edit_box(maps_id, {control, y, right, y + 22}, staff.staff_channel_maps, maps_limit,
                      "empty: all its games offer; else map ids, commas", false, true, staff_colours::field_back,
                      staff_colours::field_text);
    y += form_pitch + 4;

    // The trimmed name decides whether Save is on, so a name made only of blanks can't be sent.
    const std::string name(eng::trim_view(copy.name));
    if (ui::kit::text_button(save_id, {right - 110, y, right, y + 24}, "Save", !name.empty(),
                             "Everyone sees the change at once; nobody is put out (CH-4)")) {
        // The trimmed name and parsed maps go into a separate entry, so the form keeps the text as
        // typed. The form stays open after a save.
        ChannelEntry saved = copy;
        saved.name = name;
        saved.maps = channel_maps_from_text(staff.staff_channel_maps);
        context.session.lobby.edit_channel(ChannelOp::save, saved);
    }
    // Looks the channel up again by number, since Revert needs the listed entry and not the edited
    // copy. The row test guards the index when the number isn't listed; a new channel has nothing
    // to go back to, so its button is off.
    const int editing = selected_row(context.session.lobby.channels, staff.staff_channel);
    if (ui::kit::text_button(revert_id, {right - 220, y, right - 116, y + 24}, "Revert", staff.staff_channel > 0) &&
        editing >= 0) {
        load_channel_copy(staff, context.session.lobby.channels[editing]);
    }
}

}  // namespace

// Runs the whole tab once a frame. staff_channel drives it: above 0 it is the number of the
// channel being edited, 0 a new one not yet listed, -1 none. The steps below keep that value in
// line with the server's list before the form uses it.
void channels_tab(ScreenContext& context, Box area) {
    StaffState& staff = context.state.staff;
    const std::vector<ChannelEntry>& channels = context.session.lobby.channels;
    if (!context.session.lobby.is_staff) {
        ui::kit::text({area.left, area.top + 70, area.right, area.top + 90},
                      "The Owner and Server Admins edit this server's channels.", grey, ui::Align::centre, true, 12);
        return;
    }
    // A new channel becomes the one edited once the server lists it.
    if (staff.staff_channel == 0 && staff.staff_channel_form &&
        selected_row(channels, staff.staff_channel_copy.number) >= 0) {
        // The match is by number, which new_channel picked because no listed channel had it. From
        // here on the row is highlighted and Revert works.
        staff.staff_channel = staff.staff_channel_copy.number;
    }
    // The list goes first because a click or a button there can change the selection and the
    // working copy, which the form then draws in the same frame.
    const float buttons_bottom = channel_list(context, staff, area);
    // The channel being edited has left the list, so its form closes. Zero is passed over, as a
    // new channel is expected to be absent.
    if (staff.staff_channel > 0 && selected_row(channels, staff.staff_channel) < 0) {
        staff.staff_channel = -1;
        staff.staff_channel_form = false;
    }
    motd_rows(context, staff, area, buttons_bottom + motd_drop);
    channel_form(context, staff, {area.left, area.top, area.right, buttons_bottom});
}

}  // namespace brn
