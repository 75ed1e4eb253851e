// How often each of a few weighted draws comes up, as the shop, the rewards and the staff editors show it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace brn::ui::kit {

// "12.5%" for part x 100 / whole, with the texts around it.
std::string odds_percent(double part, double whole, const char* before = "", const char* after = "");

// The sum of the weights, or 1 when that is 0, so that weights of 0 show as 0.0%.
template <class Entry>
uint32_t odds_divisor(const std::vector<Entry>& entries) {
    uint32_t sum = 0;
    for (const Entry& entry : entries)
        sum += entry.weight;
    return std::max(sum, 1u);
}

// One "\n  12.5%  <what>" line an entry, in stored order.
template <class Entry, class Describe>
std::string odds_lines(const std::vector<Entry>& entries, const Describe& describe) {
    const double divisor = odds_divisor(entries);
    std::string text;
    for (const Entry& entry : entries)
        text += odds_percent(entry.weight, divisor, "\n  ", "  ") + describe(entry);
    return text;
}

}  // namespace brn::ui::kit
