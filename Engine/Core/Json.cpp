/*
 * Holds a JSON value and writes it as text. Every kind shares one type, and `kind` tells which
 * fields count; a lookup that finds nothing gives one shared null, so lookups can be chained
 * without a test between them. Numbers carry an integer and a double, and `is_integer` tells which
 * is exact. The accessors, the writer and the comparison all depend on that pair being set
 * together. `dump` walks the tree through `write_value`, which calls itself for items and members.
 */
#include "Engine/Core/Json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "Engine/Core/JsonEscapes.h"
#include "Engine/Core/Text.h"

namespace eng::json {
namespace {

// Just below 2^63, about 9.223e18, so a double within this range converts to a signed 64-bit
// integer without overflow.
constexpr double largest_convertible = 9.2e18;

const Value& shared_null() {
    static const Value null;
    return null;
}

// A linear search that takes the first match. Parsing keeps repeated keys, so later ones are still
// written out but not found here.
const Value* find_member(const Value& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    const auto found = std::ranges::find(object.members, key, &Member::key);
    return found == object.members.end() ? nullptr : &found->value;
}

void write_string(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        if (const std::size_t escape = escaped_bytes.find(c); escape != std::string_view::npos) {
            out += '\\';
            out += escape_letters[escape];
        } else if (static_cast<unsigned char>(c) < ' ') {
            out += stringf("\\u%04x", c);
        } else {
            out += c;
        }
    }
    out += '"';
}

void write_number(std::string& out, const Value& number) {
    // Must come before the plain integer case: 2^64 - 1 is stored as -1 and would be written so.
    if (number.is_large_unsigned()) {
        out += std::to_string(number.as_uint64());
    } else if (number.is_integer) {
        out += std::to_string(number.integer);
    } else if (std::isfinite(number.real)) {
        char digits[32];
        // The shortest digits that read back as the same double. A whole one such as 5.0 comes out
        // as `5` and is parsed as an integer.
        out.append(digits, std::to_chars(digits, std::end(digits), number.real).ptr);
    } else {
        // JSON has no form for infinity or NaN.
        out += "null";
    }
}

void write_value(std::string& out, const Value& value) {
    switch (value.kind) {
        case Kind::null: out += "null"; break;
        case Kind::boolean: out += value.flag ? "true" : "false"; break;
        case Kind::number: write_number(out, value); break;
        case Kind::string: write_string(out, value.text); break;
        case Kind::array:
            out += '[';
            for (const Value& item : value.items) {
                // Items lie next to each other in the vector, so the address alone tells the
                // first, which takes no comma.
                if (&item != value.items.data()) out += ',';
                write_value(out, item);
            }
            out += ']';
            break;
        case Kind::object:
            out += '{';
            for (const Member& member : value.members) {
                if (&member != value.members.data()) out += ',';
                write_string(out, member.key);
                out += ':';
                write_value(out, member.value);
            }
            out += '}';
            break;
    }
}

}  // namespace

Value::Value() = default;
Value::Value(bool value) : kind(Kind::boolean), flag(value) {}
Value::Value(const char* value) : kind(Kind::string), text(value ? value : "") {}
Value::Value(std::string_view value) : kind(Kind::string), text(value) {}
Value::Value(std::string value) : kind(Kind::string), text(std::move(value)) {}

Value::Value(double value) : kind(Kind::number), real(value) {
    // NaN has no integer to convert to, so `integer` stays 0.
    if (std::isnan(value)) return;
    // Cuts toward zero, so 3.7 gives 3. Casting a double outside the integer's range is undefined,
    // hence the clamp; `as_int64` later turns clamped values away by looking at `real`.
    integer = static_cast<std::int64_t>(std::clamp(value, -largest_convertible, largest_convertible));
}

Value::Value(const Value& other) = default;
Value::Value(Value&& other) noexcept
    : kind(std::exchange(other.kind, Kind::null)),
      flag(std::exchange(other.flag, false)),
      integer(std::exchange(other.integer, 0)),
      real(std::exchange(other.real, 0.0)),
      is_integer(std::exchange(other.is_integer, false)),
      text(std::move(other.text)),
      items(std::move(other.items)),
      members(std::move(other.members)) {
    // A moved-from string or vector may hold anything, so they are emptied to make the source a
    // true null.
    other.text.clear();
    other.items.clear();
    other.members.clear();
}
Value::~Value() = default;

Value& Value::operator=(const Value& other) {
    // Copies in full before anything is replaced, so assigning a value its own child works.
    return *this = Value(other);
}

// Taken out first: `other` may be a part of this value, as in reply = reply.get("config").
Value& Value::operator=(Value&& other) noexcept {
    Value taken(std::move(other));
    kind = taken.kind;
    flag = taken.flag;
    integer = taken.integer;
    real = taken.real;
    is_integer = taken.is_integer;
    // Swapping leaves the old contents in `taken`, which frees them on return, after `other` was
    // read.
    text.swap(taken.text);
    items.swap(taken.items);
    members.swap(taken.members);
    return *this;
}

void Value::set_integer(std::int64_t exact, double approximate) {
    kind = Kind::number;
    integer = exact;
    real = approximate;
    is_integer = true;
}

Value& Value::make_array() {
    *this = Value();
    kind = Kind::array;
    return *this;
}

Value& Value::make_object() {
    *this = Value();
    kind = Kind::object;
    return *this;
}

Value& Value::operator[](std::string_view key) {
    if (is_null()) kind = Kind::object;
    const auto found = std::ranges::find(members, key, &Member::key);
    if (found != members.end()) return found->value;
    members.push_back({std::string(key), Value()});
    return members.back().value;
}

Value& Value::push_back(Value item) {
    if (is_null()) kind = Kind::array;
    return items.emplace_back(std::move(item));
}

const Value& Value::get(std::string_view key) const {
    const Value* found = find_member(*this, key);
    return found ? *found : shared_null();
}

const Value& Value::at(std::size_t index) const {
    return is_array() && index < items.size() ? items[index] : shared_null();
}

bool Value::has(std::string_view key) const {
    return find_member(*this, key) != nullptr;
}

std::size_t Value::size() const {
    if (is_array()) return items.size();
    return is_object() ? members.size() : 0;
}

bool Value::as_bool(bool fallback) const {
    if (is_bool()) return flag;
    return is_number() ? as_double() != 0 : fallback;
}

double Value::as_double(double fallback) const {
    if (!is_number()) return fallback;
    // A large unsigned has a negative `integer`, so only `real` has the right size.
    return is_integer && !is_large_unsigned() ? static_cast<double>(integer) : real;
}

std::int64_t Value::as_int64(std::int64_t fallback) const {
    if (is_large_unsigned()) return fallback;
    return is_number() && (is_integer || std::fabs(real) <= largest_convertible) ? integer : fallback;
}

std::uint64_t Value::as_uint64(std::uint64_t fallback) const {
    if (is_large_unsigned()) return static_cast<std::uint64_t>(integer);
    // -1 stands for "does not fit", so negative numbers and failed conversions both end in the
    // fallback.
    const std::int64_t value = as_int64(-1);
    return value < 0 ? fallback : static_cast<std::uint64_t>(value);
}

std::string Value::as_string(std::string_view fallback) const {
    return is_string() ? text : std::string(fallback);
}

std::string Value::dump() const {
    std::string out;
    write_value(out, *this);
    return out;
}

bool Value::operator==(const Value& other) const {
    if (kind != other.kind) return false;
    const auto same_member = [](const Member& a, const Member& b) { return a.key == b.key && a.value == b.value; };
    switch (kind) {
        case Kind::null: return true;
        case Kind::boolean: return flag == other.flag;
        case Kind::number:
            // The double alone is too coarse: 2^53 and 2^53 + 1 round to the same one, and the
            // signed reading parts them. Two integers above 2^63 both read as 0 there, so the
            // unsigned reading is needed too. An integer 5 equals a double 5.0.
            return as_double() == other.as_double() && as_int64() == other.as_int64() &&
                   as_uint64() == other.as_uint64();
        case Kind::string: return text == other.text;
        case Kind::array: return items == other.items;
        case Kind::object: return std::ranges::equal(members, other.members, same_member);
    }
    return false;
}

}  // namespace eng::json
