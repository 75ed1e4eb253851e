// Where a toast goes while the channels or lobby screen is up: into the lobby's chat, unless it is pushed past it.
#include "Game/App/ScreenSwitch.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <string>
#include <vector>

#include "Game/Client/FrameClock.h"
#include "Game/Session/Session.h"
#include "Game/Ui/Toasts.h"

namespace brn {
namespace {

class ScreenSwitchTest : public testing::Test {
protected:
    ScreenSwitchTest() {
        ImGui::CreateContext();
        ui::set_toast_list([this](ui::Toast, const std::string& text) { toasts.push_back(text); });
    }
    ~ScreenSwitchTest() override {
        ui::set_toast_list({});
        ImGui::DestroyContext();
    }

    size_t chat_lines() const { return session.chat_log.lobby_chat.size(); }

    FrameClock clock;
    Session session;
    std::vector<std::string> toasts;
};

TEST_F(ScreenSwitchTest, ALobbyToastIsAChatLineAndAPushedToastStandsAsAToast) {
    ScreenSwitch navigation{clock, session.chat_log};
    navigation.go(Screen::lobby);
    ui::show_toast(ui::Toast::success, "Entered %s", "Free Channel");
    ASSERT_EQ(chat_lines(), 1u);
    EXPECT_EQ(session.chat_log.lobby_chat.back().text, "Entered Free Channel");
    EXPECT_TRUE(toasts.empty());

    ui::push_toast(ui::Toast::success, "Banned Gunner.");
    EXPECT_EQ(chat_lines(), 1u) << "pushed past the handler";
    EXPECT_EQ(toasts, std::vector<std::string>{"Banned Gunner."});

    navigation.go(Screen::shop);
    ui::show_toast(ui::Toast::warning, "Not enough SP.");
    EXPECT_EQ(chat_lines(), 1u);
    EXPECT_EQ(toasts.back(), "Not enough SP.");
}

}  // namespace
}  // namespace brn
