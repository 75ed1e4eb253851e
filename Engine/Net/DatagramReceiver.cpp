#include "Engine/Net/DatagramReceiver.h"

namespace eng::net {
namespace {

// What the thread holds for a tick that is late, some 4,000 datagrams; past that they wait in the socket, as they
// would without the thread.
constexpr size_t most_queued = 64;
constexpr size_t most_spare = 64;
// How long a wait for the socket lasts before the thread looks whether it is to stop: what a stop may wait.
constexpr int wait_milliseconds = 5;

}  // namespace

bool DatagramReceiver::Batch::fill_from(UdpSocket& socket) {
    const size_t room = slots - count;
    const size_t came = socket.receive_many(std::span(storage).subspan(count * slot_bytes), slot_bytes,
                                            std::span(received).subspan(count));
    count += came;
    return came == room;
}

void DatagramReceiver::start() {
    if (running()) return;
    stopping_ = false;
    thread_ = std::thread([this] { run(); });
}

void DatagramReceiver::stop() {
    if (!running()) return;
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    room_.notify_one();
    thread_.join();
}

void DatagramReceiver::drop_queued() {
    const std::lock_guard lock(mutex_);
    for (std::unique_ptr<Batch>& batch : queued_) {
        give_back(std::move(batch));
    }
    queued_.clear();
}

void DatagramReceiver::take(Batches& batches) {
    {
        const std::lock_guard lock(mutex_);
        for (std::unique_ptr<Batch>& batch : batches) {
            give_back(std::move(batch));
        }
        batches.clear();
        batches.swap(queued_);
        // What came after the thread's last call, behind what it took. A call that leaves slots empty found no
        // more waiting: what comes after it is the next take's.
        for (;;) {
            if (batches.empty() || batches.back()->full()) batches.push_back(fresh_batch());
            if (!batches.back()->fill_from(socket_)) break;
        }
        if (batches.back()->count == 0) {
            give_back(std::move(batches.back()));
            batches.pop_back();
        }
    }
    room_.notify_one();
}

void DatagramReceiver::run() {
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            room_.wait(lock, [&] { return stopping_ || queued_.size() < most_queued || !queued_.back()->full(); });
            if (stopping_) return;
        }
        if (!socket_.wait_readable(wait_milliseconds)) continue;
        const std::lock_guard lock(mutex_);
        receive_waiting();
    }
}

// Fills the last batch queued before starting another, so that a trickle of datagrams does not take a batch each.
void DatagramReceiver::receive_waiting() {
    for (;;) {
        if (queued_.empty() || queued_.back()->full()) {
            if (queued_.size() == most_queued) return;
            queued_.push_back(fresh_batch());
        }
        if (!queued_.back()->fill_from(socket_)) break;
    }
    if (queued_.back()->count == 0) {
        give_back(std::move(queued_.back()));
        queued_.pop_back();
    }
}

std::unique_ptr<DatagramReceiver::Batch> DatagramReceiver::fresh_batch() {
    if (spare_.empty()) return std::make_unique<Batch>();
    std::unique_ptr<Batch> batch = std::move(spare_.back());
    spare_.pop_back();
    return batch;
}

void DatagramReceiver::give_back(std::unique_ptr<Batch> batch) {
    if (spare_.size() >= most_spare) return;
    batch->count = 0;
    spare_.push_back(std::move(batch));
}

}  // namespace eng::net
