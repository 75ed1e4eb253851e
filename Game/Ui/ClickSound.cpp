// The hook through which the application lends the UI its mixer.
#include "Game/Ui/ClickSound.h"

namespace brn::ui {
namespace {

std::function<void()> click_sound;

}  // namespace

void set_click_sound(std::function<void()> play) {
    click_sound = std::move(play);
}

void play_click() {
    if (click_sound) click_sound();
}

}  // namespace brn::ui
