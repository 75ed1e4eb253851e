// Numbering the rows of a list that people edit: prize boxes, quests, events.
#pragma once

#include <algorithm>
#include <set>
#include <vector>

namespace brn {

// A row whose id is 0, or that of an earlier row, gets one above all the others.
template <class Row>
void make_ids_unique(std::vector<Row>& rows) {
    using Id = decltype(Row::id);
    std::set<Id> taken{0};
    Id next = 1;
    for (const Row& row : rows) {
        taken.insert(row.id);
        next = std::max(next, static_cast<Id>(row.id + 1));
    }

    std::set<Id> seen{0};
    for (Row& row : rows) {
        if (seen.insert(row.id).second) continue;
        // `next` is taken only when the numbers have run out at the top and begin again.
        while (!taken.insert(next).second)
            ++next;
        row.id = next;
    }
}

}  // namespace brn
