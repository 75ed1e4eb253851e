/*
 * Reads configuration texts into a list of sections and writes them back. `parse` hands the lines
 * to `read_line`, which opens a section or appends an entry to the last one, so the list must hold
 * a section before the first line is read. Single lookups go through `find_named` and take the
 * first match in stored order. `dump` quotes what `read_value` would otherwise cut or trim, so
 * those two rules must change together.
 */
#include "Engine/Core/Ini.h"

#include <algorithm>

#include "Engine/Core/Text.h"

namespace eng::ini {
namespace {

constexpr auto npos = std::string_view::npos;
constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

// The first element whose `name` field equals `wanted`, or null.
template <class List, class Field>
auto* find_named(List& list, Field name, std::string_view wanted) {
    // The field is a member pointer, so one search serves both sections and entries. The result
    // points into the list and is lost when the list grows.
    const auto found = std::ranges::find_if(list, [&](const auto& item) { return equal_nocase(item.*name, wanted); });
    return found == list.end() ? nullptr : &*found;
}

bool is_comment(std::string_view line) {
    return line.starts_with('#') || line.starts_with(';') || line.starts_with("//");
}

bool is_quoted(std::string_view value) {
    return value.size() >= 2 && value.front() == '"' && value.back() == '"';
}

std::string_view read_value(std::string_view text) {
    std::string_view value = trim_view(text);
    // Quotes protect comment marks and outer blanks, so this comes before the cutting. Only the
    // outer pair goes; quotes inside stay as they are.
    if (is_quoted(value)) return value.substr(1, value.size() - 2);
    // A mark counts only after a blank: `a//b` stays whole, `a // b` gives `a`, and a value that
    // starts with `#` is kept, since the blank before it was trimmed.
    for (const std::string_view comment : {" #", " //"}) {
        value = trim_view(value.substr(0, value.find(comment)));
    }
    return value;
}

// Texts come from outside too, and a line end in one would start an entry of its own.
std::string on_one_line(std::string text) {
    std::ranges::replace_if(
        text, [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return text;
}

// Answers the format of what is wrong with the line, which takes its number, or null.
const char* read_line(std::string_view line, int number, Document& out) {
    if (line.empty() || is_comment(line)) return nullptr;
    if (line.starts_with('[')) {
        const std::size_t end = line.find(']');
        if (end == npos) return "line %d: missing ']'";
        // Text behind the bracket is ignored. Entries that follow go to this section, as it is now
        // the last.
        out.sections.push_back({lower_ascii(trim_view(line.substr(1, end - 1))), {}, number});
        return nullptr;
    }
    // The first equals sign splits the line, so `a = b=c` gives the key `a` and the value `b=c`.
    const std::size_t equals = line.find('=');
    if (equals == npos) return "line %d: expected 'key = value'";
    out.sections.back().add(lower_ascii(trim_view(line.substr(0, equals))), read_value(line.substr(equals + 1)));
    return nullptr;
}

std::string written_value(const std::string& raw) {
    const std::string value = on_one_line(raw);
    // A value that already stands in quotes gets a second pair, because reading strips one.
    const bool needs_quotes =
        value.find('#') != npos || value.find("//") != npos || trim_view(value) != value || is_quoted(value);
    return needs_quotes ? '"' + value + '"' : value;
}

}  // namespace

// The view points into the entry or the caller's fallback and lasts no longer than that text.
std::string_view Section::get(std::string_view key, std::string_view fallback) const {
    const Entry* entry = find_named(entries, &Entry::key, key);
    return entry ? std::string_view(entry->value) : fallback;
}

std::string Section::get_string(std::string_view key, std::string_view fallback) const {
    return std::string(get(key, fallback));
}

bool Section::get_bool(std::string_view key, bool fallback) const {
    bool value = false;
    return parse_bool(get(key), value) ? value : fallback;
}

float Section::get_float(std::string_view key, float fallback) const {
    float value = 0;
    return parse_float(get(key), value) ? value : fallback;
}

int Section::get_int(std::string_view key, int fallback) const {
    int value = 0;
    return parse_int(get(key), value) ? value : fallback;
}

std::vector<std::string_view> Section::get_all(std::string_view key) const {
    std::vector<std::string_view> values;
    for (const Entry& entry : entries) {
        if (equal_nocase(entry.key, key)) values.push_back(entry.value);
    }
    return values;
}

bool Section::has(std::string_view key) const {
    return find_named(entries, &Entry::key, key) != nullptr;
}

void Section::set(std::string_view key, std::string_view value) {
    if (Entry* entry = find_named(entries, &Entry::key, key)) {
        entry->value = value;
    } else {
        add(key, value);
    }
}

void Section::add(std::string_view key, std::string_view value) {
    entries.push_back({std::string(key), std::string(value)});
}

const Section* Document::find(std::string_view name) const {
    return find_named(sections, &Section::name, name);
}

std::vector<const Section*> Document::sections_named(std::string_view name) const {
    std::vector<const Section*> found;
    for (const Section& section : sections) {
        if (equal_nocase(section.name, name)) found.push_back(&section);
    }
    return found;
}

const Section& Document::default_section() const {
    // Stands in when there is no unnamed first section, so callers always get a reference that
    // stays valid.
    static const Section empty;
    return !sections.empty() && sections.front().name.empty() ? sections.front() : empty;
}

Section& Document::section(std::string_view name) {
    Section* found = find_named(sections, &Section::name, name);
    return found ? *found : add_section(name);
}

Section& Document::add_section(std::string_view name) {
    // Keeps the unnamed section first, as after a parse, so `default_section` never has to look
    // further.
    if (sections.empty() && !name.empty()) sections.emplace_back();
    sections.push_back({lower_ascii(name), {}, 0});
    return sections.back();
}

std::string Document::dump() const {
    std::string text;
    for (const Section& section : sections) {
        if (!section.name.empty()) {
            if (!text.empty()) text += "\r\n";
            text += '[' + on_one_line(section.name) + "]\r\n";
        }
        for (const Entry& entry : section.entries) {
            text += on_one_line(entry.key) + " = " + written_value(entry.value) + "\r\n";
        }
    }
    return text;
}

bool parse(std::string_view text, Document& out, std::string* error) {
    // Gives `read_line` a section for entries before any head. The text must not point into `out`,
    // whose old strings end here.
    out.sections.assign(1, Section());
    // Left in place, the mark would hide a `[` or a comment sign at the start of the first line.
    if (text.starts_with(byte_order_mark)) text.remove_prefix(byte_order_mark.size());

    int number = 0;
    for (const std::string_view line : split_trimmed(text, '\n', false)) {
        // Counted before the call, so the first line is 1. The first bad line ends the reading.
        if (const char* problem = read_line(line, ++number, out)) {
            if (error) *error = stringf(problem, number);
            return false;
        }
    }
    return true;
}

}  // namespace eng::ini
