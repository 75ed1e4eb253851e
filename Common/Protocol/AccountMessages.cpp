// The wire form of the profile and the inventory.
#include "Common/Protocol/AccountMessages.h"

#include "Common/Protocol/Envelope.h"
#include "Common/Protocol/SharedFields.h"

namespace brn::proto {
namespace {

// These caps are named in one field list for both directions, so writer and reader work with the
// same numbers. The caps for owned weapons and forces serve their rentals as well.
constexpr size_t max_owned_weapons = 1024;
constexpr size_t max_owned_forces = 64;
constexpr size_t max_owned_items = 2048;
constexpr size_t max_worn_items = 256;
constexpr size_t max_owned_sprays = 64;
constexpr size_t max_waiting_gifts = 30;
constexpr size_t max_held_boxes = 64;

}  // namespace

// One template both writes and reads: Io is deduced from the first argument, and Ref makes the
// record const for a writer and changeable for a reader. The order of the calls is the wire
// format.
template <class Io>
void fields(Io& io, Ref<Io, LoadoutChoice> choice) {
    io.u8(choice.force);
    u16_array(io, choice.weapons);
}

template <class Io>
void fields(Io& io, Ref<Io, EquipItem> equip) {
    io.u8(equip.kind);
    io.u16(equip.item);
}

template <class Io>
void fields(Io& io, Ref<Io, AccountRev> account) {
    io.u32(account.revision);
}

// The wire order is not the struct's: some of the stats follow the colours and the rank. Swapping
// two neighbours of one width, such as xp and sp, would still decode without an error at a peer
// with the old order, but with the values exchanged.
template <class Io>
void profile_fields(Io& io, Ref<Io, Profile> profile) {
    io.u64(profile.account_id);
    io.text(profile.code_name, max_code_name);
    io.u32(profile.xp);
    io.u32(profile.sp);
    io.u32(profile.stats.kills);
    io.u32(profile.stats.deaths);
    io.u32(profile.stats.wins);
    io.u32(profile.stats.losses);
    io.u32(profile.stats.headshots);
    io.u32(profile.stats.matches);
    io.u8(profile.force);
    loadout(io, profile.loadout);
    io.u8(profile.sp_charge);
    io.text(profile.clan, max_clan_label);
    fields(io, profile.clan_mark);
    io.u8(profile.role);
    io.u8(profile.name_colour);
    io.u8(profile.clan_colour);
    io.u8(profile.fake_rank);
    io.u32(profile.stats.forfeits);
    io.u32(profile.stats.team_kills);
    io.u32(profile.stats.missions);
    io.u32(profile.stats.attended);
    io.u32(profile.stats.rounds);
    io.u32(profile.stats.survived);
    io.u64(profile.stats.shots);
    io.u64(profile.stats.hits);
    io.u8(profile.server_role);
    io.u8(profile.global_role);
    io.u32(profile.revision);
}

// This and read_profile fix the template to one direction each, as plain functions that can be
// handed to named_record.
void write_profile(FieldWriter& out, const Profile& profile) {
    profile_fields(out, profile);
}

void read_profile(FieldReader& in, Profile& profile) {
    profile_fields(in, profile);
}

// The overload that encode and decode call. The list itself needs another name, or this call would
// lead back here.
template <class Io>
void fields(Io& io, Ref<Io, Profile> profile) {
    named_record(io, profile, read_profile, write_profile);
}

// One row shape for parts and boosts, force rentals, sprays and boxes, so a change here alters all
// four lists.
template <class Io>
void fields(Io& io, Ref<Io, TimedItem> item) {
    io.u16(item.id);
    io.u32(item.seconds_left);
    io.u16(item.uses);
}

template <class Io>
void fields(Io& io, Ref<Io, WeaponRental> rental) {
    io.u16(rental.id);
    io.u32(rental.seconds_left);
    io.u8(rental.condition);
}

template <class Io>
void fields(Io& io, Ref<Io, Gift> gift) {
    io.u32(gift.id);
    io.u8(gift.kind);
    io.u16(gift.item);
    io.u16(gift.days);
    io.text(gift.from, max_code_name);
}

// The branch not taken is not compiled, so each direction needs just its own member function.
template <class Io>
void timed_items(Io& io, Ref<Io, std::vector<TimedItem>> items, size_t max) {
    if constexpr (Io::reads) {
        io.read_timed_items(items, max);
    } else {
        io.put_timed_items(items, max);
    }
}

template <class Io>
void inventory_fields(Io& io, Ref<Io, Inventory> inventory) {
    u16_list(io, inventory.weapons, max_owned_weapons);
    u16_list(io, inventory.forces, max_owned_forces);
    timed_items(io, inventory.items, max_owned_items);
    u16_list(io, inventory.worn, max_worn_items);
    named_list(io, inventory.weapon_rentals, &FieldReader::read_weapon_rentals, max_owned_weapons);
    timed_items(io, inventory.force_rentals, max_owned_forces);
    timed_items(io, inventory.sprays, max_owned_sprays);
    io.u16(inventory.spray);
    io.u32(inventory.coins);
    named_list(io, inventory.gifts, &FieldReader::read_gifts, max_waiting_gifts);
    // No cap is passed, because the length is part of the array's type; a new horror_item_count
    // changes the message.
    u16_array(io, inventory.horror_items);
    timed_items(io, inventory.boxes, max_held_boxes);
}

void write_inventory(FieldWriter& out, const Inventory& inventory) {
    inventory_fields(out, inventory);
}

void read_inventory(FieldReader& in, Inventory& inventory) {
    inventory_fields(in, inventory);
}

template <class Io>
void fields(Io& io, Ref<Io, Inventory> inventory) {
    named_record(io, inventory, read_inventory, write_inventory);
}

// Each line defines an encode and decode pair. Decoding fills a fresh record and leaves the
// caller's untouched unless the id matches and the fields end exactly where the message does.
BRN_MESSAGE(loadout, LoadoutChoice)
BRN_MESSAGE(equip_item, EquipItem)
BRN_MESSAGE(account_rev, AccountRev)
BRN_MESSAGE(profile, Profile)
BRN_MESSAGE(inventory, Inventory)

void FieldWriter::put_timed_items(const std::vector<TimedItem>& items, size_t max) {
    record_list(*this, items, max);
}

void FieldReader::read_timed_items(std::vector<TimedItem>& items, size_t max) {
    record_list(*this, items, max);
}

// Takes no maximum from its caller, so the cap is named here again and has to agree with the one
// in inventory_fields. The same holds for read_gifts.
void FieldReader::read_weapon_rentals(std::vector<WeaponRental>& rentals) {
    record_list(*this, rentals, max_owned_weapons);
}

void FieldReader::read_gifts(std::vector<Gift>& gifts) {
    record_list(*this, gifts, max_waiting_gifts);
}

}  // namespace brn::proto
