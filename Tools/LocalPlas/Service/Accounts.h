// The rules of accounts that several paths share.
#pragma once

#include <cstdint>
#include <string_view>

#include "Common/Rules/Names.h"
#include "Engine/Core/Json.h"

namespace brn::localplas {

constexpr std::uint32_t full_condition_percent = 100;

// 3 to 16 letters, digits or "_".
bool valid_username(std::string_view name);
// At least 8 characters.
bool valid_password(std::string_view password);
// 2 to 16 letters and digits.
bool valid_code_name(std::string_view name);

// A new soldier: the starting SP, and the weapons of the default loadout, owned and carried.
eng::json::Value new_account_doc(std::uint64_t id, std::string_view username, std::uint64_t now);
// A weapon's entry under "record"."weapons": when it runs out (0 for good) and its condition in percent.
eng::json::Value weapon_term(std::uint64_t expires, std::uint32_t durability);

// Banned for good (-1) or until a time still to come.
bool is_banned(const eng::json::Value& doc, std::uint64_t now);
std::uint64_t next_midnight(std::uint64_t now);
// The soldier of `doc` blocks that account.
bool blocks(const eng::json::Value& doc, std::uint64_t account);

}  // namespace brn::localplas
