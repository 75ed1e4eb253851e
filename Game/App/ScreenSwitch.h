// Which screen is up, and what happens when that changes.
#pragma once

#include "Game/Screens/Context/Actions.h"

namespace brn {

class ChatLog;
struct FrameClock;

// Starts at the boot screen and moves only through go(). The clock and the chat log are held by
// reference, so both must outlive it.
class ScreenSwitch final : public Navigation {
public:
    ScreenSwitch(const FrameClock& clock, ChatLog& chat_log) : clock_(clock), chat_log_(chat_log) {}
    ~ScreenSwitch();

    Screen screen() const override { return screen_; }
    double screen_since() const override { return screen_since_; }
    void go(Screen screen) override;
    // Only raises a flag, which nothing here lowers; the owner finds it through quitting().
    void quit() override { quit_ = true; }

    bool quitting() const { return quit_; }

private:
    void send_toasts_to_chat();

    const FrameClock& clock_;
    ChatLog& chat_log_;
    Screen screen_ = Screen::boot;
    double screen_since_ = 0;
    bool quit_ = false;
};

}  // namespace brn
