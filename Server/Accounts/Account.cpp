/*
 * Answers what one account holds, may use and shows to others, and changes its custom grants.
 * Grants in custom decide which overrides count: apply_overrides lays those over the service's
 * loadout and force, and profile copies the result out. A pending sell-back reserves one grant,
 * which holds_custom and extend_custom then pass over until remove_sold takes it off. Times are in
 * seconds, and an end of 0 means for good. The methods that change grants leave loadout and force
 * as they were, so apply_overrides has to run afterwards for a change to show there.
 */
#include "Server/Accounts/Account.h"

#include <algorithm>

#include "Common/Rules/Forces.h"
#include "Common/Rules/PackRegistry.h"
#include "Common/Rules/Parts.h"
#include "Common/Rules/Ranks.h"
#include "Common/Rules/Weapons.h"

namespace brns {

bool Account::blocks(uint64_t other) const {
    // Right only while blocked is sorted in ascending order.
    return std::binary_search(blocked.begin(), blocked.end(), other);
}

bool Account::holds_custom(std::string_view code, uint64_t now) const {
    const CustomGrant* sold = grant_on_sale(code);
    return std::ranges::any_of(custom, [&](const CustomGrant& grant) {
        // Compared by address, so a second grant of the same code still counts while the first is
        // being sold.
        return &grant != sold && grant.code == code && (grant.until == 0 || grant.until > now);
    });
}

namespace {

// The grant that a sell-back sells: of its code, for good, and known to the service as the sell-back names it.
template <class Grants>
auto find_sold(Grants& custom, const PendingSale& sale) {
    // A template so that the const grant_on_sale and remove_sold, which erases through the
    // iterator, pick the same grant by the same test.
    return std::ranges::find_if(custom, [&sale](const CustomGrant& grant) {
        return grant.code == sale.code && grant.until == 0 && !grant.unpaid_prize() && grant.key() == sale.grant;
    });
}

}  // namespace

const CustomGrant* Account::grant_on_sale(std::string_view code) const {
    for (const PendingSale& sale : pending) {
        if (sale.what != PendingKind::sell_back || sale.code != code) continue;
        const auto sold = find_sold(custom, sale);
        // The first sell-back of this code decides, even when its grant is gone. The pointer leads
        // into custom and is good only until that vector changes.
        return sold == custom.end() ? nullptr : &*sold;
    }
    return nullptr;
}

const CustomGrant* Account::grant_to_sell(std::string_view code) const {
    const CustomGrant* chosen = nullptr;
    for (const CustomGrant& grant : custom) {
        if (grant.code != code || grant.until != 0 || grant.unpaid_prize()) continue;
        // One that a sale paid for before one from before, whose payment the service may not know.
        if (!chosen || !grant.paid_by.empty() || chosen->paid_by.empty()) chosen = &grant;
    }
    return chosen;
}

bool Account::selling(std::string_view code) const {
    // Goes by the pending list alone, so it can be true while grant_on_sale finds no grant.
    return std::ranges::any_of(
        pending, [&code](const PendingSale& sale) { return sale.what == PendingKind::sell_back && sale.code == code; });
}

bool Account::holds_grant_of(const std::string& number) const {
    if (number.empty()) return false;
    // The record goes after a week; the grant itself still names the sale that paid for it.
    return std::ranges::any_of(granted, [&number](const GrantedSale& sale) { return sale.number == number; }) ||
           std::ranges::any_of(custom, [&number](const CustomGrant& grant) {
               return std::ranges::find(grant.paid_by, number) != grant.paid_by.end();
           });
}

void Account::apply_overrides(uint64_t now) {
    // Starting from the service's loadout each time drops an override whose grant has ended since
    // the last call.
    loadout = service_loadout;
    for (size_t slot = 0; slot < brn::loadout_size; ++slot) {
        const std::string& code = overrides[slot];
        if (code.empty()) continue;
        const brn::WeaponDef* weapon = brn::pack::find_weapon_by_name(code);
        if (!weapon || !holds_custom(code, now)) continue;
        if (weapon->slot != brn::slot_at(slot)) continue;
        // A throwing weapon is carried in one slot only, as in the service's own loadout.
        const auto throwing = loadout.begin() + brn::first_throwing_index;
        // Compares with the throwing slots before this one, which already hold their overrides.
        // The index test comes first because for a lower slot the range would run backwards.
        if (slot >= brn::first_throwing_index &&
            std::find(throwing, loadout.begin() + slot, weapon->id) != loadout.begin() + slot) {
            continue;
        }
        loadout[slot] = weapon->id;
    }
    // Started again from the service's force, so that a character taken back or run out gives the old one back.
    force = service_force;
    if (force_override.empty() || !holds_custom(force_override, now)) return;
    // A name that no mounted character bears leaves the service's force in place.
    if (const brn::pack::PackCharacter* character = brn::pack::find_character_by_name(force_override))
        force = character->id;
}

uint8_t Account::staff_rank() const {
    constexpr uint8_t admin = 3;
    // A global role of 2 or more lifts the rank to at least 3; a global role of 1 only lifts 0 to
    // 1, so a server role of 2 stays 2.
    if (global_role >= 2) return std::max(server_role, admin);
    if (global_role == 1) return server_role == 0 ? uint8_t{1} : server_role;
    return server_role;
}

bool Account::is_server_admin() const {
    return server_role >= 3 || global_role >= 2;
}

bool Account::is_game_master() const {
    return server_role >= 2 || global_role >= 2;
}

float Account::kills_per_death() const {
    const float kills = static_cast<float>(stats.kills);
    // Without a death the kills stand as they are, so 7 kills and 0 deaths give 7 and nothing is
    // divided by zero.
    return stats.deaths == 0 ? kills : kills / static_cast<float>(stats.deaths);
}

// Takes off every grant of the code and each choice that names it. The code must not be a
// reference into the lists changed here, as it is still read after the first of them has changed.
void Account::remove_thing(const std::string& code) {
    std::erase_if(custom, [&code](const CustomGrant& grant) { return grant.code == code; });
    for (std::string& slot : overrides) {
        if (slot == code) slot.clear();
    }
    if (force_override == code) force_override.clear();
    std::erase(parts, code);
}

void Account::remove_sold(const PendingSale& sale) {
    const auto sold = find_sold(custom, sale);
    if (sold != custom.end()) custom.erase(sold);
    // The choices that name the code stay as long as another grant of it is left; with the last
    // one gone, remove_thing clears them too.
    if (std::ranges::find(custom, sale.code, &CustomGrant::code) == custom.end()) remove_thing(sale.code);
}

void Account::extend_custom(const std::string& code, uint8_t kind, uint16_t days, uint64_t now, const std::string& sale,
                            bool prize) {
    constexpr uint64_t seconds_a_day = 86400;
    const uint64_t length = uint64_t{days} * seconds_a_day;
    // Never the grant that a kept sell-back sells: its payment takes that grant off whole, and what was added to it
    // would go with it.
    const CustomGrant* on_sale = grant_on_sale(code);
    // Expired grants match too, so a lapsed one is renewed in place. With only the grant on sale
    // held, a separate new one is added.
    auto held =
        std::ranges::find_if(custom, [&](const CustomGrant& grant) { return grant.code == code && &grant != on_sale; });
    if (held == custom.end()) {
        custom.push_back({.code = code, .until = days == 0 ? 0 : now + length, .kind = kind, .prize = prize});
        // Adding may move the vector's storage, so the iterator is taken afresh; on_sale is not
        // used after this.
        held = custom.end() - 1;
    } else if (days == 0) {
        held->until = 0;
    } else if (held->until != 0) {
        // Days left over are kept and days already past are not charged: 30 days added to 2
        // remaining end in 32, added to a lapsed grant they end in 30. A grant for good skips this
        // and stays so.
        held->until = std::max(held->until, now) + length;
    }
    // Noted even when the end did not move, so that holds_grant_of knows the sale again.
    if (!sale.empty()) held->paid_by.push_back(sale);
}

const OwnedItem* Account::find_item(uint16_t id) const {
    const auto item = std::ranges::find(items, id, &OwnedItem::id);
    return item == items.end() ? nullptr : &*item;
}

bool Account::has_force(uint8_t id) const {
    const brn::ForceDef* def = brn::force_def(id);
    // A force with price 0 belongs to everyone and need not be listed in forces.
    if (def && def->price == 0) return true;
    return std::ranges::find(forces, id) != forces.end();
}

bool Account::has_spray(uint16_t id, uint64_t now) const {
    const auto spray = std::ranges::find(sprays, id, &OwnedItem::id);
    return spray != sprays.end() && (spray->expires == 0 || now < spray->expires);
}

bool Account::may_use_weapon(uint16_t id) const {
    const brn::WeaponDef* weapon = brn::weapon_def(id);
    if (!weapon) return false;
    // Decided by the global role alone: listing a special weapon in weapons does not open it.
    if (weapon->special) return global_role >= 2;
    if (weapon->weapon_class == brn::WeaponClass::melee && weapon->price == 0) return true;
    return std::ranges::find(weapons, id) != weapons.end();
}

uint8_t Account::weapon_durability(uint16_t id) const {
    constexpr uint8_t whole = 100;
    const brn::WeaponDef* weapon = brn::weapon_def(id);
    const auto term = weapon_terms.find(id);
    // Whatever does not wear, has no recorded term or may not be used counts as whole.
    if (!weapon || !weapon->wears() || term == weapon_terms.end() || !may_use_weapon(id)) return whole;
    return std::min(term->second.durability, whole);
}

bool Account::part_covers_class(uint8_t effect, uint64_t now) const {
    return std::ranges::any_of(items, [&](const OwnedItem& item) {
        const brn::PartDef* part = brn::part_def(item.id);
        // Holding the item is enough, it need not be equipped; at the very second of its end it no
        // longer counts.
        return part && part->kind == brn::PartKind::item && part->effect != brn::ItemType::none &&
               (item.expires == 0 || now < item.expires) &&
               brn::item_effect_covers(part->effect, static_cast<brn::ItemType>(effect));
    });
}

uint32_t Account::shown_xp(uint64_t now) const {
    if (fake_rank == no_fake_rank) return xp;
    if (!part_covers_class(static_cast<uint8_t>(brn::ItemType::fake_rank), now)) return xp;
    // The lowest XP of the chosen rank stands in for the real figure, and only while an item
    // covering that effect lasts.
    return brn::rank_min_xp(fake_rank);
}

std::vector<uint16_t> Account::worn_parts(uint8_t for_force, uint64_t now) const {
    std::vector<uint16_t> worn;
    for (const uint16_t id : equipped) {
        const brn::PartDef* part = brn::part_def(id);
        const OwnedItem* held = find_item(id);
        // Being equipped is not enough: the part must still be owned and made for this force. The
        // result keeps the order of equipped.
        if (!part || !held || part->kind != brn::PartKind::worn || part->force != for_force) continue;
        if (held->expires == 0 || now < held->expires) worn.push_back(id);
    }
    return worn;
}

brn::proto::Profile Account::profile() const {
    brn::proto::Profile record;
    record.account_id = id;
    record.code_name = code_name;
    record.xp = xp;
    record.sp = sp;
    record.stats = stats;
    record.force = force;
    record.loadout = loadout;
    record.sp_charge = sp_charge;
    record.clan = clan_name;
    record.clan_mark = clan_mark;
    // The role carries the rank after the global role is counted in, while server_role below stays
    // the bare one: global 2 with server 0 gives 3 here and 0 there.
    record.role = static_cast<brn::ServerRole>(staff_rank());
    record.name_colour = name_colour;
    record.clan_colour = clan_colour;
    record.fake_rank = fake_rank;
    record.server_role = static_cast<brn::ServerRole>(server_role);
    record.global_role = static_cast<brn::GlobalRole>(global_role);
    record.revision = rev;
    return record;
}

}  // namespace brns
