// The designs of worn parts. The part table makes each of them once for every force that has parts.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "Common/Rules/Parts.h"

namespace brn {

struct PartSlot {
    uint16_t code;
    const char* name;
};

// A model is added to the soldier, or replaces a piece of his body; then its name begins with that piece.
enum class Fitting : uint8_t { added, replacing };

using PartOffers = std::array<Offer, max_offers>;

// The rentals of parts and boosts come at three prices.
constexpr PartOffers plain_rentals{{{7, 9000}, {30, 25000}, {90, 52000}}};
constexpr PartOffers fine_rentals{{{7, 9900}, {30, 27500}, {90, 57000}}};
constexpr PartOffers prime_rentals{{{7, 10800}, {30, 30000}, {90, 62000}}};

struct PartDesign {
    const char* name;
    PartSlot slot;
    Fitting fitting;
    const char* model;  // what follows the force's word in the model's name
    struct {
        float speed;
        StatRange head;
        StatRange upper;
        StatRange lower;
        StatRange points;
        int32_t fall;
    } stats;
    PartOffers offers;
    const char* description;
};

std::span<const PartDesign> part_designs();

}  // namespace brn
