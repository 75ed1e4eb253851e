// The few socket calls of the HTTP front that differ between systems.
#pragma once

#include <httplib.h>

#include <cstddef>
#include <vector>

namespace brn::localplas::sockets {

// Waits until one of them is ready or the time is up; gives how many are ready, 0 then, or -1.
int wait_for(std::vector<pollfd>& waits, int milliseconds);

// Whether the call that just failed on this thread only found nothing to do yet.
bool would_block();

// Sends what the socket takes now; a peer that has gone gives an error, never a signal.
ssize_t send_some(socket_t socket, const char* bytes, std::size_t size);

}  // namespace brn::localplas::sockets
