// Which of the older client's files a weapon's pictures come from, in the lobby and in the match: a pack weapon's
// pictures are those of the base weapon it is like.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Common/Rules/Weapons.h"
#include "Data/Images/Png.h"
#include "Engine/Gfx/Device.h"
#include "Engine/Platform/Window.h"
#include "Game/Hud/HudPictures.h"
#include "Game/Screens/Frame/WeaponIcon.h"
#include "Game/Ui/ImageStore.h"
#include "Tests/Support/DataFolder/DataFolder.h"

namespace brn {
namespace {

// Each file is told apart by its width.
test::ArchiveFile picture_file(std::string name, uint32_t width) {
    eng::Image image = {width, 2, {}};
    image.pixels.assign(image.pixel_count() * 4, 200);
    return {std::move(name), eng::encode_png(image)};
}

class WeaponPictures : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(window.create({.title = "Weapon pictures", .width = 64, .height = 64, .passive = true}));
        ASSERT_TRUE(device->init(window.native_handle(), 64, 64, {.vsync = false}));
        store.device = device.get();
        store.assets = &data.assets;
        ui::set_images(&store);
    }
    void TearDown() override { ui::set_images(nullptr); }

    test::DataFolder data;
    eng::Window window;
    std::unique_ptr<eng::Device> device = eng::create_device(eng::DeviceKind::automatic);
    ui::ImageStore store;
};

TEST_F(WeaponPictures, TheKeyIsTheWeaponItIsLikeAndFilesAreTriedInTurn) {
    data.add(test::LibraryKind::lobby,
             {picture_file("qv_a_smg_m4a1_lb.tga", 11), picture_file("qv_a_sniper_m4a1_lb.bmp", 12),
              picture_file("qv_a_sniper_m4a1_lb.tga", 13), picture_file("qv_a_rifle_gun_lb.tga", 14)});
    data.add(test::LibraryKind::menu,
             {// m4a1: every set has two of its files, and the first of each wins.
              picture_file("inf/weapon/w_m4a1.tga", 21), picture_file("inf/weapon/m4a1.tga", 22),
              picture_file("inf/weapon/h_m4a1.bmp", 23), picture_file("inf/weapon/h_m4a1.tga", 24),
              // ak74: the kill feed's set has only its last file.
              picture_file("inf/weapon/ak74.tga", 31), picture_file("inf/weapon/h_ak74.tga", 32),
              // mp5: none of the kill feed's files, so it takes the mid-sized ones.
              picture_file("inf/weapon/h_mp5.tga", 41),
              // gun: the pack weapon's own name, which must not be used while it is like another.
              picture_file("inf/weapon/w_gun.bmp", 51), picture_file("inf/weapon/h_gun.bmp", 52),
              picture_file("inf/weapon/gun.tga", 53)});

    const struct {
        const char* name;
        const char* like;
        float icon, feed, mid, card;  // widths; 0 for none
    } cases[] = {
        {"m4a1", "", 13, 21, 23, 22}, {"gun", "m4a1", 13, 21, 23, 22}, {"gun", "ak74", 0, 31, 32, 31},
        {"gun", "mp5", 0, 41, 41, 0}, {"gun", "", 14, 51, 52, 53},     {"gun", "nothing", 0, 0, 0, 0},
    };
    for (const auto& [name, like, icon, feed, mid, card] : cases) {
        SCOPED_TRACE(std::string(name) + " like \"" + like + "\"");
        const WeaponDef weapon = {.id = first_pack_weapon, .name = name, .like = like};
        EXPECT_EQ(weapon_icon(data.assets, store, weapon).width, icon);
        EXPECT_EQ(weapon_picture(weapon, 'w').width, feed);
        EXPECT_EQ(weapon_picture(weapon, 'h').width, mid);
        EXPECT_EQ(weapon_picture(weapon, 'b').width, card);
    }
}

}  // namespace
}  // namespace brn
