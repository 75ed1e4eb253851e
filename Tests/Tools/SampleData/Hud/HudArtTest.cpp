// The HUD draws nothing, or a stand-in, for a picture that is missing, and the image store says nothing: so each name
// that the HUD and the match world ask for is looked up here in what the generator makes.
#include "Tools/SampleData/Hud/Hud.h"

#include <gtest/gtest.h>

#include "Common/Rules/Horror.h"
#include "Data/Images/Decode.h"
#include "Game/Hud/HorrorHud.h"
#include "Game/World/HudProbes.h"
#include "Game/World/KillEffects.h"
#include "Game/World/ScopeArt.h"
#include "Tests/Support/DataFolder/DataFolder.h"

namespace sample {
namespace {

class HudArt : public testing::Test {
protected:
    void SetUp() override {
        Collector files;
        generate_hud(files);
        ASSERT_TRUE(files.write(data.folder.path(), "hud")) << testing::PrintToString(files.failures());
    }

    eng::Image picture(LibraryKind library, const std::string& name) {
        eng::Image image;
        EXPECT_TRUE(qv::decode_image(data.assets.read(library, name).value_or(Bytes()), image)) << name;
        return image;
    }

    void expect_pictures(const brn::KillEffects& table, const brn::KillEffect& effect) {
        for (const int32_t index : {effect.image_index, effect.text_index}) {
            const brn::KillPicture* shown = table.picture(index);
            ASSERT_TRUE(shown && !shown->textures.empty()) << effect.name << " " << index;
            for (const std::string& texture : shown->textures) {
                picture(LibraryKind::menu, texture);
            }
        }
    }

    test::DataFolder data;
};

TEST_F(HudArt, EveryKillEffectTheGameChoosesHasItsPictures) {
    brn::KillEffects table;
    table.load(data.assets);
    std::vector<std::string> names = {"Z_WEXMOOR"};  // chosen for a streak in the horror modes
    for (int row = 0; const brn::KillEffectTestRow* test_row = brn::kill_effect_test_row(row); ++row) {
        if (std::string_view(test_row->name) != "WALLSHOT") names.push_back(test_row->name);  // the HUD draws it
    }
    for (const std::string& name : names) {
        const brn::KillEffect* effect = table.find(name);
        ASSERT_TRUE(effect) << name;
        expect_pictures(table, *effect);
    }
    EXPECT_EQ(table.effects.size(), 30u);
    EXPECT_FALSE(table.find("WALLSHOT"));

    // Without the table the built-in set reads the same folder.
    brn::KillEffects built_in;
    built_in.build_built_in();
    for (const brn::KillEffect& effect : built_in.effects) {
        expect_pictures(built_in, effect);
    }
}

TEST_F(HudArt, ModeAndHorrorPicturesAreThere) {
    std::vector<std::string> names = {
        "inf/bomb.bmp",
        "inf/escape.bmp",
        "ui/texture/icon/ui_icon_piratemode_3dpos_capture.tga",
        "ui/texture/icon/ui_icon_piratemode_3dpos_tresurebox.tga",
        "inf/mode/ctc_red.tga",
        "inf/mode/ctc_blue.tga",
        "ui/texture/text/ui_msg_zombieselect.tga",
        "ui/texture/common/ui_image_zombieitem_rebirth.tga",
    };
    for (const char* skill : {"dash", "jump", "smoke", "rader", "bomb", "crashjump", "hand", "grenade", "pulling"}) {
        names.push_back(std::string("inf/mode/zombie/hud_") + skill + ".tga");
    }
    for (const brn::Undead kind : brn::offered_undead) {
        const std::string key = brn::undead_picture_key(kind);
        for (const char* state : {"_on.tga", "_off.tga", "_lock.tga"}) {
            names.push_back("ui/texture/icon/ui_icon_select_zombie_" + key + state);
        }
        const eng::Image card = picture(LibraryKind::menu, "ui/texture/common/ui_info_zombie_" + key + ".tga");
        EXPECT_EQ(card.width, 1024u);
        EXPECT_EQ(card.height, 512u);
    }
    for (const std::string& name : names) {
        picture(LibraryKind::menu, name);
    }

    // A ".bmp" has no alpha: its ground must be the pure blue that the image store keys out from the edges.
    const eng::Image bomb = picture(LibraryKind::menu, "inf/bomb.bmp");
    ASSERT_FALSE(bomb.empty());
    const uint8_t* corner = bomb.at(0, 0);
    EXPECT_EQ((std::array{corner[0], corner[1], corner[2]}), (std::array<uint8_t, 3>{0, 0, 255}));
}

// The game measures a scope's clear opening from the middle pixel along the middle row and column; a reticle on
// those lines would make it measure a sliver.
TEST_F(HudArt, ScopesMeasureTheirWholeOpening) {
    for (const char* name : {brn::default_scope_picture, "scope1.tga", "scope_evl_scar_h.tga", "scope_msg90dmr.tga",
                             "scope_m200.tga", "scope_mg36.tga", "scope_gold_scar.tga"}) {
        SCOPED_TRACE(name);
        eng::Image image = picture(LibraryKind::effect, std::string("scope/") + name);
        ASSERT_FALSE(image.empty());
        EXPECT_EQ(image.width * 3, image.height * 4);
        brn::mask_opaque_scope(image);
        const brn::ScopeArt art = brn::measure_scope(image, name);
        EXPECT_GT(art.opening_height, 0.8f);
        EXPECT_LT(art.opening_height, 1.0f);
        EXPECT_TRUE(art.dark_edges);
    }
}

}  // namespace
}  // namespace sample
