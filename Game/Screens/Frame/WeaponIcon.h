// A weapon's picture in the lobby's data, which the lobby, the shop and the match all show. Pulls in no screen.
#pragma once

#include <string>
#include <vector>

#include "Game/Ui/Pictures.h"

namespace qv1::data {
class AssetManager;
}

namespace brn {

namespace ui {
class ImageStore;
}

struct WeaponDef;

// The lobby's files that may hold the weapon's picture, in the order they are tried.
std::vector<std::string> weapon_icon_paths(const WeaponDef& weapon);

// Empty, with no texture, when the lobby has no picture of it. A pack weapon's name is its model's, so one drawn as a
// base weapon shows that weapon's picture.
ui::ImageRef weapon_icon(const qv1::data::AssetManager& assets, ui::ImageStore& images, const WeaponDef& weapon);

}  // namespace brn
