// Takes a host's datagrams off the wire on a thread of its own, so that a tick does not spend its time in the
// system's receive calls. The owner's thread takes them over in the order in which they came, and with them whatever
// is still waiting on the socket at that moment, so that a tick handles what it would have handled by receiving
// everything itself. Without the thread running, a take is that last part alone.
#pragma once

#include <array>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "Engine/Net/Datagram.h"
#include "Engine/Net/UdpSocket.h"

namespace eng::net {

class DatagramReceiver {
public:
    static constexpr size_t slots = 64;  // datagrams a batch holds
    static constexpr size_t slot_bytes = std::tuple_size_v<ReceiveBuffer>;

    struct Batch {
        std::vector<uint8_t> storage = std::vector<uint8_t>(slots * slot_bytes);
        std::array<sockets::ReceivedDatagram, slots> received{};
        size_t count = 0;

        bool full() const { return count == slots; }
        ByteSpan datagram(size_t index) const {
            return ByteSpan(storage).subspan(index * slot_bytes, received[index].length);
        }
        // Receives into the slots that are left; true when they were all filled, so that more may be waiting.
        bool fill_from(UdpSocket& socket);
    };
    using Batches = std::vector<std::unique_ptr<Batch>>;

    explicit DatagramReceiver(UdpSocket& socket) : socket_(socket) {}
    DatagramReceiver(const DatagramReceiver&) = delete;
    DatagramReceiver& operator=(const DatagramReceiver&) = delete;
    ~DatagramReceiver() { stop(); }

    // Starts the thread on a socket that is open, if it is not running. Stop it before the socket is closed.
    void start();
    // Waits for the thread to end; what it had received and not handed over is still handed over by the next take.
    void stop();
    bool running() const { return thread_.joinable(); }
    // Lets go of what the thread received and did not hand over. While it is stopped.
    void drop_queued();

    // Gives back the batches of the call before and fills `batches` with what came since, oldest first, ending with
    // what the socket still held.
    void take(Batches& batches);

private:
    void run();
    // Under the lock:
    std::unique_ptr<Batch> fresh_batch();
    void give_back(std::unique_ptr<Batch> batch);
    void receive_waiting();

    UdpSocket& socket_;
    std::mutex mutex_;  // held around every receive call, so that the two threads take datagrams in turns
    std::condition_variable room_;
    Batches queued_;
    Batches spare_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace eng::net
