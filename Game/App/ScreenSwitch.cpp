/*
 * Changes the screen and, with it, where toasts go: on the channels and lobby screens they become
 * system lines of the lobby chat, and elsewhere no handler is set.
 */
#include "Game/App/ScreenSwitch.h"

#include "Engine/Core/Log.h"
#include "Engine/Ui/Toasts.h"
#include "Game/Client/FrameClock.h"
#include "Game/Session/ChatLog.h"
#include "Game/Ui/Client.h"

namespace brn {

ScreenSwitch::~ScreenSwitch() {
    // The handler captures `this`, so it must not outlive the object.
    ui::set_toast_handler({});
}

void ScreenSwitch::go(Screen screen) {
    // Going to the screen that is already up leaves screen_since_ and the toast handler as they
    // are.
    if (screen == screen_) return;
    eng::log_print(eng::LogLevel::info, "Screen: %s -> %s", screen_name(screen_), screen_name(screen));
    screen_since_ = clock_.now;
    screen_ = screen;
    ui::forget_appear(screen_name(screen));
    ImGui::SetWindowFocus(nullptr);
    if (screen == Screen::channels || screen == Screen::lobby) {
        send_toasts_to_chat();
    } else {
        ui::set_toast_handler({});
    }
}

void ScreenSwitch::send_toasts_to_chat() {
    eng::ui::notify_clear();
    ui::set_toast_handler([this](ui::Toast, const std::string& text) {
        LoggedLine& line = chat_log_.lobby_chat.emplace_back();
        line.scope = proto::ChatScope::system;
        line.text = text;
        line.time = clock_.now;
    });
}

}  // namespace brn
