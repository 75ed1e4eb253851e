// The player's own profile and inventory as a server holds them, and the choices he sends back.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "Common/Protocol/Msg.h"
#include "Common/Rules/Account/SoldierStats.h"
#include "Common/Rules/ClanMark.h"
#include "Common/Rules/Horror.h"
#include "Common/Rules/Loadout.h"
#include "Common/Rules/Roles.h"
#include "Common/Rules/Shop/ShopKind.h"

namespace brn::proto {

// ---- From the client

// The server takes only pack content from it; the rest of a loadout lives with the account service.
struct LoadoutChoice {
    uint8_t force = 0;
    Loadout weapons = empty_loadout;
};
Bytes encode_loadout(const LoadoutChoice& choice);
bool decode_loadout(ByteSpan message, LoadoutChoice& choice);

// Puts a pack part on, or takes it off.
struct EquipItem {
    ShopKind kind{};
    uint16_t item = 0;
};
Bytes encode_equip_item(const EquipItem& equip);
bool decode_equip_item(ByteSpan message, EquipItem& equip);

// Makes the server fetch the profile again, when the revision is 0 or newer than its own.
struct AccountRev {
    uint32_t revision = 0;
};
Bytes encode_account_rev(const AccountRev& account);
bool decode_account_rev(ByteSpan message, AccountRev& account);

// ---- From the server

constexpr uint8_t no_fake_rank = 255;

struct Profile {
    uint64_t account_id = 0;
    std::string code_name;
    uint32_t xp = 0;
    uint32_t sp = 0;
    SoldierStats stats;
    uint8_t force = 0;
    Loadout loadout = empty_loadout;
    uint8_t sp_charge = 0;  // percent
    std::string clan;
    ClanMark clan_mark;
    ServerRole role{};  // what he may do here: server_role, raised by global_role
    uint8_t name_colour = 0;
    uint8_t clan_colour = 0;
    uint8_t fake_rank = no_fake_rank;
    ServerRole server_role{};
    GlobalRole global_role{};
    uint32_t revision = 0;
};
Bytes encode_profile(const Profile& profile);
bool decode_profile(ByteSpan message, Profile& profile);

// Two values of seconds_left: a thing that never runs out, and the longest time that can be told.
constexpr uint32_t kept_for_good = 0xFFFFFFFF;
constexpr uint32_t max_seconds_left = 0xFFFFFFFE;

struct TimedItem {
    uint16_t id = 0;
    uint32_t seconds_left = 0;
    uint16_t uses = 0;
};

struct WeaponRental {
    uint16_t id = 0;
    uint32_t seconds_left = kept_for_good;
    uint8_t condition = 100;  // percent
};

struct Gift {
    uint32_t id = 0;
    ShopKind kind{};
    uint16_t item = 0;
    uint16_t days = 0;
    std::string from;
};

struct Inventory {
    std::vector<uint16_t> weapons;
    std::vector<uint16_t> forces;
    std::vector<TimedItem> items;  // parts and boosts
    std::vector<uint16_t> worn;
    std::vector<WeaponRental> weapon_rentals;  // the weapons with a time limit or with wear
    std::vector<TimedItem> force_rentals;
    std::vector<TimedItem> sprays;
    uint16_t spray = 0;                                      // the one carried
    uint32_t coins = 0;                                      // for the capsule machines
    std::vector<Gift> gifts;                                 // not opened yet
    std::array<uint16_t, horror_item_count> horror_items{};  // how many of each type
    std::vector<TimedItem> boxes;                            // duffle bags: kept for good, with their count in `uses`
};
Bytes encode_inventory(const Inventory& inventory);
bool decode_inventory(ByteSpan message, Inventory& inventory);

}  // namespace brn::proto
