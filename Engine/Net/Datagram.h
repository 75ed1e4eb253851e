// The datagrams that Connection and Host exchange. Each begins with "BRN1" and its type:
//
//   connect  client -> host   u32 nonce | u32 protocol version
//   accept   host -> client   u32 nonce | u32 token
//   refuse   host -> client   u32 nonce | reason
//   data     both ways        u32 token | the rest is drawn in Channel.h
//   close    both ways        u32 token | reason
//
// Nonces and tokens are odd, so the 0 of a failed read never matches one.
#pragma once

#include <array>

#include "Engine/Net/Address.h"
#include "Engine/Net/Reader.h"

namespace eng::net {

class UdpSocket;

enum class DatagramType : uint8_t { none, connect, accept, refuse, data, close };

constexpr size_t datagram_magic_bytes = 4;

// Either end gives the other up after hearing nothing for this long.
constexpr double silence_limit_seconds = 12.0;

using ReceiveBuffer = std::array<uint8_t, 2048>;

// The entropy behind nonces and tokens.
uint64_t random_seed();

// The magic and the type, with room for `capacity` bytes in all.
Bytes begin_datagram(DatagramType type, size_t capacity = 64);
// The same in a buffer that may have held another datagram: whatever it held is gone, its room stays.
void begin_datagram_in(Bytes& datagram, DatagramType type, size_t capacity);

Bytes connect_datagram(uint32_t nonce, uint32_t version);
Bytes accept_datagram(uint32_t nonce, uint32_t token);
Bytes refuse_datagram(uint32_t nonce, std::string_view reason);

// Nobody acknowledges a close, so it goes out several times.
constexpr int close_repeats = 3;
Bytes close_datagram(uint32_t token, std::string_view reason);
void send_close(UdpSocket& socket, const Address& to, uint32_t token, std::string_view reason);

bool has_magic(ByteSpan datagram);

// Reads past the magic and the type; `none` when either is missing.
DatagramType read_datagram_type(Reader& reader);

// The reason of a refuse or a close; the fallback when it is empty or unreadable.
std::string read_reason(Reader& reader, std::string_view fallback);

}  // namespace eng::net
