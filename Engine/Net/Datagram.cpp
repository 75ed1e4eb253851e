// Writing and recognising the datagrams of the handshake.
#include "Engine/Net/Datagram.h"

#include <chrono>
#include <thread>

#include "Engine/Core/Hash.h"
#include "Engine/Net/UdpSocket.h"

namespace eng::net {
namespace {

constexpr std::array<uint8_t, datagram_magic_bytes> magic = {'B', 'R', 'N', '1'};
constexpr size_t max_reason_bytes = 256;

// Nine bytes come before the reason: four of magic, one of type, four of nonce or token.
// Connection::on_datagram reads that number before it looks at the type, so it has to stay first
// in every kind.
Bytes reason_datagram(DatagramType type, uint32_t nonce_or_token, std::string_view reason) {
    Bytes datagram = begin_datagram(type);
    put_u32(datagram, nonce_or_token);
    put_string(datagram, reason);
    return datagram;
}

Bytes nonce_datagram(DatagramType type, uint32_t nonce, uint32_t value) {
    Bytes datagram = begin_datagram(type);
    put_u32(datagram, nonce);
    put_u32(datagram, value);
    return datagram;
}

}  // namespace

uint64_t random_seed() {
    // Multiplying by an odd number modulo 2^64 maps different clock counts to different products,
    // and carries a change in the low bits up into the high ones, which draw_nonce keeps.
    constexpr uint64_t golden_ratio = 0x9E3779B97F4A7C15;
    std::array<uint8_t, sizeof(uint64_t)> entropy{};
    random_bytes(entropy);
    // The clock and the thread keep seeds apart even if the system's source should fail.
    const std::chrono::nanoseconds clock = std::chrono::steady_clock::now().time_since_epoch();
    const size_t thread = std::hash<std::thread::id>{}(std::this_thread::get_id());
    return (static_cast<uint64_t>(clock.count()) * golden_ratio) ^ std::bit_cast<uint64_t>(entropy) ^ thread;
}

Bytes begin_datagram(DatagramType type, size_t capacity) {
    Bytes datagram;
    begin_datagram_in(datagram, type, capacity);
    return datagram;
}

void begin_datagram_in(Bytes& datagram, DatagramType type, size_t capacity) {
    // Clearing leaves the vector's capacity alone, so the reserve allocates only when the buffer
    // has less room than asked for.
    datagram.clear();
    datagram.reserve(capacity);
    put_bytes(datagram, magic);
    put_u8(datagram, static_cast<uint8_t>(type));
}

Bytes connect_datagram(uint32_t nonce, uint32_t version) {
    return nonce_datagram(DatagramType::connect, nonce, version);
}

Bytes accept_datagram(uint32_t nonce, uint32_t token) {
    return nonce_datagram(DatagramType::accept, nonce, token);
}

Bytes refuse_datagram(uint32_t nonce, std::string_view reason) {
    return reason_datagram(DatagramType::refuse, nonce, reason);
}

Bytes close_datagram(uint32_t token, std::string_view reason) {
    return reason_datagram(DatagramType::close, token, reason);
}

void send_close(UdpSocket& socket, const Address& to, uint32_t token, std::string_view reason) {
    const Bytes datagram = close_datagram(token, reason);
    // The copies are identical and leave back to back. A Connection that has acted on the first
    // has no channel left, so the others change nothing.
    for (int repeat = 0; repeat < close_repeats; ++repeat) {
        socket.send_to(to, datagram);
    }
}

bool has_magic(ByteSpan datagram) {
    // The size is tested first, since std::equal would read past the end of a datagram of, say,
    // three bytes.
    return datagram.size() >= magic.size() && std::equal(magic.begin(), magic.end(), datagram.begin());
}

DatagramType read_datagram_type(Reader& reader) {
    if (!has_magic(reader.read_view(magic.size()))) return DatagramType::none;
    // The byte is not checked against the enumerators: a 9 becomes a value without a name, which
    // matches none of the types that on_datagram compares with, and is ignored there.
    return static_cast<DatagramType>(reader.read_u8());
}

std::string read_reason(Reader& reader, std::string_view fallback) {
    const std::string reason = reader.read_string(max_reason_bytes);
    return reason.empty() ? std::string(fallback) : reason;
}

}  // namespace eng::net
