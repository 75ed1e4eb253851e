// One way to buy a thing.
#pragma once

#include <cstddef>
#include <cstdint>

namespace brn {

constexpr size_t max_offers = 4;
constexpr uint16_t for_good = 0;  // as a number of days

struct Offer {
    uint16_t days = for_good;  // a one-use item's only offer has no days either
    uint32_t price = 0;        // SP

    bool operator==(const Offer&) const = default;
};

}  // namespace brn
