// Where a toast goes: on the channels and lobby screens into the lobby's chat, elsewhere to the toasts in the corner.
#include "Game/App/ScreenSwitch.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include "Game/Client/FrameClock.h"
#include "Game/Session/Session.h"
#include "Game/Ui/Toasts.h"

namespace brn {
namespace {

// Moves a ScreenSwitch from screen to screen and counts the lines of the lobby's chat after each
// toast. The toast call names no screen: the one last passed to go decides where the text lands.
// Each test has its own ImGui context, made before the ScreenSwitch and destroyed after it.
class ScreenSwitchTest : public testing::Test {
protected:
    ScreenSwitchTest() { ImGui::CreateContext(); }
    ~ScreenSwitchTest() override { ImGui::DestroyContext(); }

    size_t chat_lines() const { return session.chat_log.lobby_chat.size(); }

    FrameClock clock;
    Session session;
};

TEST_F(ScreenSwitchTest, OnTheChannelsAndLobbyScreensAToastIsALineOfTheLobbysChat) {
    ScreenSwitch navigation{clock, session.chat_log};
    navigation.go(Screen::lobby);
    // The chat gets the finished text, with the channel's name already filled in.
    ui::show_toast(ui::Toast::success, "Entered %s", "Free Channel");
    ASSERT_EQ(chat_lines(), 1u);
    EXPECT_EQ(session.chat_log.lobby_chat.back().text, "Entered Free Channel");

    navigation.go(Screen::channels);
    ui::show_toast(ui::Toast::warning, "Banned Gunner.");
    ASSERT_EQ(chat_lines(), 2u);
    EXPECT_EQ(session.chat_log.lobby_chat.back().text, "Banned Gunner.");

    // The count stays at 2, so leaving the lobby's screens also ends the routing into its chat.
    navigation.go(Screen::shop);
    ui::show_toast(ui::Toast::warning, "Not enough SP.");
    EXPECT_EQ(chat_lines(), 2u) << "a toast of its own on the shop";
}

}  // namespace
}  // namespace brn
