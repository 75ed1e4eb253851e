// Until when each enemy counts as seen by one soldier. A handful of entries, set for every enemy he notices and
// looked up for every enemy in each of his snapshots, so they are kept in one array in the order of the ids.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace brns {

class SeenEnemies {
public:
    struct Entry {
        uint32_t enemy = 0;
        double until = 0;
    };

    void note(uint32_t enemy, double until) {
        const auto place = find(enemy);
        if (place != entries_.end() && place->enemy == enemy) {
            place->until = until;
        } else {
            entries_.insert(place, {enemy, until});
        }
    }

    bool sees(uint32_t enemy, double now) const {
        const auto place = std::ranges::lower_bound(entries_, enemy, {}, &Entry::enemy);
        return place != entries_.end() && place->enemy == enemy && place->until > now;
    }

    void clear() { entries_.clear(); }
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

private:
    std::vector<Entry>::iterator find(uint32_t enemy) {
        return std::ranges::lower_bound(entries_, enemy, {}, &Entry::enemy);
    }

    std::vector<Entry> entries_;
};

}  // namespace brns
