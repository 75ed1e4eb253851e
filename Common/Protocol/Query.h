// Asking a server how it is doing without joining it: one datagram each way, on its game port.
//
//   query    "QQVQ" | u64 nonce | zeros
//   answer   "QQVA" | u64 nonce | the fields of QueryAnswer | zeros
//
// Both are padded to the same size, so that a forged sender gets no more traffic than the forger spent.
#pragma once

#include <string>

#include "Common/Protocol/Msg.h"

namespace brn::proto {

constexpr size_t query_datagram_bytes = 256;

Bytes encode_query(uint64_t nonce);

// Refuses a query shorter than query_datagram_bytes.
bool decode_query(ByteSpan datagram, uint64_t& nonce);

struct QueryAnswer {
    uint64_t nonce = 0;  // the query's
    uint32_t protocol = protocol_version;
    uint32_t build = game_build;
    uint16_t players = 0;
    uint16_t slots = 0;
    uint8_t min_rank = 0;
    uint32_t pack_bytes = 0;
    bool locked = false;      // it has a password
    std::string busiest_map;  // of its fullest room
    std::string name;
    std::string manifest;
};
Bytes encode_query_answer(const QueryAnswer& answer);

// Refuses an answer longer than query_datagram_bytes; the padding is not looked at.
bool decode_query_answer(ByteSpan datagram, QueryAnswer& answer);

// For a reachability probe, which only needs to know that an answer came.
bool decode_query_answer_nonce(ByteSpan datagram, uint64_t& nonce);

}  // namespace brn::proto
