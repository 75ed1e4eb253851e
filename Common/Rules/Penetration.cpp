/*
 * Gives each weapon class the depth of wall its shots can pass, and turns a wall's thickness into
 * the share of damage that is left.
 */
#include "Common/Rules/Penetration.h"

#include <algorithm>

namespace brn {

float penetration_depth(const WeaponDef& weapon) {
    switch (weapon.weapon_class) {
        case WeaponClass::rifle: return 40;
        case WeaponClass::smg: return 24;
        case WeaponClass::sniper: return 60;
        case WeaponClass::machine_gun: return 48;
        case WeaponClass::pistol: return 20;
        default: return 0;
    }
}

float wall_damage_factor(float thickness, float depth) {
    constexpr float greatest_loss = 0.6f;
    if (thickness <= 0 || depth <= 0) return 1;
    // A rifle with depth 40 behind 10 of wall keeps 1 - 0.6 * 0.25 = 0.85.
    return 1 - greatest_loss * std::min(thickness / depth, 1.0f);
}

}  // namespace brn
