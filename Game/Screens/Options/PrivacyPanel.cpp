#include "Game/Screens/Options/PrivacyPanel.h"

#include <algorithm>

#include "Game/Screens/Options/OptionRows.h"
#include "Game/Session/Session.h"

namespace brn {
namespace {

constexpr int presence_id = 9260;
constexpr int messages_id = 9261;
constexpr float stacked_pitch = 26;
constexpr int choice_count = 3;

constexpr const char* presence_texts[] = {"Show where I am", "Show only that I'm on", "Appear offline"};
constexpr const char* messages_texts[] = {"Anyone", "Friends and clanmates", "Friends only"};

int clamped_choice(uint8_t value) {
    return std::clamp(static_cast<int>(value), 0, choice_count - 1);
}

}  // namespace

float privacy_panel(ScreenContext& context, float x0, float y, float x1, bool stacked) {
    Account& account = context.session.account;
    const bool live = account.signed_in;
    int presence = clamped_choice(static_cast<uint8_t>(account.presence));
    int messages = clamped_choice(static_cast<uint8_t>(account.messages_from));
    const float middle = (x0 + x1) / 2;
    const float first_right = stacked ? x1 : middle - 8;
    const float second_left = stacked ? x0 : middle + 8;
    const float second_y = stacked ? y + stacked_pitch : y;

    const int presence_step =
        selector_row(presence_id, x0, y, first_right, "Others see", presence_texts[presence], live);
    const int messages_step =
        selector_row(messages_id, second_left, second_y, x1, "Messages from", messages_texts[messages], live);
    if (presence_step != 0 || messages_step != 0) {
        presence = (presence + presence_step + choice_count) % choice_count;
        messages = (messages + messages_step + choice_count) % choice_count;
        account.set_privacy(static_cast<Presence>(presence), static_cast<MessagesFrom>(messages));
    }
    return second_y + stacked_pitch;
}

}  // namespace brn
