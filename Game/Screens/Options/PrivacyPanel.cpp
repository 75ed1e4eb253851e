/*
 * Draws two selectors of three choices for the signed-in account's privacy and passes a click on
 * to the account at once, without going through the options window's copy. The boxes are worked
 * out first for the layout asked for, then both selectors are drawn from the account's present
 * values, and their steps are applied together at the end.
 */
#include "Game/Screens/Options/PrivacyPanel.h"

#include <algorithm>

#include "Game/Session/Session.h"
#include "Game/Ui/Kit.h"
#include "Game/Ui/Kit/Colours.h"

namespace brn {
namespace {

constexpr int presence_id = 9260;
constexpr int messages_id = 9261;
// Rows stand 26 apart here, against 22 on the options pages.
constexpr float row_pitch = 26;
constexpr float row_height = 18;
constexpr float stacked_label_width = 104;
constexpr float side_label_width = 80;
constexpr float side_second_label_width = 100;
constexpr float side_split = 0.47f;  // of the width, where the second pair starts
constexpr float side_gap = 12;
// Shared by both selectors, so both text tables need this many entries.
constexpr int choice_count = 3;

struct PrivacyRows {
    ui::kit::Box presence_label;
    ui::kit::Box presence;
    ui::kit::Box messages_label;
    ui::kit::Box messages;
    float below;
};

// Side by side, from 198 to 498, the split falls at 198 + 0.47 * 300 = 339: the first selector
// runs from 278 to 327 and the second from 439 to 498. Below a width of about 196 the first
// selector has no room left.
PrivacyRows privacy_rows_at(float x0, float y, float x1, bool stacked) {
    if (stacked) {
        const float second = y + row_pitch;
        return {{x0, y, x0 + stacked_label_width, y + row_height},
                {x0 + stacked_label_width, y, x1, y + row_height},
                {x0, second, x0 + stacked_label_width, second + row_height},
                {x0 + stacked_label_width, second, x1, second + row_height},
                second + row_pitch};
    }
    const float split = x0 + side_split * (x1 - x0);
    return {{x0, y, x0 + side_label_width, y + row_height},
            {x0 + side_label_width, y, split - side_gap, y + row_height},
            {split, y, split + side_second_label_width, y + row_height},
            {split + side_second_label_width, y, x1, y + row_height},
            y + row_pitch};
}

// The index is cast straight to and from the enumerators, so the texts must keep their order.
constexpr const char* presence_texts[] = {"Show where I am", "Show only that I'm on", "Appear offline"};
constexpr const char* messages_texts[] = {"Anyone", "Friends and clanmates", "Friends only"};

// Keeps a value outside the known choices from reading past the texts; 7 becomes 2.
int clamped_choice(uint8_t value) {
    return std::clamp(static_cast<int>(value), 0, choice_count - 1);
}

}  // namespace

float privacy_panel(ScreenContext& context, float x0, float y, float x1, bool stacked) {
    Account& account = context.session.account;
    const bool live = account.signed_in;
    int presence = clamped_choice(static_cast<uint8_t>(account.presence));
    int messages = clamped_choice(static_cast<uint8_t>(account.messages_from));
    const PrivacyRows rows = privacy_rows_at(x0, y, x1, stacked);

    const ImU32 label = live ? ui::kit::colours::label : ui::kit::colours::disabled_label;
    ui::kit::text(rows.presence_label, "Others see", label);
    const int presence_step = ui::kit::arrow_selector(presence_id, rows.presence, presence_texts[presence], live);
    ui::kit::text(rows.messages_label, "Messages from", label);
    const int messages_step = ui::kit::arrow_selector(messages_id, rows.messages, messages_texts[messages], live);
    // Both choices go out in one call; the one that was not clicked has a step of 0 and keeps its
    // value. Adding the count keeps the remainder from going negative: from 0, a step of -1 gives
    // 2.
    if (live && (presence_step != 0 || messages_step != 0)) {
        presence = (presence + presence_step + choice_count) % choice_count;
        messages = (messages + messages_step + choice_count) % choice_count;
        account.set_privacy(static_cast<Presence>(presence), static_cast<MessagesFrom>(messages));
    }
    return rows.below;
}

}  // namespace brn
