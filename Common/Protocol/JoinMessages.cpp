// The wire form of the messages of a join.
#include "Common/Protocol/JoinMessages.h"

#include "Common/Protocol/Envelope.h"
#include "Common/Protocol/SharedFields.h"

namespace brn::proto {
namespace {

// Lists the fields of each join message in one template that serves both directions: with a
// FieldWriter it appends the values, with a FieldReader it fills the record. Io is deduced from
// the first argument alone, and the record's type then picks the overload. The order and widths of
// the calls are the wire format, so client and server must change them together. The macros at the
// end tie each record to its message name.
constexpr size_t max_ticket_bytes = 4096;
constexpr size_t max_server_password_bytes = 32;

}  // namespace

template <class Io>
void fields(Io& io, Ref<Io, Hello> hello) {
    io.u32(hello.protocol);
    io.u8(hello.platform);
    io.u32(hello.build);
    io.u32(hello.reserved);
}

template <class Io>
void fields(Io& io, Ref<Io, JoinTicket> ticket) {
    // A count of 4096 takes two LEB128 bytes, seven bits in each, so the longest ticket fills 4098
    // bytes.
    io.text(ticket.ticket, max_ticket_bytes);
    io.text(ticket.password, max_server_password_bytes);
}

template <class Io>
void fields(Io& io, Ref<Io, PackRequest> request) {
    io.text(request.pack, max_digest_bytes);
    io.u32(request.offset);
    io.flag(request.cancel);
}

template <class Io>
void fields(Io& io, Ref<Io, PacksReady> ready) {
    io.text(ready.manifest, max_digest_bytes);
}

template <class Io>
void server_info_fields(Io& io, Ref<Io, ServerInfo> info) {
    io.u64(info.server_id);
    io.text(info.name, max_server_name_bytes);
    io.text(info.motd, max_motd_bytes);
    io.u8(info.tier);
    io.flag(info.no_progress);
    io.u8(info.min_rank);
    io.u8(info.max_rank);
    f32(io, info.min_kd);
    io.text(info.manifest, max_digest_bytes);
    io.u32(info.pack_bytes);
    io.u32(info.reserved);
    io.u16(info.players);
    io.u16(info.slots);
}

void read_server_info(FieldReader& in, ServerInfo& info) {
    // Must go to the field list directly: the reading branch of fields() below calls this
    // function, so calling fields() from here would recurse without end.
    server_info_fields(in, info);
}

template <class Io>
void fields(Io& io, Ref<Io, ServerInfo> info) {
    if constexpr (Io::reads) {
        read_server_info(io, info);
    } else {
        server_info_fields(io, info);
    }
}

template <class Io>
void fields(Io& io, Ref<Io, ManifestPiece> piece) {
    io.u16(piece.piece);
    io.u16(piece.pieces);
    // A longer piece loses its tail when written, so whoever splits the manifest must keep to this
    // limit.
    io.blob(piece.bytes, max_manifest_piece_bytes);
}

template <class Io>
void fields(Io& io, Ref<Io, PackChunk> chunk) {
    io.text(chunk.pack, max_digest_bytes);
    io.u32(chunk.size);
    io.u32(chunk.offset);
    io.blob(chunk.bytes, max_chunk_bytes);
    io.text(chunk.error, max_error_bytes);
    io.u16(chunk.queue);
}

template <class Io>
void fields(Io& io, Ref<Io, Welcome> welcome) {
    io.u32(welcome.connection_id);
    io.text(welcome.name, max_server_name_bytes);
    io.text(welcome.motd, max_motd_bytes);
}

template <class Io>
void fields(Io& io, Ref<Io, ServerError> error) {
    io.text(error.text, max_error_bytes);
}

BRN_MESSAGE(hello, Hello)
BRN_MESSAGE(ticket, JoinTicket)
BRN_MESSAGE(pack_request, PackRequest)
BRN_MESSAGE(packs_ready, PacksReady)
BRN_MESSAGE(server_info, ServerInfo)
BRN_MESSAGE(manifest, ManifestPiece)
BRN_MESSAGE(pack_chunk, PackChunk)
BRN_MESSAGE(welcome, Welcome)
BRN_MESSAGE(error, ServerError)

}  // namespace brn::proto
