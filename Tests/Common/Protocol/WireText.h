// Messages written out by hand, so that a mistake shared by an encoder and its decoder still shows.
//
//   0A 3412      bytes in hexadecimal, in wire order
//   'ann'16      a text with its length in front, in a field of at most 16 bytes
//   [24 ...]     a list of one element, in a field of at most 24
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "Engine/Core/Bytes.h"

namespace test {

eng::Bytes wire(std::string_view text);

// Decodes a message and encodes the result again; empty when the decoder refuses it.
using Recoder = std::function<std::optional<eng::Bytes>(eng::ByteSpan)>;

void check_wire(const eng::Bytes& encoded, std::string_view text, const Recoder& recode);

// The record encodes to the text and comes back from it; every field takes its limit and refuses one more; and the
// decoder refuses every truncation, a trailing byte and another id.
template <class Record>
void check_message(eng::Bytes (*encode)(const Record&), bool (*decode)(eng::ByteSpan, Record&),
                   const std::type_identity_t<Record>& record, const std::string& text) {
    check_wire(encode(record), text, [&](eng::ByteSpan message) -> std::optional<eng::Bytes> {
        Record read;
        if (!decode(message, read)) return std::nullopt;
        return encode(read);
    });
}

inline void check_message(eng::Bytes (*encode)(), bool (*decode)(eng::ByteSpan), const std::string& text) {
    check_wire(encode(), text, [&](eng::ByteSpan message) -> std::optional<eng::Bytes> {
        if (!decode(message)) return std::nullopt;
        return encode();
    });
}

}  // namespace test
