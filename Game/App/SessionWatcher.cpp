/*
 * Turns what the session has gathered into screen changes, toasts and calls to the match and to
 * joining. The event flags are lowered as they are read, so that an event acts once although the
 * checks run on every call. Account events come before server events, and a pending match start
 * comes last, when those have already settled the screen and dropped any world that had to go.
 */
#include "Game/App/SessionWatcher.h"

#include <imgui.h>

#include <utility>

#include "Game/App/Joining.h"
#include "Game/App/MatchControl.h"
#include "Game/Audio/SoundPlayer.h"
#include "Game/Client/FrameClock.h"
#include "Game/Screens/Context/ScreenContext.h"
#include "Game/Screens/Context/ScreenState.h"
#include "Game/Screens/Recordings/Recordings.h"
#include "Game/Screens/Shop/CapsuleRules.h"
#include "Game/Session/Session.h"
#include "Game/Ui/Toasts.h"

namespace brn {
namespace {

using ui::Toast;

bool take(bool& event) {
    return std::exchange(event, false);
}

// A text that is empty is no news.
void tell(Toast kind, const std::string& text) {
    if (!text.empty()) ui::show_toast(kind, "%s", text.c_str());
}

// Every queued outcome is shown, even one whose answer carried no text: the player still learns that it went
// through, or that it did not.
void tell_each(Toast kind, const std::string& text) {
    ui::show_toast(kind, "%s", text.c_str());
}

template <class Result>
void tell_outcomes(std::deque<Result>& results) {
    // The queue is swapped out before the loop, so the one in the events is already empty while
    // the toasts are shown.
    for (const Result& result : std::exchange(results, {})) {
        tell_each(result.ok ? Toast::success : Toast::warning, result.text);
    }
}

Toast toast_of(proto::NoticeKind kind) {
    switch (kind) {
        case proto::NoticeKind::success: return Toast::success;
        case proto::NoticeKind::warning: return Toast::warning;
        case proto::NoticeKind::error: return Toast::error;
        // Any other kind, one unknown here included, shows as plain information.
        default: return Toast::info;
    }
}

}  // namespace

void SessionWatcher::on_session_events() {
    choose_poll_mode();
    on_account_events();
    on_server_events();
    show_results();
    update_recording_download(context_);
    show_staff_results();
    match_.start_pending_match();
}

void SessionWatcher::choose_poll_mode() {
    const Screen screen = context_.navigation.screen();
    PollMode& mode = context_.session.poller.poll_mode;
    if (screen == Screen::loading || screen == Screen::match) {
        mode = PollMode::match;
    } else {
        // The || binds tighter than the ?:, so either an open friends list or a text field in use
        // gives chat mode.
        mode = context_.state.social.friends_open || ImGui::GetIO().WantTextInput ? PollMode::chat : PollMode::menu;
    }
}

void SessionWatcher::on_account_events() {
    SessionEvents& events = context_.session.events;
    const Account& account = context_.session.account;
    Navigation& navigation = context_.navigation;

    if (take(events.pl_error_event)) joining_.on_sign_in_failed();
    if (take(events.signed_in_event)) {
        joining_.on_signed_in();
        // Kept in a member because it may have to wait out the boot screen over many calls. An
        // account that has a name but may rename freely is asked too. Once another screen is up
        // the wish is spent, even if the player is no longer signed in.
        code_name_wanted_ = account.code_name.empty() || account.free_rename;
    }
    // The boot screen goes on by itself once loading is done; a sign-in resumed while it is up waits for that.
    if (navigation.screen() != Screen::boot && take(code_name_wanted_) && account.signed_in)
        navigation.go(Screen::codename);

    if (take(events.password_event)) {
        // The form outlives the dialog, so the passwords typed into it are cleared here.
        SignInForm& form = context_.state.sign_in;
        form.change_password_open = false;
        form.password.clear();
        form.new_password.clear();
        form.new_password_again.clear();
        tell(Toast::success, "Your password is changed.");
    }
    if (take(events.welcome_event)) {
        ui::show_toast(Toast::success, "Welcome, %s.", account.code_name.c_str());
        if (navigation.screen() == Screen::codename) navigation.go(Screen::servers);
    }
    if (take(events.signed_out_event)) {
        // Lowered before on_server_events() runs in the same call, so that a join cut off by the
        // sign-out does not reach on_joined().
        context_.state.join.joining = false;
        match_.drop_world();
        if (navigation.screen() != Screen::boot) navigation.go(Screen::servers);
        tell(Toast::warning, events.pl_text);
    }
}

// A toast is shown after the screen has changed: in the lobby it would become a line of a chat that is no longer there.
void SessionWatcher::on_server_events() {
    Session& session = context_.session;
    SessionEvents& events = session.events;
    Navigation& navigation = context_.navigation;

    if (take(events.error_event)) joining_.on_join_failed(events.error_text);
    // Tests a state rather than an event, since being in the lobby and having the profile are both
    // needed, in whichever order they come.
    if (context_.state.join.joining && session.link.in_lobby() && session.joined.has_profile) joining_.on_joined();
    if (take(events.channel_event)) {
        // Entering a channel from another screen, such as a replay, leaves that screen up and only
        // shows the toast.
        if (navigation.screen() == Screen::channels) navigation.go(Screen::lobby);
        ui::show_toast(Toast::info, "Entered %s", session.lobby.channel_name.c_str());
    }
    // take() comes first, so the event is spent even when a match screen stays up.
    if (take(events.room_event) && !is_match_screen(navigation.screen())) navigation.go(Screen::room);
    if (take(events.left_room_event)) on_left_room();
    // Handled after the room events, so that if several arrive together the player ends at the
    // server list.
    if (take(events.lost_event)) {
        match_.drop_world();
        navigation.go(Screen::servers);
        ui::show_toast(Toast::error, "Disconnected from the server%s%s", events.lost_reason.empty() ? "" : ": ",
                       events.lost_reason.c_str());
    }
}

void SessionWatcher::on_left_room() {
    // Channel 0 means that the player is in none.
    const bool in_channel = context_.session.lobby.channel != 0;
    if (ReplayFeed* replay = match_.replay()) {
        // A running replay is not interrupted; only its way back changes, as the room it may have
        // been started from has been left.
        replay->return_screen = in_channel ? Screen::lobby : Screen::channels;
    } else {
        match_.drop_world();
        if (in_channel) context_.navigation.go(Screen::lobby);
    }
    tell(Toast::warning, context_.session.events.left_reason);
}

void SessionWatcher::show_results() {
    SessionEvents& events = context_.session.events;
    ScreenState& state = context_.state;

    for (const proto::Notice& notice : std::exchange(events.notices, {})) {
        tell_each(toast_of(notice.kind), notice.text);
    }
    // Goes before tell_outcomes(), which empties the queue. Each purchase that went through plays
    // its own sound.
    for (const proto::ShopResult& result : events.shop_results) {
        if (result.ok) context_.sounds.play_menu(MenuSound::spend);
    }
    tell_outcomes(events.shop_results);
    tell_outcomes(events.sell_results);
    const bool capsule_page_up = context_.navigation.screen() == Screen::shop && state.shop.page == ShopPage::capsules;
    // While the capsule page is up, its results are left in the queue and no toast tells them
    // early.
    if (!capsule_page_up) {
        if (const auto held = end_turn_left_behind(state.shop.capsule_turn, context_.clock.frame_count))
            tell(Toast::success, held->text);
        tell_outcomes(events.capsule_results);
    }
}

void SessionWatcher::show_staff_results() {
    SessionEvents& events = context_.session.events;
    ScreenState& state = context_.state;
    // Asked before tell_outcomes() below, after which the queue would be empty.
    if (!events.staff_results.empty()) state.staff.staff_list_asked = false;
    tell_outcomes(events.staff_results);

    std::optional<proto::VoteState>& vote = context_.session.moderation.vote;
    if (vote && !vote->active && !vote->outcome.empty()) {
        state.staff.vote_outcome = vote->outcome;
        // The exchange empties the outcome, so the next call does not tell it again; the copy in
        // the staff state was taken just before.
        tell(Toast::info, std::exchange(vote->outcome, {}));
    }
}

}  // namespace brn
