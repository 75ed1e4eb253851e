// The kinds and sizes of a request's members, checked before anything of it is kept or paid.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "Engine/Core/Json.h"

namespace brn::localplas {

// The largest value of each kind of number that requests and answers carry.
constexpr std::uint64_t most_u8 = 0xFF;
constexpr std::uint64_t most_u16 = 0xFFFF;
constexpr std::uint64_t most_u32 = 0xFFFFFFFFull;
constexpr std::uint64_t most_id = ~0ull;
constexpr std::uint64_t most_exact = 1ull << 53;  // what every JSON reader takes whole

// How deep a request may nest: the deepest the game sends, the shop and rewards configurations, are far from it.
constexpr int max_request_depth = 16;
// The longest text member a request may have.
constexpr std::size_t max_request_text = 1024;

enum class FieldKind : std::uint8_t {
    text,         // a string of at most `most` bytes
    whole,        // a whole number from 0 to `most`
    flag,         // true or false
    texts,        // a list of at most `most` strings of at most `each` bytes each
    list,         // a list of at most `most` items, each an object checked by `inner` when it is given
    record,       // an object of at most `most` members, each checked by `inner` when it is given
    key,          // a text of at most `most` bytes, or a whole number: what names an account or an item either way
    whole_or_off  // a whole number from 0 to `most`, or -1 for none
};

struct FieldRule {
    const char* key;
    FieldKind kind;
    std::uint64_t most;
    std::uint64_t each = 0;
    // The members of a record, or of each object of a list.
    std::span<const FieldRule> inner = {};
};

// The sentence of a refusal for the first member of `object` that is there and not of its kind and size; empty when
// all fit. Members that the rules do not name are not looked at.
std::string misfit(const eng::json::Value& object, std::span<const FieldRule> rules);

// The members of `object` that the rules name, in their order: the only ones that are kept.
eng::json::Value only_ruled(const eng::json::Value& object, std::span<const FieldRule> rules);

// What of `object` may go out in an answer: the members that the rules name and that are of their kind and size, in
// the rules' order, with records and lists of records cut down by their own rules. A member that does not fit is left
// out, so that its reader takes its default; a record or list without rules of its own never goes out.
eng::json::Value shaped(const eng::json::Value& object, std::span<const FieldRule> rules);

// A text that was kept, or empty when what is kept there is no text of at most `most` bytes.
std::string kept_text(const eng::json::Value& object, const char* key, std::size_t most);

// The rules of the members of a player's request to `path`; none for a path whose requests carry no members.
std::span<const FieldRule> player_field_rules(std::string_view path);

// The members of an account record as a player is given it, alone or as the "me" of an answer.
std::span<const FieldRule> me_answer_rules();

// Whether any number in the value, however deep, has a fraction or an exponent past what a whole number holds.
bool has_fraction(const eng::json::Value& value);

// A number from 0 to `most`, and nothing else.
bool is_whole(const eng::json::Value& value, std::uint64_t most);

}  // namespace brn::localplas
