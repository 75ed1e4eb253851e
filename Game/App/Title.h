// The caption of the window and of every message box.
#pragma once

namespace brn {

constexpr const char* game_title = "Brannoch";

}  // namespace brn
