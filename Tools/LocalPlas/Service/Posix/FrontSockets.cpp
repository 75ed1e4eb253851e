/*
 * Wraps POSIX poll, send and the errno test that tells a retry from a failure.
 */
#include "Tools/LocalPlas/Service/FrontSockets.h"

#include <poll.h>
#include <sys/socket.h>

#include <cerrno>

namespace brn::localplas::sockets {

int wait_for(std::vector<pollfd>& waits, int milliseconds) {
    return poll(waits.data(), static_cast<nfds_t>(waits.size()), milliseconds);
}

bool would_block() {
    // A signal's interruption counts too; ask before another call overwrites errno.
    return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
}

ssize_t send_some(socket_t socket, const char* bytes, std::size_t size) {
    // Without MSG_NOSIGNAL, a peer that hung up would raise SIGPIPE, which by default ends the
    // process.
    return httplib::detail::send_socket(socket, bytes, size, MSG_NOSIGNAL);
}

}  // namespace brn::localplas::sockets
