// Configuration texts: "key = value" lines under optional [section] heads. Names and keys ignore ASCII case.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng::ini {

struct Entry {
    std::string key;
    std::string value;
};

struct Section {
    std::string name;
    std::vector<Entry> entries;  // in file order; a key may repeat
    int line = 0;                // of the head in the parsed text

    // Each reads the first entry with the key, and gives `fallback` when there is none or it does not parse.
    std::string_view get(std::string_view key, std::string_view fallback = {}) const;
    std::string get_string(std::string_view key, std::string_view fallback = {}) const;
    bool get_bool(std::string_view key, bool fallback) const;
    float get_float(std::string_view key, float fallback) const;
    int get_int(std::string_view key, int fallback) const;

    std::vector<std::string_view> get_all(std::string_view key) const;
    bool has(std::string_view key) const;

    // Replaces the first entry with the key, or appends one.
    void set(std::string_view key, std::string_view value);
    // Appends, also when the key is there already.
    void add(std::string_view key, std::string_view value);
};

struct Document {
    std::vector<Section> sections;  // after a parse the first is the unnamed one

    const Section* find(std::string_view name) const;
    std::vector<const Section*> sections_named(std::string_view name) const;
    const Section& default_section() const;

    // For writing; adding a section may move the others.
    Section& section(std::string_view name);      // the first of that name, or a new one
    Section& add_section(std::string_view name);  // always a new one

    // Reads back as it was, except that line ends inside a text become blanks.
    std::string dump() const;
};

// On failure `out` keeps what stood before the bad line.
bool parse(std::string_view text, Document& out, std::string* error = nullptr);

}  // namespace eng::ini
