// A weapon's picture in the lobby's data, which the lobby, the shop and the match all show. Pulls in no screen.
#pragma once

#include "Game/Ui/Pictures.h"

namespace qv1::data {
class AssetManager;
}

namespace brn {

namespace ui {
class ImageStore;
}

struct WeaponDef;

// Empty, with no texture, when the lobby has no picture of it.
ui::ImageRef weapon_icon(const qv1::data::AssetManager& assets, ui::ImageStore& images, const WeaponDef& weapon);

}  // namespace brn
