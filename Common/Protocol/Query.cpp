// The wire form of the server query and its answer.
#include "Common/Protocol/Query.h"

#include "Common/Protocol/Fields.h"
#include "Common/Rules/Names.h"

namespace brn::proto {
namespace {

// Builds and reads the two datagrams of the query. The encoders start with a magic, append the
// fields and pad last; the decoders strip the magic through one helper, which turns a wrong magic
// into an ordinary failed read. One template serves both directions of the answer, so the order of
// its calls is the wire order.
constexpr std::string_view query_magic = "QQVQ";
constexpr std::string_view answer_magic = "QQVA";
// The magic and the numbers take 29 of the 256 bytes, the manifest up to 64 and this name up to
// 48. That leaves 115 for the flag, the map name and the texts' framing; anything beyond would be
// cut off by the resize in encode_query_answer.
constexpr size_t max_listed_name_bytes = 48;

template <class Io>
void fields(Io& io, Ref<Io, QueryAnswer> answer) {
    io.u64(answer.nonce);
    io.u32(answer.protocol);
    io.u32(answer.build);
    io.u16(answer.players);
    io.u16(answer.slots);
    io.u8(answer.min_rank);
    io.u32(answer.pack_bytes);
    io.flag(answer.locked);
    io.text(answer.busiest_map, max_map_name);
    io.text(answer.name, max_listed_name_bytes);
    io.text(answer.manifest, max_digest_bytes);
}

Bytes begin_with(std::string_view magic) {
    Bytes datagram = eng::net::reserved_buffer(query_datagram_bytes);
    eng::net::put_bytes(datagram, eng::bytes_of(magic));
    return datagram;
}

// Reads what follows the magic. Without it there is nothing to read, and the first field fails.
FieldReader reader_behind(std::string_view magic, ByteSpan datagram) {
    return FieldReader(eng::text_of(datagram).starts_with(magic) ? datagram.subspan(magic.size()) : ByteSpan());
}

bool read_nonce(FieldReader reader, uint64_t& nonce) {
    reader.u64(nonce);
    return !reader.failed();
}

}  // namespace

Bytes encode_query(uint64_t nonce) {
    Bytes datagram = begin_with(query_magic);
    eng::net::put_u64(datagram, nonce);
    // Must follow the fields: 4 bytes of magic and 8 of nonce are in place, and 244 zeros go
    // behind them.
    datagram.resize(query_datagram_bytes);
    return datagram;
}

bool decode_query(ByteSpan datagram, uint64_t& nonce) {
    return datagram.size() >= query_datagram_bytes && read_nonce(reader_behind(query_magic, datagram), nonce);
}

Bytes encode_query_answer(const QueryAnswer& answer) {
    Bytes datagram = begin_with(answer_magic);
    FieldWriter writer(datagram);
    fields(writer, answer);
    datagram.resize(query_datagram_bytes);
    return datagram;
}

bool decode_query_answer(ByteSpan datagram, QueryAnswer& answer) {
    if (datagram.size() > query_datagram_bytes) return false;
    FieldReader reader = reader_behind(answer_magic, datagram);
    // Read into a local, so that a failure halfway leaves the caller's answer untouched.
    QueryAnswer read;
    fields(reader, read);
    if (reader.failed()) return false;
    answer = std::move(read);
    return true;
}

bool decode_query_answer_nonce(ByteSpan datagram, uint64_t& nonce) {
    // With no check of the size, the magic and the nonce, 12 bytes, are enough.
    return read_nonce(reader_behind(answer_magic, datagram), nonce);
}

}  // namespace brn::proto
