// The program's one JSON type. Objects keep their members in insertion order; reading never fails.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng::json {

enum class Kind : std::uint8_t { null, boolean, number, string, array, object };

constexpr int default_max_depth = 64;

struct Member;

// Only the fields of the value's kind mean anything; the others stay empty, so `items` and `members` of any value can
// be walked.
class Value {
public:
    Value();
    Value(bool value);
    Value(double value);
    Value(const char* value);
    Value(std::string_view value);
    Value(std::string value);
    // An unsigned value of 2^63 or more is kept by its bits; `real` then holds it as a positive double, which is how it
    // is told from a negative integer.
    template <std::integral Integer>
    Value(Integer value) : Value() {
        set_integer(static_cast<std::int64_t>(value), static_cast<double>(value));
    }

    Value(const Value& other);
    // Moving leaves the other value null.
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    // Turn this value into an empty array or object.
    Value& make_array();
    Value& make_object();

    // For writing: a null value becomes an object or array first. Adding may move the other members or items.
    Value& operator[](std::string_view key);
    Value& push_back(Value item);

    // A shared null value stands for whatever is not there.
    const Value& get(std::string_view key) const;
    const Value& at(std::size_t index) const;
    bool has(std::string_view key) const;
    std::size_t size() const;

    bool is_null() const { return kind == Kind::null; }
    bool is_bool() const { return kind == Kind::boolean; }
    bool is_number() const { return kind == Kind::number; }
    bool is_string() const { return kind == Kind::string; }
    bool is_array() const { return kind == Kind::array; }
    bool is_object() const { return kind == Kind::object; }
    // An integer of 2^63 or more, which only `as_uint64` gives whole.
    bool is_large_unsigned() const { return is_integer && integer < 0 && real > 0; }

    // Each gives `fallback` for another kind, and for a number that does not fit.
    bool as_bool(bool fallback = false) const;
    double as_double(double fallback = 0) const;
    std::int64_t as_int64(std::int64_t fallback = 0) const;
    std::uint64_t as_uint64(std::uint64_t fallback = 0) const;
    std::string as_string(std::string_view fallback = {}) const;

    // Compact text, members in their stored order.
    std::string dump() const;

    // Objects are equal only with their members in the same order.
    bool operator==(const Value& other) const;

    Kind kind = Kind::null;
    bool flag = false;
    std::int64_t integer = 0;
    double real = 0;
    bool is_integer = false;
    std::string text;
    std::vector<Value> items;
    std::vector<Member> members;

private:
    void set_integer(std::int64_t exact, double approximate);
};

struct Member {
    std::string key;
    Value value;
};

bool parse(std::string_view text, Value& out, std::string* error = nullptr, int max_depth = default_max_depth);

}  // namespace eng::json
