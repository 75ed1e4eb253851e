// One match as this client sees it, played or watched.
#pragma once

#include "Common/Protocol/MatchFlow.h"
#include "Game/World/WorldServices.h"

namespace brn {

class GameWorld {
public:
    explicit GameWorld(WorldServices services) : services_(std::move(services)) {}

    void start(const proto::MatchStart&) {}
    void start_replay(const proto::MatchStart&) {}
    void update(float) {}
    void draw_world() {}

    void push_replay_message(eng::ByteSpan, bool) {}
    void reset_for_seek() {}

    bool ready() const { return false; }
    bool load_failed() const { return true; }
    bool running() const { return false; }
    bool mouse_captured() const { return false; }

private:
    WorldServices services_;
};

}  // namespace brn
