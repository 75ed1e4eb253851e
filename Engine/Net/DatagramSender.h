// Puts a host's datagrams on the wire from a thread of its own, so that a tick does not wait for the system to carry
// hundreds of them. They leave in the order in which they were handed over, whoever they are for.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "Engine/Net/UdpSocket.h"

namespace eng::net {

class DatagramSender {
public:
    explicit DatagramSender(UdpSocket& socket) : socket_(socket) {}
    DatagramSender(const DatagramSender&) = delete;
    DatagramSender& operator=(const DatagramSender&) = delete;
    ~DatagramSender() { finish(); }

    // Held until the next submit.
    void post(const Address& to, Bytes datagram);

    // Buffers of datagrams already sent, emptied, with their room, for the owner's thread to write new ones in.
    std::vector<Bytes>& spares() { return spares_; }

    // Hands what was posted to the sending thread, which starts with the first call; a few datagrams, when the thread
    // has sent everything before them, go at once from the caller's.
    void submit();

    // Submits and waits until everything is on the wire.
    void drain();

    // Drains and stops the thread. Posting again starts it anew.
    void finish();

private:
    using Batch = std::vector<sockets::OutgoingDatagram>;

    void run();
    void keep_spares(Batch& sent);

    UdpSocket& socket_;
    Batch posted_;               // the owner's thread only
    std::vector<Bytes> spares_;  // the owner's thread only

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable sent_;
    bool busy_ = false;  // the thread has a batch in hand
    Batch handed_;       // what the thread is to send next
    Batch sent_back_;    // sent, for the owner's thread to free
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace eng::net
