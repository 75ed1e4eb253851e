// What the channels, lobby and room screens and the ID card remember.
#pragma once

namespace brn {

struct IdCardState {
    bool open = false;
};

struct LobbyScreensState {};

}  // namespace brn
