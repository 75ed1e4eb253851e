// From a record's field list to a whole message and back. Only this folder's sources include it.
#pragma once

#include "Common/Protocol/Fields.h"
#include "Common/Protocol/Msg.h"
#include "Engine/Net/Channel.h"

namespace brn::proto {

// Into a buffer that is emptied first and keeps its room.
template <class Record>
void encode_into(Bytes& message, Msg id, const Record& record) {
    message.clear();
    FieldWriter writer(message);
    writer.u8(id);
    fields(writer, record);
}

template <class Record>
Bytes encode(Msg id, const Record& record) {
    constexpr size_t usual_size = 64;
    Bytes message = eng::net::reserved_buffer(usual_size);
    encode_into(message, id, record);
    return message;
}

template <class Record>
bool decode(Msg id, ByteSpan message, Record& record) {
    if (msg_of(message) != id) return false;
    FieldReader reader(message.subspan(1));
    Record read;
    fields(reader, read);
    if (!reader.read_exactly()) return false;
    record = std::move(read);
    return true;
}

inline Bytes encode_bare(Msg id) {
    return {static_cast<uint8_t>(id)};
}

inline bool decode_bare(Msg id, ByteSpan message) {
    return message.size() == 1 && msg_of(message) == id;
}

// Takes rows off the end of a list while its message, of `size` bytes, is too long. Gives the size that is left.
template <class Row>
size_t drop_last_rows(std::vector<Row>& rows, size_t size) {
    for (; size > eng::net::max_message_bytes && !rows.empty(); rows.pop_back()) {
        Bytes row;
        FieldWriter writer(row);
        fields(writer, rows.back());
        size -= row.size() + eng::net::varint_size(rows.size()) - eng::net::varint_size(rows.size() - 1);
    }
    return size;
}

// A list of a record, and the most rows that its field takes.
template <class Record, class Row>
struct Expendable {
    std::vector<Row> Record::*rows;
    size_t max;
};

template <class Record, class Row>
Expendable(std::vector<Row> Record::*, size_t) -> Expendable<Record, Row>;

// For the messages that can outgrow what a channel reassembles, which would cost the receiver his connection.
// The lists give up their last rows, in the order named, until the message fits.
template <class Record, class... Rows>
Bytes encode_within_limit(Msg id, const Record& record, Expendable<Record, Rows>... lists) {
    Bytes message = encode(id, record);
    size_t size = message.size();
    if (size <= eng::net::max_message_bytes) return message;

    Record shorter = record;
    const auto shorten = [&](auto list) {
        auto& rows = shorter.*list.rows;
        rows.resize(std::min(rows.size(), list.max));
        size = drop_last_rows(rows, size);
    };
    (shorten(lists), ...);
    return encode(id, shorter);
}

}  // namespace brn::proto

// Defines decode_NAME for Msg::NAME.
// NOLINTBEGIN(bugprone-macro-parentheses): Record names a type
#define BRN_DECODER(name, Record)                          \
    bool decode_##name(ByteSpan message, Record& record) { \
        return decode(Msg::name, message, record);         \
    }
// NOLINTEND(bugprone-macro-parentheses)

// Defines encode_NAME as well.
#define BRN_MESSAGE(name, Record)               \
    Bytes encode_##name(const Record& record) { \
        return encode(Msg::name, record);       \
    }                                           \
    BRN_DECODER(name, Record)

// The same two for a message that is only its id.
#define BRN_BARE_MESSAGE(name)                  \
    Bytes encode_##name() {                     \
        return encode_bare(Msg::name);          \
    }                                           \
    bool decode_##name(ByteSpan message) {      \
        return decode_bare(Msg::name, message); \
    }
