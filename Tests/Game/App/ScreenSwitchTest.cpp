// Where a toast goes while the channels or lobby screen is up: into the lobby's chat, unless the staff panel covers it.
#include "Game/App/ScreenSwitch.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include "Game/Client/FrameClock.h"
#include "Game/Session/Session.h"
#include "Game/Ui/Toasts.h"

namespace brn {
namespace {

class ScreenSwitchTest : public testing::Test {
protected:
    ScreenSwitchTest() { ImGui::CreateContext(); }
    ~ScreenSwitchTest() override { ImGui::DestroyContext(); }

    size_t chat_lines() const { return session.chat_log.lobby_chat.size(); }

    FrameClock clock;
    Session session;
    bool panel_open = false;
};

TEST_F(ScreenSwitchTest, ALobbyToastIsAChatLineUnlessTheStaffPanelCoversTheChat) {
    ScreenSwitch navigation{clock, session.chat_log, panel_open};
    navigation.go(Screen::lobby);
    ui::show_toast(ui::Toast::success, "Entered %s", "Free Channel");
    ASSERT_EQ(chat_lines(), 1u);
    EXPECT_EQ(session.chat_log.lobby_chat.back().text, "Entered Free Channel");

    panel_open = true;
    ui::show_toast(ui::Toast::success, "Banned Gunner.");
    EXPECT_EQ(chat_lines(), 1u) << "the panel hides the chat: the answer is a toast";

    panel_open = false;
    navigation.go(Screen::channels);
    ui::show_toast(ui::Toast::warning, "No soldier here matching \"Gun\".");
    EXPECT_EQ(chat_lines(), 2u);
}

}  // namespace
}  // namespace brn
