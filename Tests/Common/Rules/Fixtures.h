// What the tests of the rules share: JSON from a literal, weapons by name, and a mounted pack.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "Common/Rules/PackRegistry.h"
#include "Engine/Core/Json.h"

namespace brn {

inline eng::json::Value json(std::string_view text) {
    eng::json::Value value;
    EXPECT_TRUE(eng::json::parse(text, value)) << text;
    return value;
}

inline uint16_t weapon_id(std::string_view name) {
    return weapon_by_name(name)->id;
}

// A gun, a character, a part and a map.
inline pack::Mounted small_pack(const std::string& id = "abc") {
    pack::Mounted content;
    content.weapons.push_back(
        {.id = first_pack_weapon, .code = "x:" + id + ":gun", .display_name = "Gun", .price = 5000});
    content.characters.push_back(
        {{.id = first_pack_force, .key = "x/" + id + "/qv_c_man", .price = 700, .art = "sas"}, id, "x:" + id + ":man"});
    content.parts.push_back({{.id = first_pack_part, .code = "x:" + id + ":hat", .offers = {{{for_good, 900}}}}, id});
    content.maps.push_back({.id = "x-" + id + "-cave", .pack = id, .night = true});
    content.manifest = id;
    return content;
}

class WithPack : public testing::Test {
protected:
    WithPack() { pack::mount(small_pack()); }
    ~WithPack() override { pack::unmount_all(); }
};

}  // namespace brn
