// The look-up that this library's tables share.
#pragma once

#include <algorithm>
#include <cstddef>

namespace brn {

// The row of an index or an enumerator; the first or the last for one out of range.
template <class Row, size_t count, class Index>
constexpr const Row& clamped_row(const Row (&table)[count], Index index) {
    return table[std::clamp(static_cast<int>(index), 0, static_cast<int>(count) - 1)];
}

}  // namespace brn
