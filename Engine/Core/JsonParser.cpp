// Text to JSON value, by recursive descent with a limit on the depth.
#include <algorithm>
#include <charconv>
#include <cmath>

#include "Engine/Core/Encoding.h"
#include "Engine/Core/Json.h"
#include "Engine/Core/JsonEscapes.h"
#include "Engine/Core/Unicode.h"

namespace eng::json {
namespace {

// Succeeds only if the number takes up the whole token and fits the type. `1.5` read as an integer
// stops at the point and fails, which lets the caller try the next type.
template <class Number>
bool read_whole(std::string_view token, Number& out) {
    const char* const end = token.data() + token.size();
    const std::from_chars_result result = std::from_chars(token.data(), end, out);
    return result.ec == std::errc() && result.ptr == end;
}

// `rest_` is the unread text, and each step that succeeds removes what it used from the front. A
// failure passes straight up as false, so a parser serves one document.
class Parser {
public:
    Parser(std::string_view text, int max_depth) : rest_(text), max_depth_(max_depth) {}

    bool read_document(Value& out) {
        if (!read_value(out, 0)) return false;
        skip_space();
        return rest_.empty() || fail("text after the value");
    }

    const char* error() const { return error_; }

private:
    // Returns false so that a caller can record the message and give up in one expression.
    bool fail(const char* message) {
        error_ = message;
        return false;
    }

    std::string_view take_run(std::string_view bytes) {
        // With no other byte left, the search gives npos and the run is all the remaining text.
        const std::string_view run = rest_.substr(0, rest_.find_first_not_of(bytes));
        rest_.remove_prefix(run.size());
        return run;
    }

    void skip_space() { take_run(" \t\n\r"); }

    bool take(std::string_view wanted) {
        if (!rest_.starts_with(wanted)) return false;
        rest_.remove_prefix(wanted.size());
        return true;
    }

    bool take_after_space(std::string_view wanted) {
        skip_space();
        return take(wanted);
    }

    // The text must not be empty; callers test that first.
    char take_byte() {
        const char byte = rest_.front();
        rest_.remove_prefix(1);
        return byte;
    }

    // Expects `out` to be a fresh null, since the string case sets only the kind and appends to
    // the text. The outermost value has depth 0: with a limit of 1, `[[]]` passes, but `[[1]]`
    // fails because the 1 lies at depth 2.
    bool read_value(Value& out, int depth) {
        if (depth > max_depth_) return fail("nested too deeply");
        skip_space();
        if (rest_.empty()) return fail("unexpected end");
        if (take("[")) return read_items(out.make_array(), depth + 1);
        if (take("{")) return read_members(out.make_object(), depth + 1);
        if (take("\"")) {
            out.kind = Kind::string;
            return read_string(out.text);
        }
        switch (rest_.front()) {
            case 't': return read_literal("true", true, out);
            case 'f': return read_literal("false", false, out);
            case 'n': return read_literal("null", Value(), out);
            default: return read_number(out);
        }
    }

    bool read_literal(std::string_view word, Value meaning, Value& out) {
        // Only the word itself is taken. In `truex` the `x` is left over, and the caller rejects
        // it.
        if (!take(word)) return fail("bad literal");
        out = std::move(meaning);
        return true;
    }

    bool read_number(Value& out) {
        // A byte that cannot start any value gives an empty token here and ends as a bad number.
        const std::string_view token = take_run("0123456789.+-eE");
        std::int64_t integer = 0;
        std::uint64_t large = 0;
        double real = 0;
        // From exact to rough: 9223372036854775808 is one too large for the signed type and is
        // kept as unsigned, while 18446744073709551616 exceeds both and becomes a double.
        if (read_whole(token, integer)) {
            out = integer;
        } else if (read_whole(token, large)) {
            out = large;
        } else if (read_whole(token, real) && std::isfinite(real)) {
            out = real;
        } else {
            return fail("bad number");
        }
        return true;
    }

    bool read_items(Value& array, int depth) {
        if (take_after_space("]")) return true;
        do {
            // The comma has been taken by now, so in `[1,]` this meets the bracket and fails. The
            // reference to the new item holds, because the array does not grow again until the
            // item is read.
            if (!read_value(array.items.emplace_back(), depth)) return false;
        } while (take_after_space(","));
        return take("]") || fail("expected ',' or ']'");
    }

    bool read_members(Value& object, int depth) {
        if (take_after_space("}")) return true;
        do {
            if (!take_after_space("\"")) return fail("expected a key");
            Member& member = object.members.emplace_back();
            if (!read_string(member.key)) return false;
            if (!take_after_space(":")) return fail("expected ':'");
            if (!read_value(member.value, depth)) return false;
        } while (take_after_space(","));
        return take("}") || fail("expected ',' or '}'");
    }

    // After the opening quote.
    bool read_string(std::string& out) {
        while (!rest_.empty()) {
            const char byte = take_byte();
            if (byte == '"') return true;
            // The cast keeps bytes from 0x80 up, as in UTF-8 text, from counting as negative and
            // so as control characters.
            if (static_cast<unsigned char>(byte) < ' ') return fail("control character in a string");
            if (byte != '\\') {
                out += byte;
            } else if (!rest_.empty() && !read_escape(out)) {
                return false;
            }
        }
        return fail("unterminated string");
    }

    bool read_escape(std::string& out) {
        const char letter = take_byte();
        if (letter == 'u') return read_code_point(out);
        const std::size_t escape = escape_letters.find(letter);
        // The slash may be escaped but is written plain, so it is not in the tables shared with
        // the writer.
        if (escape == std::string_view::npos && letter != '/') return fail("bad escape");
        out += letter == '/' ? letter : escaped_bytes[escape];
        return true;
    }

    bool read_code_point(std::string& out) {
        char32_t code_point = 0;
        if (!read_code_unit(code_point)) return false;
        if (is_high_surrogate(code_point) && take("\\u")) {
            char32_t low = 0;
            if (!read_code_unit(low)) return false;
            code_point = is_low_surrogate(low) ? join_surrogates(code_point, low) : replacement_character;
        }
        append_utf8(out, code_point);
        return true;
    }

    bool read_code_unit(char32_t& out) {
        constexpr std::size_t digits = 4;
        if (rest_.size() < digits) return fail("short \\u escape");
        std::uint8_t bytes[2];
        if (!from_hex(rest_.substr(0, digits), bytes)) return fail("bad \\u escape");
        rest_.remove_prefix(digits);
        // Two hex pairs make one unit, high byte first: `20ac` gives 0x20 and 0xac, joined to
        // 0x20AC.
        out = static_cast<char32_t>(bytes[0] << 8 | bytes[1]);
        return true;
    }

    std::string_view rest_;
    int max_depth_;
    const char* error_ = "malformed JSON";
};

}  // namespace

bool parse(std::string_view text, Value& out, std::string* error, int max_depth) {
    // The reading functions build on a null value. The text must not point into `out`, which is
    // emptied here; on failure `out` keeps what was read so far.
    out = Value();
    Parser parser(text, max_depth);
    if (parser.read_document(out)) return true;
    if (error) *error = parser.error();
    return false;
}

}  // namespace eng::json
