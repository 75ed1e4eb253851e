// The sounds of the menus.
#pragma once

namespace brn {

enum class MenuSound {
    click,
    spend,
    weapon_class,
    weapon_swap,
    capsule_buy,
    capsule_shake,
    capsule_open,
    capsule_win,
    capsule_lose,
    capsule_list,
};

}  // namespace brn
