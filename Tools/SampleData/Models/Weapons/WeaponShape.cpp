// Finding a weapon's shape, the special editions, and the few parts that all guns share.
#include "Tools/SampleData/Models/Weapons/WeaponShape.h"

#include <algorithm>

#include "Tools/SampleData/Models/Solids.h"

namespace sample::models {
namespace {

constexpr Plating gold{rgb(0x4A300A), rgb(0xCFA23A)};
constexpr Plating silver{rgb(0x3E434A), rgb(0xB4BCC6)};
constexpr Plating ice{rgb(0x14284A), rgb(0x5C9BCB)};
constexpr Plating candy{rgb(0x70244C), rgb(0xDB8FB4)};
constexpr Plating ember{rgb(0x1E0A0A), rgb(0xA82E20)};

// `name` is the key that callers ask for, `plain` the key under which one of the shape families
// knows the same weapon. `plain` is not looked up among the editions again, so it has to name a
// real shape.
struct Edition {
    std::string_view name;
    std::string_view plain;
    Plating plating;
};

constexpr Edition editions[] = {
    {"alcad_ak74", "ak74", ice},
    {"alcad_m4a1", "m4a1", ice},
    {"cutie_m4a1", "m4a1", candy},
    {"dragon_m4a1", "m4a1", ember},
    {"engraving_ak74", "ak74", silver},
    {"engraving_psg1", "psg1", silver},
    {"ak47s", "black_ak47s", gold},
    {"gold_ak74", "ak74", gold},
    {"gold_an94", "an94", gold},
    {"gold_desperado", "desperado", gold},
    {"gold_dragunov", "dragunov", gold},
    {"gold_galil", "galill", gold},
    {"gold_m4a1", "m4a1", gold},
    {"gold_mg36", "mg36", gold},
    {"gold_scar_h", "evl_scar_h", gold},
    {"gold_uzi", "uzi", gold},
    {"limited_beretta", "beretta", silver},
};

// Each family answers with nothing for a name it does not know, and the first that answers wins. A
// name known to two families would get the shape of the earlier one.
std::optional<WeaponShape> plain_shape(std::string_view name) {
    for (const auto family : {long_gun_shape, pistol_shape, blade_shape, grenade_shape}) {
        if (std::optional<WeaponShape> shape = family(name)) return shape;
    }
    return std::nullopt;
}

}  // namespace

Colour Plating::operator()(Colour plain) const {
    // Wood, and anything else much redder than it is blue, keeps its colour. Walnut passes the
    // test and so does brass, while the bluish steels do not.
    const bool is_wood = plain.r > 1.8f * plain.b;
    if (is_wood) return plain;
    const float lightness = (plain.r + plain.g + plain.b) / 3;
    // Lightness from 0.12 to 0.44 is spread over the way from `dark` to `bright`, so 0.28 lands
    // halfway. The clamp holds darker and lighter colours at the two ends.
    return mix(dark, bright, std::clamp((lightness - 0.12f) / 0.32f, 0.0f, 1.0f));
}

std::optional<WeaponDesign> weapon_design(std::string_view name) {
    const auto edition = std::ranges::find(editions, name, &Edition::name);
    // `edition` may be dereferenced only when this is true, which is why both later uses test it
    // first.
    const bool is_special = edition != std::end(editions);
    std::optional<WeaponShape> shape = plain_shape(is_special ? edition->plain : name);
    if (!shape) return std::nullopt;
    return WeaponDesign{std::move(*shape), is_special ? std::optional(edition->plating) : std::nullopt};
}

Mesh pistol_grip(Colour grip, Colour metal) {
    // The top edge at 4.8 lies 0.3 above the frame's underside, so the grip sinks into the frame
    // and no gap shows. The guard and the trigger end at the same height.
    const Mesh handle =
        slab({{-2.2f, 4.8f}, {3.6f, 4.8f}, {2.8f, 1.6f}, {0.7f, -6.2f}, {-4.2f, -5.4f}, {-2.6f, 0}, {-1.4f, 3}}, 3.1f,
             grip, 0.6f);
    const Mesh guard = slab(
        {{2.6f, 0.6f}, {8.4f, 0.6f}, {9.4f, 1.8f}, {9.4f, 4.8f}, {8.9f, 4.8f}, {8.9f, 2}, {8.1f, 1.1f}, {2.6f, 1.1f}},
        1.2f, metal);
    const Mesh trigger = slab({{4.6f, 4.8f}, {5.6f, 4.8f}, {5.4f, 3}, {6.2f, 1.7f}, {4.8f, 2.6f}}, 0.6f, bright_steel);
    return handle + guard + trigger;
}

// The tube starts 0.3 behind the muzzle and ends level with it.
Mesh bore(Vec3 muzzle, float radius) {
    return lathe(muzzle, forward, {{-0.3f, radius}, {0, radius}}, recess, 6);
}

}  // namespace sample::models
