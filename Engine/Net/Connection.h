// The client's end of a connection to a Host. One thread at a time polls and flushes it: a frame or the link's own
// thread.
#pragma once

#include <memory>
#include <optional>

#include "Engine/Net/Event.h"
#include "Engine/Net/UdpSocket.h"

namespace eng::net {

class Channel;
struct Reader;

class Connection {
public:
    enum class State : uint8_t { idle, connecting, connected, closed };

    Connection();
    ~Connection();

    // Starts over, from any state; the first datagram leaves with the next poll. False when no socket can be opened.
    bool connect(const Address& server, uint32_t version, double now);

    // Tells the server why and closes. Reports no event.
    void disconnect(std::string_view reason);

    // Appends the accept, the messages that arrived, and the end by refusal, close or time-out.
    void poll(double now, std::vector<Event>& events);

    // While connecting, reliable messages wait and unreliable ones are dropped. Without a connection all are dropped.
    void send(Bytes message, bool reliable);

    // Puts on the wire what send has queued.
    void flush(double now);

    State state() const { return state_; }
    const Address& server() const { return server_; }

    // The smoothed round trip in seconds, while connected.
    std::optional<float> rtt() const;

private:
    void on_datagram(ByteSpan datagram, double now, std::vector<Event>& events);
    void on_accept(Reader& reader, double now, std::vector<Event>& events);
    void on_data(Reader& reader, double now, std::vector<Event>& events);
    void keep_asking(double now, std::vector<Event>& events);
    void leave_server(std::string_view reason);
    void close(std::string reason, std::vector<Event>& events);

    UdpSocket socket_;
    State state_ = State::idle;
    Address server_;
    uint32_t version_ = 0;
    uint32_t nonce_ = 0;
    double connect_started_ = 0;
    std::optional<double> last_connect_sent_;
    std::unique_ptr<Channel> channel_;  // present exactly while connected
    std::vector<Bytes> queued_;         // reliable messages sent while connecting
    static constexpr size_t receive_slots = 16;
    std::vector<uint8_t> receive_storage_;  // what one call takes in
    // Kept from flush to flush, so that their room is reused.
    std::vector<Bytes> written_;
    std::vector<sockets::OutgoingDatagram> outgoing_;
    std::vector<Bytes> spares_;  // buffers of datagrams already sent
};

}  // namespace eng::net
