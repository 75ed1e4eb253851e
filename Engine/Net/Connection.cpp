// The client's side of the handshake, and its time-outs.
#include "Engine/Net/Connection.h"

#include <array>

#include "Engine/Net/Channel.h"
#include "Engine/Net/Datagram.h"

namespace eng::net {
namespace {

constexpr double connect_repeat_seconds = 0.25;
constexpr double connect_limit_seconds = 6.0;

uint32_t draw_nonce() {
    constexpr uint64_t mixer = 0x2545F4914F6CDD1D;
    return static_cast<uint32_t>((random_seed() * mixer) >> 32) | 1;
}

}  // namespace

Connection::Connection() = default;

Connection::~Connection() {
    disconnect("closed");
}

bool Connection::connect(const Address& server, uint32_t version, double now) {
    leave_server("reconnecting");
    if (!socket_.is_open() && !socket_.open(0)) return false;
    // Nothing but the server's datagrams is wanted, and sending to a connected address is cheaper. A socket that the
    // system will not connect is opened anew, so that an earlier server's address does not hold it: poll passes over
    // what others send.
    if (!socket_.connect(server)) {
        socket_.close();
        if (!socket_.open(0)) return false;
    }
    server_ = server;
    version_ = version;
    nonce_ = draw_nonce();
    state_ = State::connecting;
    connect_started_ = now;
    last_connect_sent_.reset();
    return true;
}

void Connection::disconnect(std::string_view reason) {
    leave_server(reason);
    socket_.close();
    if (state_ != State::idle) state_ = State::closed;
}

void Connection::leave_server(std::string_view reason) {
    if (channel_) send_close(socket_, server_, channel_->token(), reason);
    channel_.reset();
    queued_.clear();
}

// The end came from outside, so the server is not told.
void Connection::close(std::string reason, std::vector<Event>& events) {
    channel_.reset();
    disconnect(reason);
    events.push_back({.kind = EventKind::disconnected, .reason = std::move(reason)});
}

void Connection::poll(double now, std::vector<Event>& events) {
    constexpr size_t slot_bytes = std::tuple_size_v<ReceiveBuffer>;
    if (receive_storage_.empty()) receive_storage_.resize(receive_slots * slot_bytes);
    std::array<sockets::ReceivedDatagram, receive_slots> received;
    // A call that leaves slots empty found no more waiting. A refusal or a close datagram closes the socket, and what
    // came behind it is not read.
    for (size_t count = receive_slots; count == receive_slots && socket_.is_open();) {
        count = socket_.receive_many(receive_storage_, slot_bytes, received);
        for (size_t i = 0; i < count && socket_.is_open(); ++i) {
            if (received[i].from != server_) continue;
            on_datagram(ByteSpan(receive_storage_).subspan(i * slot_bytes, received[i].length), now, events);
        }
    }
    if (state_ == State::connecting) {
        keep_asking(now, events);
    } else if (channel_ && now - channel_->last_heard() > silence_limit_seconds) {
        close("lost connection to server", events);
    }
}

void Connection::on_datagram(ByteSpan datagram, double now, std::vector<Event>& events) {
    Reader reader(datagram);
    const DatagramType type = read_datagram_type(reader);
    const uint32_t nonce_or_token = reader.read_u32();
    if (state_ == State::connecting && nonce_or_token == nonce_) {
        if (type == DatagramType::accept) on_accept(reader, now, events);
        if (type == DatagramType::refuse) close(read_reason(reader, "connection refused"), events);
    } else if (channel_ && !reader.fail && nonce_or_token == channel_->token()) {
        if (type == DatagramType::data) on_data(reader, now, events);
        if (type == DatagramType::close) close(read_reason(reader, "disconnected by server"), events);
    }
}

void Connection::on_accept(Reader& reader, double now, std::vector<Event>& events) {
    const uint32_t token = reader.read_u32();
    if (reader.fail) return;
    channel_ = std::make_unique<Channel>(token, now);
    state_ = State::connected;
    for (Bytes& message : queued_) {
        channel_->send(std::move(message), true);
    }
    queued_.clear();
    events.push_back({.kind = EventKind::connected});
}

void Connection::on_data(Reader& reader, double now, std::vector<Event>& events) {
    channel_->receive(reader, now);
    for (Bytes message; channel_->next_message(message);) {
        Event& event = events.emplace_back();  // in place: an event is a string and a buffer besides
        event.kind = EventKind::message;
        event.bytes = std::move(message);
    }
}

void Connection::keep_asking(double now, std::vector<Event>& events) {
    if (now - connect_started_ > connect_limit_seconds) {
        close("no response from server", events);
    } else if (!last_connect_sent_ || now - *last_connect_sent_ >= connect_repeat_seconds) {
        socket_.send_to(server_, connect_datagram(nonce_, version_));
        last_connect_sent_ = now;
    }
}

void Connection::send(Bytes message, bool reliable) {
    if (channel_) {
        channel_->send(std::move(message), reliable);
    } else if (state_ == State::connecting && reliable) {
        queued_.push_back(std::move(message));
    }
}

void Connection::flush(double now) {
    if (!channel_) return;
    written_.clear();
    channel_->write_datagrams(now, written_, &spares_);
    // In order, with as few system calls as the system allows.
    outgoing_.clear();
    for (Bytes& datagram : written_) {
        outgoing_.push_back({server_, std::move(datagram)});
    }
    socket_.send_all(outgoing_);
    // The system has copied them: their buffers hold the next flush's datagrams, so that a datagram costs no trip to
    // the heap. A write makes at most a few dozen, so the spares stay as few.
    for (sockets::OutgoingDatagram& sent : outgoing_) {
        spares_.push_back(std::move(sent.bytes));
    }
}

std::optional<float> Connection::rtt() const {
    if (!channel_) return std::nullopt;
    return channel_->rtt();
}

}  // namespace eng::net
