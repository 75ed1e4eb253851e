#include "Engine/Net/DatagramSender.h"

#include <iterator>

namespace eng::net {

void DatagramSender::post(const Address& to, Bytes datagram) {
    posted_.push_back({to, std::move(datagram)});
}

void DatagramSender::submit() {
    if (posted_.empty()) return;
    {
        const std::lock_guard lock(mutex_);
        if (handed_.empty()) {
            handed_.swap(posted_);
            posted_.swap(spare_);
        } else {
            // The thread is behind: what it has not taken yet goes out before these.
            std::move(posted_.begin(), posted_.end(), std::back_inserter(handed_));
        }
        stopping_ = false;
    }
    posted_.clear();
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    wake_.notify_one();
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
        sending.clear();
        {
            const std::lock_guard lock(mutex_);
            busy_ = false;
            if (spare_.capacity() < sending.capacity()) spare_.swap(sending);
        }
        sent_.notify_all();
    }
}

}  // namespace eng::net
