// A folder of packs for the server's tests: one pack, "pak", whose rifle "x:pak:gun" is the first pack weapon; and
// what a buyer who rented it holds.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "Common/Protocol/AccountMessages.h"
#include "Common/Rules/Weapons.h"
#include "Engine/Core/Files.h"
#include "Tests/Server/Core/TestClient.h"
#include "Tools/PackWriter/Format/WritePack.h"

namespace test {

constexpr std::uint32_t one_gun_price_sp = 10000;

// Makes the folder and writes the pack into it; false when the pack could not be written.
inline bool write_one_gun_pack(const std::filesystem::path& packs) {
    std::error_code error;
    std::filesystem::create_directories(packs, error);
    const eng::Bytes pack = brn::pack::write_pack(
        {"pak",
         1,
         R"({"weapons": [{"name": "gun", "class": 0, "price": 10000, "model": "base:m4a1", "like": "m4a1"}]})",
         {}});
    return eng::write_file_atomic(packs / "pak.brnpack", pack.data(), pack.size());
}

// Waits for the inventory, which must hold the gun rented for a week of which less than a day has gone.
inline void expect_gun_rented_for_a_week(TestClient& client) {
    constexpr std::uint32_t day_seconds = 86400;
    const brn::proto::Inventory held = client.next(brn::proto::Msg::inventory, brn::proto::decode_inventory);
    EXPECT_NE(std::ranges::find(held.weapons, brn::first_pack_weapon), held.weapons.end());
    ASSERT_EQ(held.weapon_rentals.size(), 1u);
    EXPECT_GT(held.weapon_rentals[0].seconds_left, 6 * day_seconds);
}

}  // namespace test
