// Which parts make each long gun.
#include <algorithm>

#include "Tools/SampleData/Models/Weapons/LongGun.h"

namespace sample::models {
namespace {

using enum Receiver;
using Guard = Handguard;
using Mag = Magazine;

// The three colours follow the order of Finish: metal, furniture, magazine. Many rows share this
// constant, so a new shade here recolours rifles, submachine guns, a sniper rifle and a shotgun
// together. A gun that needs its own look spells its colours out in its row, as aug and p90 do.
constexpr Finish night{blued_steel, black_plastic, rgb(0x60656C)};
// Here the metal is lighter than the furniture, 0x666C74 against 0x44474D, which keeps the two
// apart although both are grey.
constexpr Finish slate{rgb(0x666C74), rgb(0x44474D), dark_steel};
constexpr Finish wood{blued_steel, walnut, dark_steel};
// The magazine takes a reddish brown close to that of the furniture, where `wood` gives it dark
// steel. Only ak74 uses this finish.
constexpr Finish laminate{blued_steel, rgb(0x84492A), rgb(0x7C3D22)};
constexpr Finish olive{blued_steel, rgb(0x58663F), dark_steel};
constexpr Finish sand{dark_steel, rgb(0xA99068), rgb(0x8C7654)};
constexpr Finish smoke{dark_steel, rgb(0x45484E), rgb(0x8A7A52)};

constexpr Fittings with_bipod{.bipod = true};
// This sets the bipod too. A gun worked by hand but without a bipod would need a constant of its
// own, since a row holds just one Fittings value.
constexpr Fittings with_bolt{.bipod = true, .bolt = true};

// The game scales every first-person weapon so that this one is 94.3 cm long.
constexpr float reference_muzzle = 94.3f - length_of_pull;

// The names point at string literals, which live as long as the program, so a view is enough and
// the table can be constexpr.
struct Row {
    std::string_view name;
    // The inner braces of a row fill this by position. `fittings` comes last and has a default, so
    // a row that stops after its finish, such as m16, gets neither bipod nor bolt.
    LongGun gun;
};

// Lengths count from the grip, so a gun with a stock measures its muzzle distance plus
// length_of_pull: ak74 has 65.3 + 29 = 94.3 and m16 has 71 + 29 = 100. The compiler catches two
// parts in the wrong order, because they are scoped enums, but not two exchanged lengths. In each
// row the muzzle lies beyond the handguard's end, as with 49 and 71 for m16, and a new row should
// keep to that. Rows with Guard::none still give an end, 19.
constexpr Row rows[] = {
    // Rifles
    {"ak74",
     {stamped, Guard::two_piece, 37, Muzzle::brake, reference_muzzle, Stock::sloping, Mag::curved, Sight::irons,
      laminate}},
    {"an94", {stamped, Guard::vented, 43, Muzzle::brake, 64, Stock::solid, Mag::curved, Sight::irons, night}},
    {"famas",
     {bullpup, Guard::smooth, 33, Muzzle::flash_hider, 47, Stock::none, Mag::straight, Sight::long_handle, night}},
    {"fn_fal",
     {stamped, Guard::vented, 47, Muzzle::flash_hider, 74, Stock::sloping, Mag::straight, Sight::irons, wood}},
    {"g36c",
     {moulded, Guard::vented, 36, Muzzle::flash_hider, 44, Stock::skeleton, Mag::curved, Sight::long_handle, smoke}},
    {"g3a3", {tubular, Guard::vented, 50, Muzzle::flash_hider, 70, Stock::solid, Mag::straight, Sight::irons, olive}},
    {"galill",
     {stamped, Guard::two_piece, 40, Muzzle::flash_hider, 66, Stock::skeleton, Mag::curved, Sight::irons, night,
      with_bipod}},
    {"k2", {split, Guard::smooth, 43, Muzzle::flash_hider, 67, Stock::solid, Mag::straight, Sight::irons, slate}},
    {"l85a2",
     {bullpup, Guard::vented, 35, Muzzle::flash_hider, 50, Stock::none, Mag::straight, Sight::short_scope, olive}},
    {"m16",
     {split, Guard::ribbed, 49, Muzzle::flash_hider, 71, Stock::solid, Mag::straight, Sight::carry_handle, night}},
    {"m4a1",
     {split, Guard::ribbed, 38, Muzzle::flash_hider, 57, Stock::telescopic, Mag::straight, Sight::carry_handle, night}},
    {"evl_scar_h",
     {moulded, Guard::railed, 41, Muzzle::brake, 60, Stock::marksman, Mag::straight, Sight::short_scope, sand}},
    {"sig551",
     {stamped, Guard::vented, 40, Muzzle::flash_hider, 55, Stock::skeleton, Mag::curved, Sight::red_dot, olive}},
    {"aug",
     {bullpup,
      Guard::smooth,
      30,
      Muzzle::flash_hider,
      52,
      Stock::none,
      Mag::curved,
      Sight::short_scope,
      {blued_steel, rgb(0x74805A), rgb(0x8A7A52)}}},
    {"type89",
     {split, Guard::vented, 42, Muzzle::brake, 63, Stock::sloping, Mag::straight, Sight::irons, night, with_bipod}},
    {"black_ak47s", {stamped, Guard::two_piece, 36, Muzzle::plain, 58, Stock::wire, Mag::curved, Sight::irons, night}},
    {"hk416",
     {split,
      Guard::railed,
      44,
      Muzzle::flash_hider,
      57,
      Stock::telescopic,
      Mag::straight,
      Sight::red_dot,
      {blued_steel, rgb(0x8F7C5C), dark_steel}}},
    {"stg44", {tubular, Guard::two_piece, 38, Muzzle::plain, 63, Stock::sloping, Mag::curved, Sight::irons, wood}},
    // Submachine guns
    {"k1", {split, Guard::smooth, 34, Muzzle::flash_hider, 48, Stock::wire, Mag::straight, Sight::irons, slate}},
    {"k7", {split, Guard::ribbed, 33, Muzzle::silencer, 52, Stock::wire, Mag::stick, Sight::flip_up, night}},
    {"mp5", {tubular, Guard::smooth, 34, Muzzle::plain, 40, Stock::solid, Mag::curved_stick, Sight::irons, night}},
    {"mp7a1", {moulded, Guard::none, 19, Muzzle::flash_hider, 27, Stock::wire, Mag::in_grip, Sight::red_dot, smoke}},
    {"p90",
     {bullpup,
      Guard::none,
      19,
      Muzzle::flash_hider,
      25,
      Stock::none,
      Mag::on_top,
      Sight::red_dot,
      {dark_steel, rgb(0x4A4E55), rgb(0xB58A3E)}}},
    {"ump45", {moulded, Guard::railed, 34, Muzzle::plain, 39, Stock::skeleton, Mag::stick, Sight::flip_up, slate}},
    {"uzi", {boxy, Guard::none, 19, Muzzle::plain, 28, Stock::wire, Mag::in_grip, Sight::irons, night}},
    {"mac10", {boxy, Guard::none, 19, Muzzle::silencer, 39, Stock::none, Mag::in_grip, Sight::irons, slate}},
    {"thompson", {stamped, Guard::smooth, 38, Muzzle::flash_hider, 52, Stock::sloping, Mag::stick, Sight::irons, wood}},
    {"kriss", {moulded, Guard::railed, 31, Muzzle::brake, 39, Stock::skeleton, Mag::stick, Sight::red_dot, sand}},
    // Sniper rifles
    {"awp",
     {turned, Guard::smooth, 48, Muzzle::brake, 88, Stock::marksman, Mag::small, Sight::scope, olive, with_bolt}},
    {"dragunov",
     {stamped,
      Guard::vented,
      48,
      Muzzle::flash_hider,
      90,
      Stock::skeleton,
      Mag::small,
      Sight::scope,
      {blued_steel, rgb(0x96562B), dark_steel}}},
    {"frf2",
     {turned, Guard::smooth, 52, Muzzle::flash_hider, 84, Stock::sloping, Mag::small, Sight::scope, wood, with_bolt}},
    {"m110",
     {split, Guard::railed, 52, Muzzle::silencer, 82, Stock::solid, Mag::straight, Sight::scope, sand, with_bipod}},
    {"psg1", {tubular, Guard::smooth, 52, Muzzle::plain, 86, Stock::marksman, Mag::small, Sight::scope, night}},
    {"wa2000", {bullpup, Guard::vented, 48, Muzzle::brake, 61, Stock::none, Mag::small, Sight::scope, wood}},
    {"dsr1", {bullpup, Guard::railed, 46, Muzzle::brake, 70, Stock::none, Mag::small, Sight::scope, slate, with_bolt}},
    {"m200", {turned, Guard::ribbed, 52, Muzzle::brake, 96, Stock::wire, Mag::small, Sight::scope, sand, with_bolt}},
    // Machine guns
    {"m249",
     {boxy,
      Guard::vented,
      43,
      Muzzle::flash_hider,
      72,
      Stock::marksman,
      Mag::belt_box,
      Sight::irons,
      {blued_steel, black_plastic, rgb(0x58663F)},
      with_bipod}},
    {"mg36",
     {moulded,
      Guard::vented,
      48,
      Muzzle::flash_hider,
      70,
      Stock::skeleton,
      Mag::drum,
      Sight::short_scope,
      {dark_steel, rgb(0x45484E), blued_steel},
      with_bipod}},
    {"m134",
     {boxy,
      Guard::smooth,
      33,
      Muzzle::rotary,
      72,
      Stock::none,
      Mag::belt_box,
      Sight::long_handle,
      {rgb(0x666C74), black_plastic, rgb(0x58663F)}}},
    // Shotguns
    {"benellim", {turned, Guard::pump, 58, Muzzle::plain, 68, Stock::solid, Mag::shells, Sight::irons, night}},
    {"desperado", {turned, Guard::smooth, 33, Muzzle::twin, 46, Stock::none, Mag::shells, Sight::bead, wood}},
    {"m870", {turned, Guard::pump, 54, Muzzle::plain, 68, Stock::sloping, Mag::shells, Sight::bead, wood}},
    {"spas12", {boxy, Guard::pump, 60, Muzzle::flash_hider, 66, Stock::skeleton, Mag::shells, Sight::irons, slate}},
};

}  // namespace

// Builds the shape anew from its row on each call and keeps nothing, so a caller that needs it
// often should hold on to the result. The match is exact, including case: "ak74" is found, while
// "AK74" and an empty name give nullopt.
std::optional<WeaponShape> long_gun_shape(std::string_view name) {
    // The projection compares names only, from the top down. If two rows had the same name, the
    // lower one would never be reached, so names must stay unique.
    const auto row = std::ranges::find(rows, name, &Row::name);
    // An unknown name is an ordinary answer and not an error. The test must come before `row` is
    // dereferenced, because the end pointer refers to no row.
    if (row == std::end(rows)) return std::nullopt;
    return assemble(row->gun);
}

}  // namespace sample::models
