// The built-in weapons. Each begins as its class's usual weapon, takes the few traits that set it apart, and then the
// handling of its tuning row.
#include <algorithm>
#include <vector>

#include "Common/Rules/Tables.h"
#include "Common/Rules/Weapons.h"

namespace brn {
namespace {

using enum WeaponClass;

// What a row must say about a weapon. The handling comes from the class, the traits and the
// tuning, which are joined to the row through `name`, so renaming a weapon here means renaming it
// in those tables too.
struct Identity {
    const char* code;
    const char* name;
    const char* display_name;
    WeaponClass weapon_class;
    uint32_t price;
    bool special = false;
};

// A named true, so that the last column of the table below can be read. Rows without it keep the
// default of false.
constexpr bool special = true;

// A row's place is the weapon's id, which messages and recordings carry: add rows at the end only.
constexpr Identity identities[] = {
    {"A013", "ak74", "AK-74", rifle, 33000},
    {"A019", "an94", "AN94", rifle, 55000},
    {"A027", "famas", "FA-MAS", rifle, 58000},
    {"B101", "fn_fal", "FN FAL", rifle, 50000},
    {"A005", "g36c", "G36C", rifle, 23000},
    {"B102", "g3a3", "G3A3", rifle, 55000},
    {"A025", "galill", "GALIL", rifle, 53000},
    {"A011", "k2", "K2", rifle, 35000},
    {"B103", "l85a2", "L85A2", rifle, 50000},
    {"A007", "m16", "M16A2", rifle, 30000},
    {"A006", "m4a1", "M4A1", rifle, 22500},
    {"B104", "evl_scar_h", "SCAR-H", rifle, 50000},
    {"A024", "sig551", "SIG551", rifle, 45000},
    {"A008", "aug", "Steyr AUG", rifle, 25000},
    {"B105", "type89", "TYPE89", rifle, 48000},
    {"A168", "black_ak47s", "AK47s", rifle, 52000},
    {"A277", "hk416", "HK416", rifle, 54000},
    {"A501", "stg44", "STG44", rifle, 48000},
    {"A018", "k1", "K1", smg, 29000},
    {"B201", "k7", "K7", smg, 52000},
    {"A004", "mp5", "MP5", smg, 20000},
    {"B202", "mp7a1", "MP7A1", smg, 32000},
    {"A012", "p90", "P90", smg, 25000},
    {"B203", "ump45", "UMP45", smg, 42000},
    {"B204", "uzi", "UZI", smg, 53000},
    {"A167", "mac10", "MAC-10", smg, 34000},
    {"A456", "thompson", "Thompson M1A1", smg, 44000},
    {"A543", "kriss", "KRISS Super V", smg, 50000},
    {"B301", "awp", "AWP", sniper, 54000},
    {"A030", "dragunov", "Dragunov", sniper, 55000},
    {"A021", "frf2", "FR-F2", sniper, 33000},
    {"B302", "m110", "M110 SASS", sniper, 46000},
    {"A009", "psg1", "PSG-1", sniper, 20000},
    {"A153", "wa2000", "WA2000", sniper, 52000},
    {"A307", "dsr1", "DSR-1", sniper, 56000},
    {"A175", "m200", "CheyTac M200", sniper, 58000},
    {"A031", "m249", "M249", machine_gun, 56000},
    {"A014", "mg36", "MG36", machine_gun, 21000},
    {"A227", "m134", "Gatling Gun", machine_gun, 60000},
    {"A003", "beretta", "Beretta M92F", pistol, 16000},
    {"A028", "deserteagle", "Desert Eagle", pistol, 45000},
    {"A002", "glock23", "Glock23", pistol, 15000},
    {"B401", "m945c", "M945C", pistol, 28000},
    {"A017", "colt45", "Colt45", pistol, 18000},
    {"A269", "luger", "Luger", pistol, 26000},
    {"A020", "benellim", "Benelli M1", shotgun, 38000},
    {"B501", "desperado", "Desperado", shotgun, 39000},
    {"A022", "m870", "Remington M870", shotgun, 43000},
    {"A211", "spas12", "SPAS-12", shotgun, 42000},
    {"A016", "m18", "AN-M8 Smoke", throwing, 700},
    {"A015", "flashbang", "Flashbang", throwing, 1500},
    {"A010", "m67", "M67 Grenade", throwing, 2000},
    {"A026", "rgd5", "RGD-5", throwing, 2500},
    {"A029", "vx", "VX Grenade", throwing, 2000},
    {"K001", "m9", "M9 Knife", melee, 0},
    {"K002", "ax_hatchet", "Hatchet", melee, 30000},
    {"K003", "machete", "Machete", melee, 25000},
    {"K004", "jungle_machete", "Jungle Machete", melee, 28000},
    {"K005", "shovel", "Shovel", melee, 22000},
    {"K006", "large_scissors", "Large Scissors", melee, 26000},
    {"K007", "dragon_claw", "Dragon Claw", melee, 35000},
    {"K008", "shark_m10", "Shark M10", melee, 32000},
    {"K009", "flintlock_sword_m", "Flintlock Sword", melee, 36000},
    {"K010", "7th_knife_2004", "7th Anniversary Knife (2004)", melee, 24000},
    {"K011", "7th_knife_2006", "7th Anniversary Knife (2006)", melee, 24000},
    {"S001", "alcad_ak74", "ALCAD AK74", rifle, 0, special},
    {"S002", "alcad_m4a1", "ALCAD M4A1", rifle, 0, special},
    {"S003", "cutie_m4a1", "Cutie M4A1", rifle, 0, special},
    {"S004", "dragon_m4a1", "Dragon M4A1", rifle, 0, special},
    {"S005", "engraving_ak74", "Engraving AK74", rifle, 0, special},
    {"S006", "engraving_psg1", "Engraving PSG-1", sniper, 0, special},
    {"S007", "ak47s", "Gold AK47S", rifle, 0, special},
    {"S008", "gold_ak74", "Gold AK74", rifle, 0, special},
    {"S009", "gold_an94", "Gold AN94", rifle, 0, special},
    {"S010", "gold_desperado", "Gold Desperado", shotgun, 0, special},
    {"S011", "gold_dragunov", "Gold Dragunov", sniper, 0, special},
    {"S012", "gold_galil", "Gold GALIL", rifle, 0, special},
    {"S013", "gold_m4a1", "Gold M4A1", rifle, 0, special},
    {"S014", "gold_mg36", "Gold MG36", machine_gun, 0, special},
    {"S015", "gold_scar_h", "Gold SCAR-H", rifle, 0, special},
    {"S016", "gold_uzi", "Gold UZI", smg, 0, special},
    {"S017", "limited_beretta", "Ltd. Beretta M92F", pistol, 0, special},
};

// What differs from a rifle, whose values are the defaults of WeaponDef.
// clang-format off
WeaponDef usual_weapon(WeaponClass weapon_class) {
    // Fields that a case does not list keep the WeaponDef default, which is the rifle's value.
    // Changing one of those defaults therefore also changes the classes that leave the field out.
    switch (weapon_class) {
        case smg:
            // No magazine is listed, so an smg begins with the rifle's; the kriss gets its 25
            // rounds from its traits.
            return {.damage = 26, .head = 3.6f, .leg = 0.8f, .range = 6000, .falloff_start = 1800, .falloff_min = 0.6f,
                    .rpm = 850, .reserve = 120, .reload = 2.1f, .draw = 0.45f,
                    .spread_stand = 0.4f, .spread_crouch = 0.26f, .spread_move = 1.8f, .spread_per_shot = 0.15f,
                    .spread_max = 3.6f, .spread_recover = 8,
                    .recoil_up = 0.28f, .recoil_up_max = 4.4f, .recoil_side = 0.2f, .recoil_recover = 16,
                    .move_speed = 1};
        case sniper:
            // The built-in snipers each have a tuning row with a sniper_damage, so the damage, leg
            // factor, spread and scope given here are replaced. The head factor, range, falloff
            // and reload remain, as does the rate of fire where no trait changes it.
            return {.damage = 95, .head = 2.5f, .leg = 0.6f, .range = 14000, .falloff_start = 8000, .falloff_min = 0.9f,
                    .rpm = 50, .automatic = false, .magazine = 10, .reserve = 30, .reload = 3.2f, .draw = 0.9f,
                    .spread_stand = 4, .spread_crouch = 3, .spread_move = 8, .spread_per_shot = 1.2f,
                    .spread_max = 8, .spread_recover = 3,
                    .recoil_up = 1.6f, .recoil_up_max = 8, .recoil_side = 0.3f, .recoil_recover = 8,
                    .move_speed = 0.85f, .has_scope = true, .zoom = 8, .scope_image = "scope2.bmp"};
        case machine_gun:
            // Range and falloff_min are left to the rifle's defaults. The grip and speed are only
            // starting values, since the tuning row replaces both.
            return {.damage = 34, .head = 3.4f, .leg = 0.8f, .falloff_start = 3500,
                    .rpm = 650, .magazine = 100, .reserve = 200, .reload = 5, .draw = 1,
                    .spread_stand = 0.6f, .spread_crouch = 0.3f, .spread_move = 3.5f, .spread_per_shot = 0.2f,
                    .spread_max = 4.5f, .spread_recover = 6,
                    .recoil_up = 0.45f, .recoil_up_max = 7, .recoil_side = 0.3f, .recoil_recover = 11,
                    .move_speed = 0.8f, .grip = 3};
        case shotgun:
            // The recoil_up of 1.4 is the one that shotguns end up with before balancing, because
            // their tuning rows have 0 there.
            return {.damage = 22, .head = 2, .leg = 0.85f, .range = 3000, .falloff_start = 700, .falloff_min = 0.25f,
                    .rpm = 90, .automatic = false, .magazine = 8, .reserve = 32, .reload = 3.4f, .draw = 0.7f,
                    .spread_stand = 2.6f, .spread_crouch = 2, .spread_move = 4, .spread_per_shot = 0.6f,
                    .spread_max = 5, .spread_recover = 5,
                    .recoil_up = 1.4f, .recoil_up_max = 7, .recoil_side = 0.3f, .recoil_recover = 9,
                    .move_speed = 0.9f, .grip = 7, .pellets = 8};
        case pistol:
            // The head factor is not listed and so is the rifle's.
            return {.damage = 28, .leg = 0.8f, .range = 4500, .falloff_start = 1500, .falloff_min = 0.6f,
                    .rpm = 400, .automatic = false, .magazine = 15, .reserve = 60, .reload = 1.8f, .draw = 0.35f,
                    .spread_stand = 0.5f, .spread_crouch = 0.32f, .spread_move = 1.6f, .spread_per_shot = 0.35f,
                    .spread_max = 3, .spread_recover = 9,
                    .recoil_up = 0.5f, .recoil_up_max = 4, .recoil_side = 0.25f, .recoil_recover = 15,
                    .move_speed = 1.05f, .grip = 1};
        case melee:
            // Neither spread nor recoil is listed, and the tuning rows of most melee weapons leave
            // both alone. The flintlock_sword_m is the exception, as its row has spread values.
            return {.damage = 55, .head = 1.6f, .leg = 1, .range = 150,
                    .rpm = 120, .automatic = false, .magazine = 0, .reserve = 0, .draw = 0.3f,
                    .move_speed = 1.1f, .grip = 9, .melee_range = 150};
        case throwing:
            // A throwing weapon is an explosive grenade unless its traits say otherwise. The m67
            // has no traits row and keeps all of this, while the flashbang turns its damage to 0
            // and its kind to flash.
            return {.damage = 120, .range = 420,
                    .rpm = 60, .automatic = false, .magazine = 1, .reserve = 1, .draw = 0.5f,
                    .move_speed = 1.05f, .grip = 10,
                    .grenade = GrenadeKind::explosive, .fuse = 2.2f, .blast_radius = 450};
        default:
            // Rifles come here, as would a class that has no case of its own.
            return {};
    }
}
// clang-format on

// What sets some weapons apart from their class. "*_ak74" is the weapon and all its editions, such as "gold_ak74".
struct Traits {
    // A list of patterns separated by commas, which is_named reads. A weapon may match several
    // rows.
    const char* names;
    // The fields are optional because 0 and empty text are real values here: .damage = 0 takes
    // away the flashbang's 120, while a row without a damage leaves it alone.
    std::optional<float> damage;
    std::optional<float> rpm;
    std::optional<uint16_t> magazine;
    std::optional<uint16_t> reserve;
    std::optional<float> reload;
    std::optional<float> draw;
    std::optional<GrenadeKind> grenade;
    std::optional<float> fuse;
    std::optional<float> blast_radius;
    std::optional<bool> two_step_zoom;
    std::optional<const char*> skin;
    // Replaces the model name that make_weapon has put together. The empty text for the m134
    // clears that name, which is different from leaving the field out.
    std::optional<const char*> carried;
};

// Every row that matches is applied, from top to bottom, so a later row wins where two set the
// same field. The psg1 gets its rate of 180 from one row and its magazine of 5 from the next.
constexpr Traits traits_table[] = {
    {.names = "flashbang", .damage = 0, .grenade = GrenadeKind::flash, .fuse = 1.6f, .blast_radius = 2200},
    {.names = "m18", .damage = 0, .grenade = GrenadeKind::smoke, .fuse = 1.8f, .blast_radius = 340},
    {.names = "vx", .damage = 8, .grenade = GrenadeKind::gas, .fuse = 1.8f, .blast_radius = 380},
    {.names = "rgd5", .fuse = 1.6f},
    {.names = "*_ak74, *_an94, *_ak47s, *_g3a3, *_fn_fal, *_scar_h", .damage = 36},
    {.names = "*_m4a1, *_g36c", .rpm = 780},
    {.names = "m16", .damage = 34, .rpm = 650},
    {.names = "famas", .rpm = 900},
    {.names = "hk416", .rpm = 750},
    {.names = "stg44", .damage = 38, .rpm = 550},
    {.names = "mac10", .damage = 24, .rpm = 1000},
    {.names = "thompson", .damage = 30, .rpm = 700},
    {.names = "kriss", .damage = 25, .rpm = 1100, .magazine = 25, .reserve = 125},
    {.names = "awp", .two_step_zoom = true},
    {.names = "*_psg1, *_dragunov, m110, wa2000", .rpm = 180},
    {.names = "*_psg1", .magazine = 5, .reserve = 30},
    {.names = "m134", .damage = 28, .rpm = 1100, .magazine = 200, .reserve = 200, .reload = 6, .draw = 1.4f},
    {.names = "deserteagle", .damage = 48, .rpm = 240, .magazine = 7, .reserve = 35},
    {.names = "m945c", .damage = 34, .magazine = 8, .reserve = 40},
    {.names = "colt45", .damage = 34, .magazine = 7, .reserve = 35},
    {.names = "luger", .damage = 30, .magazine = 8, .reserve = 40},
    {.names = "*_desperado", .magazine = 6, .reserve = 30},
    {.names = "shovel, ax_hatchet, large_scissors", .damage = 65, .rpm = 90},
    {.names = "ak47s", .skin = "qv_a_gold_ak47s"},
    {.names = "m134, large_scissors, flintlock_sword_m", .carried = ""},
    {.names = "gold_scar_h", .carried = "qv_a_rifle_gold_scar_h_tw"},
};

// A weapon's handling, in the units of Quorvale's own tables; `apply_tuning` turns them into ours.
struct Tuning {
    // Patterns as in Traits, but here only the first row that matches is used, so a weapon belongs
    // in one row.
    const char* names;
    float move_speed;
    uint8_t grip;
    struct {
        // The rows give these by position, and the order is not the one of WeaponDef: the second
        // number is the growth per shot and the third the maximum.
        float stand, per_shot, max, recover, move, move_rate;
    } spread;
    struct {
        float run, air, walk;
    } spread_factor;
    struct {
        float up, side;
    } recoil;
    struct {
        // Rows that end before the scope leave it and sniper_damage at zero, which apply_tuning
        // takes as "keep what the weapon has".
        float zoom;
        const char* image;
        float look;
    } scope;
    // Despite the traits having a damage of their own, this one is applied later and wins.
    float sniper_damage;
};

// clang-format off
constexpr Tuning tunings[] = {
    {"ak74, an94, galill, alcad_ak74, engraving_ak74, gold_ak74, gold_an94, gold_galil",
     0.85f, 2, {0.1f, 0.35f, 5, 0.3f, 1.3f, 1}, {1.2f, 1.4f, 1}, {0.4f, 5}},
    {"famas", 0.95f, 2, {0.12f, 0.4f, 4, 0.4f, 0.5f, 0.2f}, {1.5f, 2, 1}, {0.4f, 1}},
    {"fn_fal", 0.88f, 2, {0.12f, 0.12f, 4, 0.2f, 0.9f, 0.5f}, {1.2f, 1.4f, 1}, {0.4f, 5}},
    {"g36c, k1", 0.95f, 2, {0.6f, 0.2f, 2, 0.1f, 0.11f, 0.01f}, {1, 2, 1}, {0.3f, 5}},
    {"g3a3", 0.88f, 2, {0.12f, 0.33f, 4.5f, 0.3f, 1.3f, 1}, {1.2f, 1.4f, 1}, {0.4f, 5}},
    {"k2", 0.9f, 2, {0.15f, 0.4f, 1, 0.3f, 0.5f, 0.2f}, {1.1f, 2, 1}, {0.4f, 5}},
    {"l85a2", 0.91f, 2, {0.2f, 0.3f, 4, 0.3f, 0.7f, 0.22f}, {1.3f, 1.8f, 0.8f}, {0.4f, 1}},
    {"m16", 0.9f, 2, {0.09f, 0.3f, 1.5f, 0.2f, 1, 0.2f}, {1.5f, 2, 1}, {0.4f, 5}},
    {"m4a1, alcad_m4a1, cutie_m4a1, dragon_m4a1, gold_m4a1",
     0.95f, 2, {0.1f, 0.4f, 4.5f, 0.4f, 0.7f, 0.25f}, {1.5f, 2, 1}, {0.4f, 1}},
    {"evl_scar_h",
     0.91f, 2, {0.1f, 0.37f, 4.7f, 0.4f, 0.85f, 0.5f}, {1.3f, 2, 1}, {0.4f, 3}, {6, "scope_evl_scar_h.tga", 2}},
    {"sig551", 0.85f, 4, {0.15f, 0.4f, 1, 0.3f, 0.5f, 0.2f}, {1.1f, 2, 1}, {0.4f, 5}},
    {"aug", 0.9f, 4, {0.05f, 0.4f, 1.5f, 0.1f, 0.5f, 0.2f}, {1.5f, 2, 1}, {0.4f, 5}, {2, "scope1.tga", 2}},
    {"type89", 0.86f, 2, {0.1f, 0.35f, 5, 0.3f, 1.2f, 1}, {1.3f, 1.8f, 1}, {0.4f, 5}},
    {"black_ak47s, ak47s", 0.9f, 2, {0.1f, 0.35f, 5, 0.3f, 1.3f, 1}, {1.2f, 1.4f, 1}, {0.4f, 5}},
    {"hk416", 0.93f, 2, {0.4f, 0.4f, 4, 0.3f, 0.55f, 0.2f}, {1.2f, 2, 1}, {0.3f, 5}},
    {"stg44", 0.88f, 2, {0.1f, 0.22f, 5, 0.3f, 1, 0.5f}, {1.3f, 1.7f, 1}, {0.4f, 5}},
    {"k7", 0.95f, 2, {0.2f, 0.2f, 2, 0.1f, 0.5f, 0.2f}, {1.5f, 2, 1}, {0.4f, 5}},
    {"mp5", 1, 2, {0.6f, 0.2f, 2, 0.15f, 0.1f, 0.01f}, {1, 2, 1}, {0.4f, 5}},
    {"mp7a1", 1.01f, 5, {0.6f, 0.2f, 2, 0.15f, 0.1f, 0.01f}, {1, 2, 1}, {0.4f, 5}},
    {"p90", 1, 5, {0.5f, 0.2f, 1.5f, 0.1f, 0.5f, 0.2f}, {1.5f, 2, 1}, {0.4f, 5}},
    {"ump45", 1.01f, 2, {0.25f, 0.2f, 2, 0.1f, 0.2f, 0.1f}, {1.3f, 2, 1}, {0.4f, 5}},
    {"uzi, gold_uzi", 1.05f, 6, {0.3f, 0.2f, 1.5f, 0.1f, 0.2f, 0.1f}, {1.3f, 2, 1}, {0.4f, 5}},
    {"mac10", 1.05f, 6, {0.2f, 0.2f, 2, 0.1f, 0.2f, 0.1f}, {1.3f, 2, 1}, {0.4f, 5}},
    {"thompson", 1.02f, 2, {0.5f, 0.2f, 1.5f, 0.3f, 0.5f, 0.2f}, {1.5f, 2, 1}, {0.4f, 5}},
    {"kriss", 1.03f, 4, {0.5f, 1, 0.5f, 0.8f, 0.2f, 0.01f}, {1.3f, 2, 1}, {0.4f, 8}},
    {"awp", 0.75f, 2, {0.05f, 0.2f, 0.05f, 0.4f, 1, 1}, {1.5f, 2, 1}, {0.4f, 5}, {16, "scope2.bmp", 1.5f}, 250},
    {"dragunov, gold_dragunov",
     0.65f, 2, {0.1f, 0.2f, 0.13f, 0.4f, 1.01f, 1}, {1.5f, 2, 1}, {0.4f, 5}, {16, "scope2.bmp", 1.5f}, 230},
    {"frf2", 0.8f, 2, {0.1f, 0.2f, 0.1f, 0.4f, 1, 1}, {1.5f, 2, 1}, {0.4f, 5}, {8, "scope2.bmp", 1.5f}, 200},
    {"m110, wa2000", 0.72f, 2, {0.1f, 0.2f, 0.1f, 0.4f, 1, 1}, {1.5f, 2, 1}, {0.4f, 5}, {16, "scope2.bmp", 1.5f}, 200},
    {"psg1, engraving_psg1",
     0.7f, 2, {0.1f, 0.2f, 0.1f, 0.4f, 1, 1}, {1.5f, 2, 1}, {0.4f, 5}, {16, "scope2.bmp", 1.5f}, 200},
    {"dsr1", 0.78f, 2, {0.15f, 0.2f, 0.08f, 0.4f, 1, 1}, {1.5f, 2, 1}, {0.4f, 5}, {8, "scope_msg90dmr.tga", 1.7f}, 220},
    {"m200", 0.75f, 2, {0.05f, 0.2f, 0.05f, 0.4f, 1, 1}, {1.5f, 2, 1}, {0.4f, 5}, {17, "scope_m200.tga", 1.5f}, 250},
    {"m249", 0.65f, 3, {0.6f, 0.4f, 3, 0.35f, 2, 0.5f}, {1, 2, 1}, {0.4f, 5}},
    {"mg36, gold_mg36", 0.7f, 3, {0.6f, 0.4f, 3, 0.35f, 1.5f, 0.5f}, {1, 2, 1}, {0.4f, 5}, {2, "scope_mg36.tga", 1.2f}},
    {"m134", 0.68f, 11, {0.5f, 0.3f, 2.5f, 0.2f, 0.5f, 0.2f}, {1.5f, 2, 1}, {0.4f, 5}},
    {"beretta, glock23, limited_beretta", 1.05f, 1, {0.5f, 0.2f, 1.5f, 0.1f, 0.5f, 0.2f}, {1.5f, 2, 1}, {0.4f, 5}},
    {"deserteagle", 1, 1, {0.1f, 0.2f, 5, 0.1f, 0.7f, 0.5f}, {1.5f, 2, 1}, {0.4f, 5}},
    {"m945c", 1, 1, {0.1f, 0.35f, 5, 0.3f, 1.3f, 1}, {1.3f, 1.4f, 1}, {0.4f, 5}},
    {"colt45", 1, 1, {0.2f, 0.2f, 1.5f, 0.1f, 0.5f, 0.2f}, {1.5f, 2, 1}, {0.4f, 5}},
    {"luger", 1.02f, 1, {0.3f, 0.3f, 2, 0.2f, 0.5f, 0.2f}, {1.3f, 1.5f, 1}, {0.4f, 5}},
    {"benellim, desperado, gold_desperado", 1, 7, {0.6f, 0.4f, 3, 0.35f, 0.5f, 0.2f}, {1, 2, 1}, {0, 5}},
    {"m870", 0.9f, 7, {0.6f, 0.4f, 3, 0.35f, 0.5f, 0.2f}, {1, 2, 1}, {0, 5}},
    {"spas12", 1, 7, {0.6f, 0.4f, 4, 0.35f, 0.5f, 0.2f}, {1, 2.2f, 1}, {0, 5}},
    {"m18, flashbang, m67, rgd5, vx", 1.1f, 10, {0, 0, 0, 0, 0, 0}, {1.5f, 2, 1}, {0, 0}},
    {"m9, ax_hatchet, machete, jungle_machete, shovel, large_scissors, dragon_claw, "
     "shark_m10, 7th_knife_2004, 7th_knife_2006",
     1.1f, 9, {0, 0, 0, 0, 0, 0}, {1.5f, 2, 1}, {0, 0}},
    {"flintlock_sword_m", 1, 18, {0.6f, 0.4f, 3, 0.35f, 0.5f, 0.2f}, {1, 2, 1}, {0, 5}},
    {"gold_scar_h",
     0.91f, 2, {0.1f, 0.37f, 4.7f, 0.4f, 0.85f, 0.5f}, {1.3f, 2, 1}, {0.4f, 3}, {6, "scope_gold_scar.tga", 2}},
};
// clang-format on

constexpr float rate_scale = 10;
// Crouching has no column of its own: a stand of 0.1 gives a crouch of 0.07.
constexpr float crouch_spread_share = 0.7f;
// The tuning's one sideways number feeds two fields. A side of 5 gives a recoil_side of 0.3 and,
// with the scale below, a recoil_side_max of 2.5, both before balancing.
constexpr float recoil_side_scale = 0.06f;
constexpr float recoil_side_max_scale = 0.5f;
// Goes with sniper_damage: the two are set together, so that the raised damage does not apply with
// the milder leg factor of the class.
constexpr float sniper_leg_factor = 0.35f;
// A lower limit for melee and throwing weapons, not a multiplier.
constexpr float light_weapon_speed = 1.15f;
// Multiplies the spread and recoil of guns, so 1.05 makes them 5 percent larger than the tuning
// says.
constexpr float gun_unsteadiness = 1.05f;

// The word for each class in the name of a carried model.
constexpr const char* carried_families[] = {"rifle", "rifle", "sniper", "mg", "sg", "pistol", "knife", "hg"};

// A plain pattern has to equal the whole name. One that begins with "*_" matches the name after it
// and each name that ends with it, underscore included.
bool is_named(std::string_view name, std::string_view patterns) {
    return std::ranges::any_of(eng::split_trimmed(patterns, ',', true), [name](std::string_view pattern) {
        if (!pattern.starts_with("*_")) return name == pattern;
        // substr(2) drops "*_" for the weapon itself, and substr(1) keeps the underscore for its
        // editions. For "*_ak74" that accepts "ak74" and "gold_ak74", but not a name such as
        // "xak74".
        return name == pattern.substr(2) || name.ends_with(pattern.substr(1));
    });
}

void apply_traits(const Traits& traits, WeaponDef& weapon) {
    // Generic because the fields differ in type. An empty optional leaves the field as the class,
    // or an earlier row, has set it.
    const auto take = [](auto& field, const auto& value) {
        if (value) field = *value;
    };
    take(weapon.damage, traits.damage);
    take(weapon.rpm, traits.rpm);
    take(weapon.magazine, traits.magazine);
    take(weapon.reserve, traits.reserve);
    take(weapon.reload, traits.reload);
    take(weapon.draw, traits.draw);
    take(weapon.grenade, traits.grenade);
    take(weapon.fuse, traits.fuse);
    take(weapon.blast_radius, traits.blast_radius);
    take(weapon.two_step_zoom, traits.two_step_zoom);
    take(weapon.skin, traits.skin);
    take(weapon.carried, traits.carried);
}

// Called only when the row has a stand or a maximum above 0. From then on the spread values are
// taken even where one of them is 0; only the recoil is tested by itself.
void apply_spread_and_recoil(const Tuning& tuning, WeaponDef& weapon) {
    weapon.spread_stand = tuning.spread.stand;
    weapon.spread_crouch = crouch_spread_share * tuning.spread.stand;
    weapon.spread_per_shot = tuning.spread.per_shot;
    // The maximum must not lie below the resting spread. The dsr1 has a stand of 0.15 and a
    // maximum of 0.08, so its maximum becomes 0.15.
    weapon.spread_max = std::max(tuning.spread.stand, tuning.spread.max);
    // The tuning's rates are a tenth of ours: a recover of 0.3 becomes 3. The same scale applies
    // to move_rate below, but not to the spread sizes.
    weapon.spread_recover = rate_scale * tuning.spread.recover;
    weapon.spread_move = tuning.spread.move;
    weapon.spread_move_rate = rate_scale * tuning.spread.move_rate;
    // Shotgun rows have 0 here and so keep the class's 1.4. No row changes recoil_up_max or
    // recoil_recover, which stay as the class gives them.
    if (tuning.recoil.up > 0) weapon.recoil_up = tuning.recoil.up;
    if (tuning.recoil.side > 0) {
        weapon.recoil_side = recoil_side_scale * tuning.recoil.side;
        weapon.recoil_side_max = recoil_side_max_scale * tuning.recoil.side;
    }
}

// Where the row has a 0, the class's value stays.
void apply_tuning(const Tuning& tuning, WeaponDef& weapon) {
    // These five are copied without a test for 0, so a row has to fill them in.
    weapon.move_speed = tuning.move_speed;
    weapon.grip = tuning.grip;
    weapon.spread_run = tuning.spread_factor.run;
    weapon.spread_air = tuning.spread_factor.air;
    weapon.spread_walk = tuning.spread_factor.walk;
    // A row can give a scope to a weapon whose class has none: the aug becomes a rifle with a zoom
    // of 2. The four fields change together, so that a zoom is not paired with another scope's
    // image.
    if (tuning.scope.zoom > 0) {
        weapon.has_scope = true;
        weapon.zoom = tuning.scope.zoom;
        weapon.scope_image = tuning.scope.image;
        weapon.scope_look = tuning.scope.look;
    }
    // This runs after the traits and so has the last word on damage: the dsr1 goes from the
    // class's 95 to 220.
    if (tuning.sniper_damage > 0) {
        weapon.damage = tuning.sniper_damage;
        weapon.leg = sniper_leg_factor;
    }
    // Throwing weapons and most melee weapons have only zeros here. Skipping the call keeps their
    // spread as the class left it instead of overwriting it with zeros.
    if (tuning.spread.stand > 0 || tuning.spread.max > 0) apply_spread_and_recoil(tuning, weapon);
}

// Has to run last and once for each weapon. Before the tuning its results would be overwritten,
// and a second run would multiply the values again.
void apply_balance(WeaponDef& weapon) {
    if (weapon.weapon_class == melee || weapon.weapon_class == throwing) {
        // The tuning gives these weapons 1.1 or 1, so at present they all end at 1.15; a row with
        // a higher speed would keep it. The return leaves their spread and recoil unscaled.
        weapon.move_speed = std::max(weapon.move_speed, light_weapon_speed);
        return;
    }
    // The maxima are scaled along with the values they limit, so the order that
    // apply_spread_and_recoil sets up still holds. Recovery rates, spread_move_rate and the run,
    // air and walk factors are not in the list, since scaling those would change the handling
    // twice.
    for (float* value :
         {&weapon.spread_stand, &weapon.spread_crouch, &weapon.spread_move, &weapon.spread_per_shot, &weapon.spread_max,
          &weapon.recoil_up, &weapon.recoil_up_max, &weapon.recoil_side, &weapon.recoil_side_max}) {
        *value *= gun_unsteadiness;
    }
}

WeaponDef make_weapon(uint16_t id, const Identity& identity) {
    WeaponDef weapon = usual_weapon(identity.weapon_class);
    weapon.id = id;
    weapon.code = identity.code;
    weapon.name = identity.name;
    weapon.display_name = identity.display_name;
    weapon.weapon_class = identity.weapon_class;
    // The slot follows from the class alone, so no table row can move a weapon to another slot.
    weapon.slot = pack::slot_of_class(identity.weapon_class);
    weapon.price = identity.price;
    weapon.special = identity.special;
    // A price of 0 also keeps a weapon from sale, which is how the m9 stays out without being
    // special.
    weapon.for_sale = !identity.special && identity.price > 0;
    // Set before the traits so that a row can replace the name, as for gold_scar_h, or clear it.
    // The words in carried_families must stand in the order of WeaponClass, because the class is
    // the index.
    weapon.carried = eng::stringf("qv_a_%s_%s", row_or_first(carried_families, identity.weapon_class), identity.name);

    for (const Traits& traits : traits_table) {
        // Matching uses the name, so it must have been set above.
        if (is_named(weapon.name, traits.names)) apply_traits(traits, weapon);
    }
    // A weapon that no row names is left with its class and traits, and only the balance is still
    // applied to it.
    const Tuning* tuning = find_row(tunings, [&](const Tuning& row) { return is_named(weapon.name, row.names); });
    if (tuning) apply_tuning(*tuning, weapon);
    apply_balance(weapon);
    return weapon;
}

std::vector<WeaponDef> make_weapons() {
    std::vector<WeaponDef> weapons;
    for (const Identity& identity : identities) {
        // The size before the push is the place of the row, so the ak74 gets id 0 and the an94 id
        // 1. Skipping a row in this loop would shift the ids of all that follow.
        weapons.push_back(make_weapon(static_cast<uint16_t>(weapons.size()), identity));
    }
    return weapons;
}

}  // namespace

std::span<const WeaponDef> base_weapons() {
    // Built on the first call and kept for the rest of the program, so the span stays valid and
    // later calls cost nothing. C++ makes the first call wait-free of races: other threads hold
    // until the list is complete.
    static const std::vector<WeaponDef> weapons = make_weapons();
    return weapons;
}

}  // namespace brn
