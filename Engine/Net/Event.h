// What Connection::poll and Host::poll report, in the order it happened.
#pragma once

#include <string>

#include "Engine/Core/Bytes.h"

namespace eng::net {

enum class EventKind : uint8_t { connected, disconnected, message };

struct Event {
    EventKind kind = EventKind::connected;
    uint32_t peer = 0;   // the host's id for the client; always 0 at the client
    Bytes bytes;         // the message
    std::string reason;  // why the connection ended
};

}  // namespace eng::net
