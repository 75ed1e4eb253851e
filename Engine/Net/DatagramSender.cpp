#include "Engine/Net/DatagramSender.h"

#include <iterator>

#include "Engine/Net/Channel.h"

namespace eng::net {
namespace {

// So that a burst of datagrams leaves no more than some 5 MB of buffers held.
constexpr size_t most_spares = 4096;

// A batch this small costs the caller less to send than waking the thread does.
constexpr size_t most_sent_in_place = 8;

}  // namespace

void DatagramSender::post(const Address& to, Bytes datagram) {
    posted_.push_back({to, std::move(datagram)});
}

void DatagramSender::submit() {
    if (posted_.empty()) return;
    Batch returned;
    bool send_here = false;
    {
        const std::lock_guard lock(mutex_);
        returned.swap(sent_back_);
        // With everything handed over before on the wire, these pass nothing by going now; they go below, outside
        // the lock.
        send_here = posted_.size() <= most_sent_in_place && handed_.empty() && !busy_;
        if (!send_here && handed_.empty()) {
            handed_.swap(posted_);
        } else if (!send_here) {
            // The thread is behind: what it has not taken yet goes out before these.
            std::move(posted_.begin(), posted_.end(), std::back_inserter(handed_));
        }
        stopping_ = false;
    }
    if (send_here) {
        socket_.send_all(posted_);
        keep_spares(posted_);
        keep_spares(returned);
        return;
    }
    posted_.clear();
    keep_spares(returned);
    if (posted_.capacity() < returned.capacity()) posted_.swap(returned);
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    wake_.notify_one();
}

// Freed or kept in the thread that made them: freeing them in the other would make the two wait for each other's
// heap. A buffer kept spares the heap a large request for each datagram, before which it merges its small free chunks.
void DatagramSender::keep_spares(Batch& sent) {
    for (sockets::OutgoingDatagram& datagram : sent) {
        if (spares_.size() >= most_spares || datagram.bytes.capacity() < max_datagram_bytes) continue;
        datagram.bytes.clear();
        spares_.push_back(std::move(datagram.bytes));
    }
    sent.clear();
}

void DatagramSender::drain() {
    submit();
    if (!thread_.joinable()) return;
    std::unique_lock lock(mutex_);
    sent_.wait(lock, [&] { return handed_.empty() && !busy_; });
}

void DatagramSender::finish() {
    submit();
    if (!thread_.joinable()) return;
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void DatagramSender::run() {
    Batch sending;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return !handed_.empty() || stopping_; });
            // What was handed over before the stop still goes out.
            if (handed_.empty()) return;
            sending.swap(handed_);
            busy_ = true;
        }
        socket_.send_all(sending);
        {
            const std::lock_guard lock(mutex_);
            busy_ = false;
            if (sent_back_.empty()) {
                sent_back_.swap(sending);
            } else {
                std::move(sending.begin(), sending.end(), std::back_inserter(sent_back_));
                sending.clear();
            }
        }
        sent_.notify_all();
    }
}

}  // namespace eng::net
