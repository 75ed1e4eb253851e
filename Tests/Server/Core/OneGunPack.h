// A folder of packs for the server's tests: one pack, "pak", whose rifle "x:pak:gun" is the first pack weapon.
#pragma once

#include <cstdint>
#include <filesystem>
#include <system_error>

#include "Engine/Core/Files.h"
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

}  // namespace test
