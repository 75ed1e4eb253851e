#include "Game/Screens/Frame/WeaponIcon.h"

#include "Common/Rules/Weapons.h"
#include "Data/Archives/AssetManager.h"
#include "Game/Ui/ImageStore.h"

namespace brn {
namespace {

// The lobby files a weapon's picture under a class that need not be the weapon's own, so every one is tried.
constexpr const char* picture_classes[] = {"rifle", "sniper", "mg", "pistol", "hg", "knife", "shotgun", "smg"};
constexpr const char* picture_endings[] = {"_lb.tga", "_lb.bmp"};

}  // namespace

ui::ImageRef weapon_icon(const qv1::data::AssetManager& assets, ui::ImageStore& images, const WeaponDef& weapon) {
    const std::string& model = weapon.like.empty() ? weapon.name : weapon.like;
    for (const char* picture_class : picture_classes) {
        for (const char* ending : picture_endings) {
            const std::string path = std::string("qv_a_") + picture_class + "_" + model + ending;
            if (assets.find(qv1::data::LibraryKind::lobby, path)) {
                return images.image(qv1::data::LibraryKind::lobby, path);
            }
        }
    }
    return {};
}

}  // namespace brn
