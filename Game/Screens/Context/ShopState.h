// What the shop and inventory pages remember.
#pragma once

namespace brn {

enum class ShopPage { weapons, characters, inventory, items, capsules };

struct ShopState {
    ShopPage page = ShopPage::weapons;
};

}  // namespace brn
