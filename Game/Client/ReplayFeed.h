// A recording that is being watched: its messages, and the clock that hands them out.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "Engine/Core/Bytes.h"
#include "Game/Client/Screen.h"

namespace brn {

struct ReplayFeed {
    std::vector<eng::Bytes> messages;
    std::vector<uint32_t> times;  // of each message, in milliseconds
    size_t next = 0;
    double clock = 0;  // milliseconds
    float speed = 1;
    bool paused = false;
    bool complete = false;  // false for a recording that was cut short
    uint32_t match_id = 0;
    std::string map;
    uint8_t mode = 0;  // of the match, for the screens until its world is loaded
    Screen return_screen = Screen::lobby;
    bool own_packs = false;  // mounted for this replay, and unmounted when it ends

    // The last stretch before a seek's target is played, so that its effects and sounds are there.
    static constexpr double seek_lead_milliseconds = 600;

    uint32_t replay_length() const { return times.empty() ? 0 : times.back(); }

    // One frame of playing time, unless paused; never past the last message.
    void advance(float dt_seconds);
    // Puts the clock just before the target. True when it went back, and so the world must start again from the
    // first message.
    bool seek(double milliseconds);
    // The messages that the clock has reached, which count as handed out from here on.
    std::span<const eng::Bytes> take_due();
};

}  // namespace brn
