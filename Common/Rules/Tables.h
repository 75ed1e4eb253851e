// For the sources of this library: reading a table by an enum that may have come from outside with any value.
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "Engine/Core/Text.h"

namespace brn {

// The row, or `fallback` for a value beyond the table.
template <class Table, class Key, class Row>
constexpr Row row_or(const Table& table, Key key, Row fallback) {
    const auto index = static_cast<size_t>(key);
    return index < std::size(table) ? table[index] : fallback;
}

template <class Table, class Key>
constexpr const auto& row_or_first(const Table& table, Key key) {
    const auto index = static_cast<size_t>(key);
    return table[index < std::size(table) ? index : 0];
}

template <class Table, class Key>
constexpr const auto& row_or_last(const Table& table, Key key) {
    return table[std::min(static_cast<size_t>(key), std::size(table) - 1)];
}

// The first row that passes the test, or null.
template <class Table, class Test>
auto* find_row(const Table& table, Test test) {
    const auto found = std::ranges::find_if(table, test);
    return found == std::end(table) ? nullptr : &*found;
}

// The enum value whose word this is, ignoring case.
template <class Enum, class Table>
std::optional<Enum> find_word(const Table& words, std::string_view word) {
    for (size_t index = 0; index < std::size(words); ++index) {
        if (eng::equal_nocase(words[index], word)) return static_cast<Enum>(index);
    }
    return std::nullopt;
}

template <class Enum>
constexpr bool is_known(Enum value, int count) {
    return static_cast<int>(value) < count;
}

// Cuts a list that is too long.
template <class List>
void keep_first(List& list, size_t count) {
    if (list.size() > count) list.resize(count);
}

// How a validator says no.
inline bool refuse(std::string* why, std::string reason) {
    if (why) *why = std::move(reason);
    return false;
}

}  // namespace brn
