/*
 * Checks JSON objects against tables of field rules and copies out the parts that the rules name.
 * One test of a single value against a single rule decides both whether misfit() reports a field
 * and whether shaped() keeps it. misfit() and shaped() call themselves for nested objects, so they
 * go only as deep as the rules do, while has_fraction() goes as deep as the value. No state is
 * kept between calls, and the objects passed in are left unchanged.
 */
#include "Tools/LocalPlas/Service/Fields.h"

namespace brn::localplas {

bool is_whole(const eng::json::Value& value, std::uint64_t most) {
    if (!value.is_number() || !value.is_integer) return false;
    // A negative `integer` passes only when the value is marked as a large unsigned one, so a
    // plain -1 is refused whatever `most` is.
    if (value.integer < 0 && !value.is_large_unsigned()) return false;
    return value.as_uint64() <= most;
}

namespace {

// Sizes of text are counted in bytes, not characters, and each limit is inclusive.
bool fits(const eng::json::Value& value, const FieldRule& rule) {
    switch (rule.kind) {
        case FieldKind::text: return value.is_string() && value.text.size() <= rule.most;
        case FieldKind::whole: return is_whole(value, rule.most);
        case FieldKind::flag: return value.is_bool();
        case FieldKind::texts:
            if (!value.is_array() || value.items.size() > rule.most) return false;
            for (const eng::json::Value& item : value.items) {
                if (!item.is_string() || item.text.size() > rule.each) return false;
            }
            return true;
        case FieldKind::list: return value.is_array() && value.items.size() <= rule.most;
        case FieldKind::record: return value.is_object() && value.members.size() <= rule.most;
        // `most` limits only the text form here; a number may be anything up to
        // 18446744073709551615.
        case FieldKind::key: return (value.is_string() && value.text.size() <= rule.most) || is_whole(value, ~0ull);
        case FieldKind::whole_or_off:
            return is_whole(value, rule.most) || (value.is_number() && value.is_integer && value.integer == -1);
    }
    return false;
}

// Words the same limits that fits() applies, so a change to a kind there needs one here.
std::string kind_words(const FieldRule& rule) {
    const std::string most = std::to_string(rule.most);
    switch (rule.kind) {
        case FieldKind::text: return "a text of at most " + most + " bytes";
        case FieldKind::whole: return "a whole number from 0 to " + most;
        case FieldKind::flag: return "true or false";
        case FieldKind::texts:
            return "a list of at most " + most + " texts of at most " + std::to_string(rule.each) + " bytes";
        case FieldKind::list: return "a list of at most " + most + " items";
        case FieldKind::record: return "an object of at most " + most + " members";
        case FieldKind::key: return "a whole number or a text of at most " + most + " bytes";
        case FieldKind::whole_or_off: return "a whole number from 0 to " + most + ", or -1";
    }
    return "something else";
}

}  // namespace

// Empty when all fits, otherwise a sentence on the first misfit in rule order. Members without a
// rule are ignored.
std::string misfit(const eng::json::Value& object, std::span<const FieldRule> rules) {
    for (const FieldRule& rule : rules) {
        // An absent field is no misfit, so a caller that needs one must check for it separately.
        if (!object.has(rule.key)) continue;
        const eng::json::Value& value = object.get(rule.key);
        if (!fits(value, rule)) return "\"" + std::string(rule.key) + "\" must be " + kind_words(rule) + ".";
        if (rule.inner.empty()) continue;
        if (rule.kind == FieldKind::record) {
            // The inner sentence is passed on as it is, naming the inner key but not the record or
            // list around it.
            if (std::string why = misfit(value, rule.inner); !why.empty()) return why;
            continue;
        }
        for (const eng::json::Value& item : value.items) {
            if (!item.is_object()) return "Each entry must be an object.";
            if (std::string why = misfit(item, rule.inner); !why.empty()) return why;
        }
    }
    return {};
}

// Filters the top level only: values are copied whole and unchecked, with any unruled members
// nested inside them.
eng::json::Value only_ruled(const eng::json::Value& object, std::span<const FieldRule> rules) {
    eng::json::Value kept;
    kept.make_object();
    for (const FieldRule& rule : rules) {
        if (object.has(rule.key)) kept[rule.key] = object.get(rule.key);
    }
    return kept;
}

// Drops what does not fit instead of reporting it. With `most` at 3, a list of 4 is left out
// whole, not cut to 3.
eng::json::Value shaped(const eng::json::Value& object, std::span<const FieldRule> rules) {
    eng::json::Value kept;
    kept.make_object();
    for (const FieldRule& rule : rules) {
        const eng::json::Value& value = object.get(rule.key);
        if (!object.has(rule.key) || !fits(value, rule)) continue;
        const bool nested = rule.kind == FieldKind::record || rule.kind == FieldKind::list;
        if (!nested) {
            kept[rule.key] = value;
            continue;
        }
        // A record or list without inner rules is dropped, though misfit() accepts it.
        if (rule.inner.empty()) continue;
        if (rule.kind == FieldKind::record) {
            kept[rule.key] = shaped(value, rule.inner);
            continue;
        }
        eng::json::Value& list = kept[rule.key].make_array();
        for (const eng::json::Value& item : value.items) {
            // Entries that are not objects are skipped, so the kept list can be shorter and later
            // entries move up.
            if (item.is_object()) list.push_back(shaped(item, rule.inner));
        }
    }
    return kept;
}

// Text over the limit gives an empty string, not a shortened one, just as a value of another type
// does.
std::string kept_text(const eng::json::Value& object, const char* key, std::size_t most) {
    const eng::json::Value& value = object.get(key);
    return value.is_string() && value.text.size() <= most ? value.text : std::string();
}

bool has_fraction(const eng::json::Value& value) {
    if (value.is_number()) return !value.is_integer;
    for (const eng::json::Value& item : value.items) {
        if (has_fraction(item)) return true;
    }
    for (const eng::json::Member& member : value.members) {
        if (has_fraction(member.value)) return true;
    }
    return false;
}

}  // namespace brn::localplas
