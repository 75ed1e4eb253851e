// What a sale is, for the player's shop paths and for the servers that settle sales alike: the terms that an
// approval is bound to, the thing of the base game that it names, and the charge and the payment in SP or coins.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "Engine/Core/Json.h"
#include "Tools/LocalPlas/Service/Goods.h"
#include "Tools/LocalPlas/Service/Service.h"

namespace brn::localplas {

constexpr std::size_t approval_bytes = 20;  // 40 hex digits, the most a shop message carries
constexpr std::uint64_t currency_sp = 0;
constexpr std::uint64_t currency_coins = 1;

// What an approval is bound to, written the same way when it is given and when a server settles it.
eng::json::Value sale_terms(const eng::json::Value& body, std::uint64_t account, std::uint64_t server);

bool is_gift(std::string_view kind);

// The thing of the base game that a request names, when the shop sells it.
std::optional<Ware> read_ware(const eng::json::Value& body);

// Takes the amount in SP or coins, or says why not.
std::optional<Answer> charge(Account& account, std::uint64_t amount, std::uint64_t currency);

// Adds SP, up to the most that an account holds.
void pay(Account& account, std::uint64_t amount);

}  // namespace brn::localplas
