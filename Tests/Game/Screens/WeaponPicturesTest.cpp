// A pack weapon drawn as a base weapon shows that weapon's pictures, in the lobby and in the match, though it borrows
// the sounds of another.
#include <gtest/gtest.h>

#include <algorithm>

#include "Common/Packs/Manifest.h"
#include "Game/Hud/HudPictures.h"
#include "Game/Screens/Frame/WeaponIcon.h"

namespace brn {
namespace {

WeaponDef pack_weapon(const std::string& model, const std::string& like) {
    const std::string definitions = R"({"weapons": [{"name": "gun", "class": 0, "price": 9, "model": ")" + model +
                                    R"(", "like": ")" + like + R"("}]})";
    const pack::ManifestEntry row{.id = "abc", .definitions = definitions};
    eng::json::Value manifest;
    const uint32_t size = 1;
    pack::build_manifest(manifest, {&row, 1}, {&size, 1});
    pack::Mounted content;
    std::string error;
    EXPECT_TRUE(pack::read_manifest(manifest, content, &error)) << error;
    return content.weapons.empty() ? WeaponDef{} : content.weapons[0];
}

bool names_only(const std::vector<std::string>& paths, const std::string& model) {
    return !paths.empty() && std::ranges::all_of(paths, [&](const std::string& path) {
        return path.find(model) != std::string::npos && path.find("ak74") == std::string::npos;
    });
}

TEST(WeaponPictures, APackWeaponShowsItsModelsPicturesNotThoseOfTheWeaponItSoundsLike) {
    const WeaponDef gun = pack_weapon("base:m4a1", "ak74");
    EXPECT_EQ(gun.like, "ak74");
    EXPECT_TRUE(names_only(weapon_icon_paths(gun), "_m4a1_lb."));
    EXPECT_EQ(weapon_icon_paths(gun).front(), "qv_a_rifle_m4a1_lb.tga");
    for (const char set : {'w', 'h', 'b'}) {
        EXPECT_TRUE(names_only(weapon_picture_paths(gun, set), "m4a1.")) << set;
    }
    EXPECT_EQ(weapon_picture_paths(gun, 'w'),
              (std::vector<std::string>{"inf/weapon/w_m4a1.bmp", "inf/weapon/w_m4a1.tga", "inf/weapon/m4a1.tga"}));
}

}  // namespace
}  // namespace brn
