/*
 * Turns bytes into hexadecimal or base64 text through digit tables, and back through range tests
 * on each character. Both base64 directions shift their input through a 32-bit accumulator and
 * count in `pending` the bits not yet put out. Nothing is kept between calls.
 */
#include "Engine/Core/Encoding.h"

namespace eng {
namespace {

constexpr std::string_view hex_digits = "0123456789abcdef";
constexpr std::string_view standard_alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view url_alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr int not_a_digit = -1;

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return not_a_digit;
}

// Both alphabets share one mapping, so a text may even mix them.
int base64_value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+' || c == '-') return 62;
    if (c == '/' || c == '_') return 63;
    return not_a_digit;
}

}  // namespace

std::string to_hex(ByteSpan bytes) {
    std::string text;
    text.reserve(2 * bytes.size());
    for (const std::uint8_t byte : bytes) {
        text += hex_digits[byte >> 4];
        text += hex_digits[byte & 15];
    }
    return text;
}

bool from_hex(std::string_view text, std::span<std::uint8_t> out) {
    if (text.size() != 2 * out.size()) return false;
    // A bad digit ends the loop with the bytes before it already written to `out`.
    for (std::size_t i = 0; i < out.size(); ++i) {
        const int high = hex_value(text[2 * i]);
        const int low = hex_value(text[2 * i + 1]);
        if (high == not_a_digit || low == not_a_digit) return false;
        out[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return true;
}

std::string base64_encode(ByteSpan bytes, bool url_safe) {
    const std::string_view alphabet = url_safe ? url_alphabet : standard_alphabet;
    // Four characters for each three bytes begun: 4 bytes give (4 + 2) / 3 * 4 = 8.
    const std::size_t padded_size = (bytes.size() + 2) / 3 * 4;
    std::string text;
    text.reserve(padded_size);

    std::uint32_t bits = 0;
    int pending = 0;
    for (const std::uint8_t byte : bytes) {
        bits = bits << 8 | byte;
        for (pending += 8; pending >= 6; pending -= 6) {
            text += alphabet[(bits >> (pending - 6)) & 63];
        }
    }
    // The last 2 or 4 bits are filled with zeros on the right. The single byte 0xff gives "/",
    // then 3 << 4 = 48, "w", and the padding makes it "/w==".
    if (pending > 0) text += alphabet[(bits << (6 - pending)) & 63];
    if (!url_safe) text.resize(padded_size, '=');
    return text;
}

bool base64_decode(std::string_view text, Bytes& out) {
    out.clear();
    out.reserve(3 * text.size() / 4);
    std::uint32_t bits = 0;
    int pending = 0;
    // With no "=", find gives npos and substr takes the whole text.
    for (const char c : text.substr(0, text.find('='))) {
        const int value = base64_value(c);
        if (value == not_a_digit) return false;
        bits = bits << 6 | static_cast<std::uint32_t>(value);
        pending += 6;
        // At most 6 bits wait before a digit, so 12 after it: one digit never completes more than
        // one byte. The encoder's fill bits stay in `pending` at the end and are dropped.
        if (pending < 8) continue;
        pending -= 8;
        out.push_back(static_cast<std::uint8_t>(bits >> pending));
    }
    return true;
}

}  // namespace eng
