/*
 * Decides for the staff screens when a recording may be played, how a download's state reads, and
 * how a report leads to its account.
 */
#include "Game/Screens/Staff/ReviewRules.h"

#include "Engine/Core/Text.h"
#include "Game/Screens/Staff/StaffRules.h"
#include "Game/Session/Moderation.h"

namespace brn {

void look_up_reported_account(StaffState& staff, Moderation& moderation, const std::string& account) {
    switch_staff_tab(staff, StaffTab::accounts);
    staff.staff_every_server = false;
    staff.staff_find_text = account;
    // Drops the record found before, so that it can't pass for this account until the answer
    // comes.
    moderation.staff_account.reset();
    moderation.server_staff_find(account);
}

bool playback_allowed(Screen screen) {
    return screen != Screen::loading && screen != Screen::match && screen != Screen::result;
}

bool download_under_way(const std::optional<proto::RecordingDownload>& download, uint32_t match) {
    return download && download->match == match && !download->done && download->error.empty();
}

std::string download_status(const std::optional<proto::RecordingDownload>& download, uint32_t match) {
    if (!download || download->match != match) return {};
    if (!download->error.empty()) return download->error;
    if (download->done) return "Downloaded.";
    // A size of 0 must return here, before the division. With 512 of 2048 received the line below
    // reads 25%.
    if (download->size == 0) return "Asking the server...";
    return eng::stringf("Downloading... %.0f%%", 100.0 * download->received / download->size);
}

}  // namespace brn
