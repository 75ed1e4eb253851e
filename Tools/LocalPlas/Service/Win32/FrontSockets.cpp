/*
 * Answers the socket calls through Winsock; would_block reads the thread's last error, so it must
 * be asked before another socket call replaces that.
 */
#include "Tools/LocalPlas/Service/FrontSockets.h"

namespace brn::localplas::sockets {

int wait_for(std::vector<pollfd>& waits, int milliseconds) {
    return WSAPoll(waits.data(), static_cast<ULONG>(waits.size()), milliseconds);
}

bool would_block() {
    const int code = WSAGetLastError();
    return code == WSAEWOULDBLOCK || code == WSAEINTR;
}

ssize_t send_some(socket_t socket, const char* bytes, std::size_t size) {
    return httplib::detail::send_socket(socket, bytes, size, 0);
}

}  // namespace brn::localplas::sockets
