// Reading a weapon from text. Besides our own codes, accounts may still hold the numbers and codes that Quorvale used.
#include <algorithm>

#include "Common/Rules/Tables.h"
#include "Common/Rules/Weapons.h"

namespace brn {
namespace {

// Quorvale's weapon numbers from 0, as name keys.
constexpr const char* numbered_weapons[] = {"ak74",
                                            "an94",
                                            "famas",
                                            "fn_fal",
                                            "g36c",
                                            "g3a3",
                                            "galill",
                                            "k2",
                                            "l85a2",
                                            "m16",
                                            "m4a1",
                                            "evl_scar_h",
                                            "sig551",
                                            "aug",
                                            "type89",
                                            "k1",
                                            "k7",
                                            "mp5",
                                            "mp7a1",
                                            "p90",
                                            "ump45",
                                            "uzi",
                                            "awp",
                                            "dragunov",
                                            "frf2",
                                            "m110",
                                            "psg1",
                                            "m249",
                                            "mg36",
                                            "beretta",
                                            "deserteagle",
                                            "glock23",
                                            "m945c",
                                            "benellim",
                                            "desperado",
                                            "m870",
                                            "m18",
                                            "flashbang",
                                            "m67",
                                            "rgd5",
                                            "vx",
                                            "m9",
                                            "ax_hatchet",
                                            "machete",
                                            "jungle_machete",
                                            "shovel",
                                            "large_scissors",
                                            "dragon_claw",
                                            "shark_m10",
                                            "flintlock_sword_m",
                                            "7th_knife_2004",
                                            "7th_knife_2006",
                                            "alcad_ak74",
                                            "alcad_m4a1",
                                            "cutie_m4a1",
                                            "dragon_m4a1",
                                            "engraving_ak74",
                                            "engraving_psg1",
                                            "ak47s",
                                            "gold_ak74",
                                            "gold_an94",
                                            "gold_desperado",
                                            "gold_dragunov",
                                            "gold_galil",
                                            "gold_m4a1",
                                            "gold_mg36",
                                            "gold_scar_h",
                                            "gold_uzi",
                                            "limited_beretta"};

// The code is not resolved here but goes on through weapon_by_any_code, so a new row also needs
// its code to be known there: 73 gives WRDB01, which quorvale_codes turns into colt45.
struct LaterNumber {
    int number;
    const char* code;
};

// Its later numbers stand for its own codes. These are the ones that lead to a weapon of ours.
constexpr LaterNumber later_numbers[] = {
    {73, "WRDB01"},  {79, "WRDC01"},  {83, "WRDC12"},  {91, "WRDF09"},  {98, "WRDG10"},  {105, "WRDT02"},
    {113, "WRDI03"}, {140, "WRDG27"}, {143, "WRDF18"}, {158, "WRDD05"}, {163, "WRDG38"}, {178, "WRDE15"},
    {179, "WRDF72"}, {180, "WRDG67"}, {181, "WRDB25"}, {237, "WRDE79"}, {288, "WRDA97"}};

// The weapon is held by its name key rather than its id, so the rows do not depend on the order of
// our own weapon table.
struct QuorvaleCode {
    const char* code;
    const char* name;
};

// Several codes may lead to one weapon, as WRD703 and WRDG07 both do to awp. The mapping goes only
// one way, so a code cannot be recovered from a weapon through it.
constexpr QuorvaleCode quorvale_codes[] = {
    {"WRD703", "awp"},         {"WRD804", "famas"},     {"WRD903", "m134"},     {"WRD904", "m249"},
    {"WRDA11", "shovel"},      {"WRDA97", "shark_m10"}, {"WRDB01", "colt45"},   {"WRDB02", "deserteagle"},
    {"WRDB05", "glock23"},     {"WRDB21", "beretta"},   {"WRDB25", "luger"},    {"WRDC01", "black_ak47s"},
    {"WRDC02", "k2"},          {"WRDC03", "m4a1"},      {"WRDC04", "famas"},    {"WRDC05", "l85a2"},
    {"WRDC07", "type89"},      {"WRDC08", "sig551"},    {"WRDC11", "an94"},     {"WRDC12", "hk416"},
    {"WRDC15", "galill"},      {"WRDD01", "g36c"},      {"WRDD05", "thompson"}, {"WRDE08", "evl_scar_h"},
    {"WRDE15", "black_ak47s"}, {"WRDE79", "stg44"},     {"WRDF01", "mp5"},      {"WRDF02", "p90"},
    {"WRDF03", "uzi"},         {"WRDF05", "k1"},        {"WRDF06", "mp7a1"},    {"WRDF09", "mac10"},
    {"WRDF10", "ump45"},       {"WRDF18", "kriss"},     {"WRDF31", "k7"},       {"WRDF72", "mp7a1"},
    {"WRDG01", "psg1"},        {"WRDG03", "aug"},       {"WRDG06", "dragunov"}, {"WRDG07", "awp"},
    {"WRDG10", "wa2000"},      {"WRDG27", "dsr1"},      {"WRDG38", "m200"},     {"WRDG67", "dsr1"},
    {"WRDH02", "m249"},        {"WRDI03", "spas12"},    {"WRDM01", "m67"},      {"WRDO01", "m18"},
    {"WRDO02", "flashbang"},   {"WRDO03", "flashbang"}, {"WRDT02", "m134"}};

const WeaponDef* weapon_by_any_code(std::string_view code) {
    // Our own codes are tried first, so one of them would win over an equal code in the table
    // below.
    if (const WeaponDef* weapon = weapon_by_code(code)) return weapon;
    const auto* row = find_row(quorvale_codes, [code](const auto& each) { return eng::equal_nocase(each.code, code); });
    // A row is no guarantee of a weapon: the name still has to be found, and whatever
    // weapon_by_name returns is passed on.
    return row ? weapon_by_name(row->name) : nullptr;
}

// Expects digits only, as parse_weapon_id makes sure. The lower numbers are places in
// numbered_weapons, the later ones are searched for by value, and the gaps between them, such as
// 70, give null.
const WeaponDef* weapon_by_number(std::string_view digits) {
    int number = 0;
    // Digits that parse_int refuses count as no weapon.
    if (!eng::parse_int(digits, number)) return nullptr;
    // There is no test for a negative number, which would index before the table; the digits-only
    // check in parse_weapon_id rules it out. These numbers are not our ids: "22" is the awp, whose
    // id is 28, while our id 22 is the p90. Entries must therefore keep their places even when our
    // own table grows.
    if (number < std::ssize(numbered_weapons)) return weapon_by_name(numbered_weapons[number]);
    // The later numbers are sparse, which is why they are searched for and not indexed. One
    // without a row, such as 74, gives null and in the end no_weapon.
    const auto* row = find_row(later_numbers, [number](const auto& each) { return each.number == number; });
    return row ? weapon_by_any_code(row->code) : nullptr;
}

}  // namespace

// Text of digits alone is taken as a Quorvale number and everything else as a code, ours or
// theirs. An id of ours written as a number must not be passed in, since it would be read as a
// different weapon. What cannot be resolved comes back as no_weapon, which callers have to check
// for.
uint16_t parse_weapon_id(std::string_view text) {
    // Trimming comes first because a single space would otherwise make a number look like a code.
    text = eng::trim_view(text);
    // Comparing with '0' and '9' directly keeps the test independent of the locale and of the sign
    // of char. A minus sign fails it, so "-1" is looked up as a code. Empty text passes, since
    // all_of holds for no characters, and goes on to weapon_by_number.
    const bool is_number = std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
    const WeaponDef* weapon = is_number ? weapon_by_number(text) : weapon_by_any_code(text);
    return weapon ? weapon->id : no_weapon;
}

}  // namespace brn
