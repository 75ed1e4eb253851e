// Runs the game on the sample data and photographs what no walk through the menus meets: the dialogs of the servers
// screen, the controller page, the microphone test's meter (on the test tone, which any machine has) and the loading
// screen of a map that cannot be read, at 1280 x 720, into menu_photos/ in the test's folder, to be looked at.
#include <gtest/gtest.h>

#include <filesystem>

#include "Game/App/App.h"
#include "Game/Screens/Options/OptionsWindow.h"
#include "Tests/Support/Photos/PhotoRun.h"

namespace brn {
namespace {

// Starts the App once and takes a list of photos in order, each with a name, a screen and a
// function that writes straight into the App's state, so that no server or account is needed. The
// state carries over from one photo to the next: each function must undo what the ones before it
// left open, and moving an entry can change the pictures after it. The same folder is given to the
// launch and to the final check.
constexpr int settle_frames = 12;

ServerEntry listed_server(const char* name) {
    ServerEntry server = ServerEntry::from_saved({name, "192.0.2.7:27300"});
    // The address is from a range reserved for documentation, so it belongs to no real server. The
    // fields below turn a saved entry into one that looks listed, with 12 of 32 places taken.
    server.added = false;
    server.id = 41;
    server.players = 12;
    server.slots = 32;
    return server;
}

// Does not touch the options window, the change of password, the busy flag or the join in
// progress; the photos that set those have to be followed by ones that clear them.
void close_dialogs(App& a) {
    a.state.sign_in.signin_open = false;
    a.state.sign_in.prompted = true;
    a.state.add_server.open = false;
    a.state.join.password_open = false;
    a.state.lobby.leave_open = false;
    a.session.events.server_switch.reset();
}

TEST(MenuPictures, TheServersScreensDialogs) {
    const std::filesystem::path folder = std::filesystem::current_path() / "menu_photos";
    App app(photo_launch(folder, BRANNOCH_SAMPLE_DATA));

    const ScreenPhoto photos[] = {
        {"add_a_server", Screen::servers,
         [](App& a) {
             close_dialogs(a);
             a.state.add_server = {.open = true, .name = "The garage", .address = "192.168.1.20:27240"};
         }},
        {"server_password", Screen::servers,
         [](App& a) {
             close_dialogs(a);
             a.state.join.password_open = true;
             a.state.join.password_server = listed_server("Night owls");
             a.state.join.password = "secret";
         }},
        {"join_a_friend", Screen::servers,
         [](App& a) {
             close_dialogs(a);
             a.session.events.server_switch =
                 ServerSwitch{.server = listed_server("Night owls"), .from = "Ash", .channel = 3, .room = 12};
         }},
        {"an_invitation", Screen::servers,
         [](App& a) {
             close_dialogs(a);
             // The same switch as in the photo before, but for the invited flag, so the two
             // pictures differ only by what that flag changes.
             a.session.events.server_switch = ServerSwitch{
                 .server = listed_server("Night owls"), .from = "Ash", .channel = 3, .room = 12, .invited = true};
         }},
        {"change_password", Screen::servers,
         [](App& a) {
             close_dialogs(a);
             a.session.account.signed_in = true;
             a.state.sign_in.change_password_open = true;
         }},
        {"signing_in", Screen::servers,
         [](App& a) {
             a.state.sign_in.change_password_open = false;
             a.session.account.signed_in = false;
             // Must come before the sign-in dialog is opened, since it would close it again.
             close_dialogs(a);
             a.state.sign_in.signin_open = true;
             a.state.sign_in.busy = true;
         }},
        {"joining", Screen::servers,
         [](App& a) {
             close_dialogs(a);
             a.state.sign_in.busy = false;
             a.state.join.joining = true;
             a.state.join.started_at = -100;
         }},
        {"joining_download", Screen::servers,
         [](App& a) {
             // Builds on the photo before, which left joining set, and so closes nothing first.
             // 17,500,000 of 48,000,000 bytes is about 36 percent.
             a.session.join.download = PackDownload{.missing_bytes = 48'000'000, .received_bytes = 17'500'000};
             a.session.join.join_phase = JoinPhase::downloading;
         }},
        {"controller_options", Screen::servers,
         [](App& a) {
             close_dialogs(a);
             // Ends the join that the last two photos showed: the flag, the download and the phase
             // are each cleared by hand.
             a.state.join.joining = false;
             a.session.join.download.reset();
             a.session.join.join_phase = JoinPhase::none;
             open_options(a.context, 1, 1);
         }},
        {"sound_microphone_test", Screen::servers,
         [](App& a) {
             a.voice.set_test_tone(true, false);
             open_options(a.context, 0, 2);
             a.state.options.mic_test = true;
         }},
        {"load_failed", Screen::servers,
         [](App& a) {
             close_dialogs(a);
             // The options window and the microphone test are still on from the photo before.
             a.state.options.open = false;
             a.state.options.mic_test = false;
             proto::MatchStart start;
             start.settings.map = "no_such_map";
             start.soldier = 1;
             // Put where a match start from the server would be, so the App begins to load a map
             // that does not exist.
             a.session.match.match_start = start;
         }},
        {"leave_the_game", Screen::servers,
         [](App& a) {
             a.state.options.open = false;
             a.state.sign_in.change_password_open = false;
             a.session.account.signed_in = false;
             close_dialogs(a);
             a.state.lobby.leave_open = true;
         }},
    };
    // Every entry must have given a photo; the files themselves are checked afterwards.
    EXPECT_EQ(take_photos(app, photos, settle_frames), std::size(photos));
    expect_photos(folder, photos);
}

}  // namespace
}  // namespace brn
