// Numbering the rows of a list that people edit: prize boxes, quests, events.
#pragma once

#include <algorithm>
#include <set>
#include <vector>

namespace brn {

// A row whose id is 0, or that of an earlier row, gets the next number above the largest id (1 when that is the
// highest there is), and each such row the one after. Numbers that a row holds already, and 0, are passed over, so
// that no two rows share an id when the numbers run out at the top and begin again.
template <class Row>
void make_ids_unique(std::vector<Row>& rows) {
    using Id = decltype(Row::id);
    std::set<Id> taken{0};
    Id largest = 0;
    for (const Row& row : rows) {
        taken.insert(row.id);
        largest = std::max(largest, row.id);
    }
    Id next = static_cast<Id>(largest + 1);

    std::set<Id> seen{0};
    for (Row& row : rows) {
        if (seen.insert(row.id).second) continue;
        while (!taken.insert(next).second)
            ++next;
        row.id = next;
    }
}

}  // namespace brn
