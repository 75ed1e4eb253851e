/*
 * Keeps the loaded accounts by id and builds each from two sources: the profile JSON of the
 * account service and this server's own data, such as grants and staff roles. Both ways of
 * applying a profile end in merge_profile, which rewrites the service's fields, reads the
 * account's file if asked to for a new account, then adds pack grants, the server role and the
 * overrides, in that order. Lookups by name ignore case. Staff changes take effect in memory at
 * once, while those waiting for the save are queued.
 */
#include "Server/Accounts/AccountStore.h"

#include <algorithm>

#include "Common/Rules/ClanMarkJson.h"
#include "Common/Rules/Forces.h"
#include "Common/Rules/JsonValues.h"
#include "Common/Rules/Names.h"
#include "Common/Rules/PackRegistry.h"
#include "Common/Rules/Parts.h"
#include "Common/Rules/Shop/ItemNames.h"
#include "Common/Rules/Weapons.h"
#include "Engine/Core/Text.h"

namespace brns {
namespace {

// The two lengths are passed to json_text, while the three numbers below are caps: a clan rank of
// 9 is stored as 4, not refused.
constexpr size_t max_clan_name = 16;
constexpr size_t max_card = 200;
constexpr uint8_t highest_global_role = 3;
constexpr uint8_t highest_clan_rank = 4;
constexpr uint8_t most_sp_charge = 100;

void merge_clan(Account& account, const eng::json::Value& clan) {
    // Anything but an object means no clan. All four fields are reset, so a player who has left
    // his clan keeps nothing of it from an earlier profile.
    if (!clan.is_object()) {
        account.clan_name.clear();
        account.clan_id = 0;
        account.clan_mark = {};
        account.clan_rank = 0;
        return;
    }
    account.clan_name = brn::json_text(clan.get("name"), max_clan_name);
    account.clan_id = clan.get("id").as_uint64();
    account.clan_mark = brn::clan_mark_from_json(clan.get("mark"));
    account.clan_rank = std::min(brn::json_number<uint8_t>(clan.get("rank")), highest_clan_rank);
}

void merge_weapons(Account& account, const eng::json::Value& weapons) {
    account.weapons.clear();
    account.weapon_terms.clear();
    for (const eng::json::Member& member : weapons.members) {
        const brn::WeaponDef* weapon = brn::weapon_by_code(member.key);
        // Pack weapons are refused here because they may come only from grants;
        // recount_pack_grants relies on this when it erases every pack id.
        if (!weapon || brn::is_pack_weapon(weapon->id)) continue;
        account.weapons.push_back(weapon->id);
        const WeaponTerm term{
            .expires = member.value.get("exp").as_uint64(),
            .durability = std::min(brn::json_number<uint8_t>(member.value.get("dur"), 100), uint8_t{100})};
        // Only a weapon with an end or with wear gets a term. An expiry of 0 with durability 100
        // stores nothing, while durability 40 is stored even without an expiry.
        if (term.expires != 0 || term.durability < 100) account.weapon_terms[weapon->id] = term;
    }
}

void merge_forces(Account& account, const eng::json::Value& forces) {
    // Ids from 128 up belong to pack characters, which add_pack_grants adds, so a key of "130" is
    // skipped here. The bound also makes the casts to uint8_t below lossless.
    constexpr int highest_base_force = 127;
    account.forces.clear();
    account.force_terms.clear();
    for (const eng::json::Member& member : forces.members) {
        int force = -1;
        if (!eng::parse_int(member.key, force) || force < 0 || force > highest_base_force) continue;
        account.forces.push_back(static_cast<uint8_t>(force));
        const uint64_t expires = member.value.as_uint64();
        if (expires != 0) account.force_terms[static_cast<uint8_t>(force)] = expires;
    }
}

// Items carry a number of uses; sprays are read with with_uses false and get 0.
OwnedItem owned_item(const eng::json::Value& item, bool with_uses) {
    return {.id = brn::json_number<uint16_t>(item.get("id")),
            .expires = item.get("exp").as_uint64(),
            .uses = with_uses ? brn::json_number<uint16_t>(item.get("uses")) : uint16_t{0}};
}

void merge_lists(Account& account, const eng::json::Value& record) {
    account.items.clear();
    for (const eng::json::Value& item : record.get("items").items)
        account.items.push_back(owned_item(item, true));
    account.equipped.clear();
    for (const eng::json::Value& worn : record.get("equipped").items)
        account.equipped.push_back(brn::json_number<uint16_t>(worn));
    account.sprays.clear();
    for (const eng::json::Value& spray : record.get("sprays").items)
        account.sprays.push_back(owned_item(spray, false));
    const std::vector<eng::json::Value>& horror = record.get("horror").items;
    // The account's array has a fixed size. Slots past the end of a shorter list are set to 0, so
    // no count from an earlier profile remains, and surplus entries are ignored. The boxes below
    // follow the same rule.
    for (size_t i = 0; i < account.horror.size(); ++i)
        account.horror[i] = i < horror.size() ? brn::json_number<uint16_t>(horror[i]) : uint16_t{0};
    const std::vector<eng::json::Value>& boxes = record.get("boxes").items;
    for (size_t i = 0; i < account.boxes.size(); ++i)
        account.boxes[i] = i < boxes.size() ? brn::json_number<uint16_t>(boxes[i]) : uint16_t{0};
    account.bags.clear();
    for (const eng::json::Member& member : record.get("bags").members) {
        int bag = 0;
        const uint64_t count = member.value.as_uint64();
        if (!eng::parse_int(member.key, bag) || bag <= 0 || count == 0) continue;
        account.bags[static_cast<uint16_t>(bag)] = brn::json_number<uint16_t>(member.value);
    }
}

void merge_gifts(Account& account, const eng::json::Value& gifts) {
    account.gifts.clear();
    for (const eng::json::Value& gift : gifts.items) {
        const auto kind = static_cast<uint8_t>(gift.get("kind").as_uint64());
        if (kind >= brn::shop_kind_count) continue;
        const eng::json::Value& item_value = gift.get("item");
        // The item may be given as text or as a number; both become text, so that parse_item_key
        // can read it according to the gift's kind. A gift whose item it can't read is dropped.
        const std::string item_text =
            item_value.is_string() ? item_value.as_string() : std::to_string(item_value.as_uint64());
        const std::optional<uint16_t> item = brn::parse_item_key(static_cast<brn::ShopKind>(kind), item_text);
        if (!item) continue;
        account.gifts.push_back({.id = static_cast<uint32_t>(gift.get("id").as_uint64()),
                                 .kind = kind,
                                 .item = *item,
                                 .days = brn::json_number<uint16_t>(gift.get("days")),
                                 .from = brn::json_text(gift.get("from"), brn::max_code_name)});
    }
}

// Replaces everything that the record covers. Force and loadout are held twice: the service_ copy
// stays as the service gave it, and the copy in use starts equal to it until overrides are
// applied. The loadout is cleaned before it is copied, so both copies hold the cleaned one.
void merge_record(Account& account, const eng::json::Value& record) {
    merge_weapons(account, record.get("weapons"));
    merge_forces(account, record.get("forces"));
    account.service_force = brn::json_number<uint8_t>(record.get("force"));
    account.force = account.service_force;
    account.service_loadout = brn::loadout_from_json(record.get("loadout"));
    brn::clean_loadout(account.service_loadout);
    account.loadout = account.service_loadout;
    merge_lists(account, record);
    merge_gifts(account, record.get("gifts"));
    account.spray = brn::json_number<uint16_t>(record.get("spray"));
    account.name_colour = brn::json_number<uint8_t>(record.get("name_colour"));
    account.clan_colour = brn::json_number<uint8_t>(record.get("clan_colour"));
    account.fake_rank = brn::json_number<uint8_t>(record.get("fake_rank"), no_fake_rank);
    account.card = brn::json_text(record.get("card"), max_card);
}

}  // namespace

// FNV-1a over the eight bytes of the id, lowest first. Shifting, rather than reading memory, gives
// the same hash whatever the machine's byte order.
size_t AccountIdHash::operator()(uint64_t id) const {
    uint64_t hash = 14695981039346656037ull;
    for (int byte = 0; byte < 8; ++byte) {
        hash ^= (id >> (8 * byte)) & 0xFF;
        hash *= 1099511628211ull;
    }
    return static_cast<size_t>(hash);
}

// Reads the leading digits after trimming and stops at the first other character, so "42abc" gives
// 42. Text without leading digits gives 0, and so does a number too large, so callers can't tell
// these from a real 0.
uint64_t parse_u64(std::string_view text) {
    text = eng::trim_view(text);
    uint64_t value = 0;
    size_t digits = 0;
    for (; digits < text.size() && text[digits] >= '0' && text[digits] <= '9'; ++digits) {
        const uint64_t digit = static_cast<uint64_t>(text[digits] - '0');
        // Tested before multiplying, as the product itself could wrap. With value at
        // 1844674407370955161, a digit of 5 just fits as the largest uint64_t, while a 6 is
        // refused.
        if (value > (UINT64_MAX - digit) / 10) return 0;
        value = value * 10 + digit;
    }
    return value;
}

bool is_server_item_code(std::string_view text) {
    // At least one character must follow the prefix: "x:" alone is no code, "x:a" is one.
    return text.size() > 2 && text.starts_with("x:");
}

AccountStore::AccountStore(std::function<uint64_t()> unix_now, FileWriter& writer)
    : unix_now_(std::move(unix_now)), writer_(writer) {}

// Finds loaded accounts only and reads no file. Each account is a heap object of its own, so the
// pointer stays good when the container grows, for as long as the account is kept.
Account* AccountStore::find(uint64_t id) {
    const auto found = accounts_.find(id);
    return found == accounts_.end() ? nullptr : found->second.get();
}

Account* AccountStore::find_by_name(std::string_view name) {
    name = eng::trim_view(name);
    for (const auto& [id, account] : accounts_) {
        if (eng::equal_nocase(account->code_name, name)) return account.get();
    }
    return nullptr;
}

uint64_t AccountStore::known_id(std::string_view name_or_id) const {
    const std::string_view text = eng::trim_view(name_or_id);
    // A leading # asks for an id instead of a name: "#42" gives 42 if that id is recorded,
    // otherwise 0. Both forms look in names_, not in the loaded accounts.
    if (text.starts_with("#")) {
        const uint64_t wanted = parse_u64(text.substr(1));
        return names_.contains(wanted) ? wanted : 0;
    }
    uint64_t id = 0;
    for (const auto& [recorded, name] : names_) {
        if (eng::equal_nocase(name, text)) id = recorded;
    }
    return id;
}

uint8_t AccountStore::server_role_of(uint64_t id) const {
    constexpr uint8_t owner_role = 4;
    // The owner is tested before the staff list, so an entry there can't lower his role. An id of
    // 0 is ruled out first, as it would match an owner_ of 0.
    if (id != 0 && id == owner_) return owner_role;
    const auto entry = staff_.find(id);
    return entry == staff_.end() ? 0 : entry->second.role;
}

// Only appends, so the account's lists must be free of pack ids on entry or they would be doubled.
// merge_record clears them beforehand, and recount_pack_grants erases the pack ids itself.
void AccountStore::add_pack_grants(Account& account) const {
    const uint64_t now = unix_now_();
    // A grant whose sell-back waits on the service's answer is gone from the lists; another of its code stays.
    for (const CustomGrant& grant : account.custom) {
        // An until of 0 has no end; any other ends at that very second, so a grant until 500 is
        // gone when now is 500.
        if ((grant.until != 0 && grant.until <= now) || &grant == account.grant_on_sale(grant.code)) continue;
        // A code is tried as weapon, then character, then part, and the first match wins. A code
        // that no pack knows adds nothing, but its grant stays with the account.
        if (const brn::WeaponDef* weapon = brn::pack::find_weapon_by_name(grant.code)) {
            account.weapons.push_back(weapon->id);
        } else if (const brn::pack::PackCharacter* character = brn::pack::find_character_by_name(grant.code)) {
            account.forces.push_back(character->id);
        } else if (const brn::pack::PackPart* part = brn::pack::find_part_by_name(grant.code)) {
            account.items.push_back({.id = part->id, .expires = grant.until, .uses = 0});
        }
    }
    for (const std::string& name : account.parts) {
        // A part being sold back is still worn if holds_custom finds it held all the same.
        if (account.selling(name) && !account.holds_custom(name, now)) continue;
        if (const brn::pack::PackPart* part = brn::pack::find_part_by_name(name)) account.equipped.push_back(part->id);
    }
}

void AccountStore::recount_pack_grants(Account& account) const {
    // The account service's lists never hold pack ids: whatever of them is there came from the grants.
    std::erase_if(account.weapons, brn::is_pack_weapon);
    // The service's own ids stay in place and pack ids are added again behind them. Grants that
    // have run out since the last count disappear here too, as add_pack_grants checks them against
    // the clock.
    std::erase_if(account.forces, brn::is_pack_force);
    std::erase_if(account.items, [](const OwnedItem& item) { return brn::is_pack_part(item.id); });
    std::erase_if(account.equipped, brn::is_pack_part);
    add_pack_grants(account);
}

Account* AccountStore::apply_profile(const eng::json::Value& profile) {
    return merge_profile(profile, true);
}

// `then` may run before this returns or only after the file is read, so callers must be ready for
// both. It gets null for a profile whose id is 0.
void AccountStore::apply_profile_later(eng::json::Value profile, std::function<void(Account*)> then) {
    const uint64_t id = profile.get("id").as_uint64();
    if (id == 0 || folder_.empty()) return then(apply_profile(profile));
    // Nothing to read: loaded, or no readable file of his is here (one that this server wrote since its start counts).
    // While his file is read, a profile waits behind those that came before it, so that they are merged in order.
    if (!loading(id) && (find(id) || !has_file(id))) return then(merge_profile(profile, false));
    // The profile is moved into the callback, which is why the id was taken from it earlier. The
    // merge passes false, as load_later has already dealt with the file. The callback holds
    // `this`, so the store must outlive the load.
    load_later(id, [this, profile = std::move(profile), then = std::move(then)](Account*) {
        then(merge_profile(profile, false));
    });
}

Account* AccountStore::merge_profile(const eng::json::Value& profile, bool read_file) {
    const uint64_t id = profile.get("id").as_uint64();
    if (id == 0) return nullptr;
    // The lookup creates an empty slot for an unknown id, which is filled at once. An account
    // already loaded keeps its object, so pointers to it stay good and what the profile doesn't
    // cover survives the merge.
    std::unique_ptr<Account>& slot = accounts_[id];
    const bool is_new = !slot;
    if (is_new) {
        slot = std::make_unique<Account>();
        slot->id = id;
    }
    Account& account = *slot;
    account.code_name = brn::json_text(profile.get("code_name"), brn::max_code_name);
    account.rev = static_cast<uint32_t>(profile.get("rev").as_uint64());
    account.global_role = std::min(brn::json_number<uint8_t>(profile.get("global_role")), highest_global_role);
    account.xp = static_cast<uint32_t>(profile.get("xp").as_uint64());
    account.sp = brn::json_number<uint32_t>(profile.get("sp"));
    account.coins = static_cast<uint32_t>(profile.get("coins").as_uint64());
    account.sp_charge = std::min(brn::json_number<uint8_t>(profile.get("sp_charge")), most_sp_charge);
    account.service_muted_until = profile.get("muted_until").as_uint64();
    account.stats = brn::proto::SoldierStats::from_json(profile.get("stats"));
    merge_clan(account, profile.get("clan"));
    account.blocked.clear();
    for (const eng::json::Value& blocked : profile.get("blocks").items)
        account.blocked.push_back(blocked.as_uint64());
    std::sort(account.blocked.begin(), account.blocked.end());
    merge_record(account, profile.get("record"));
    // The file is read for a new account only, because one already in memory holds this server's
    // data. It must come before add_pack_grants, which works from the grants.
    if (is_new && read_file) read_account_file(account);
    add_pack_grants(account);
    account.server_role = server_role_of(id);
    // Overrides come last, since merge_record has just set force and loadout back to the service's
    // values.
    account.apply_overrides(unix_now_());
    return &account;
}

// The pointers are borrowed: the store still owns the accounts.
std::vector<Account*> AccountStore::loaded() const {
    std::vector<Account*> all;
    all.reserve(accounts_.size());
    for (const auto& [id, account] : accounts_)
        all.push_back(account.get());
    return all;
}

void AccountStore::mark_changed(uint64_t id) {
    // Each id is queued once, however often its account changes before the list is dealt with.
    if (!is_changed(id)) changed_.push_back(id);
}

bool AccountStore::is_changed(uint64_t id) const {
    return std::ranges::find(changed_, id) != changed_.end();
}

void AccountStore::set_staff_role(uint64_t id, uint8_t role, std::string_view code_name,
                                  std::function<void(bool saved)> answer) {
    constexpr uint8_t highest_staff_role = 3;
    // Roles 1 to 3 add or replace an entry; 0 or anything higher removes it. Role 4 can't be given
    // this way, as it comes from owner_ alone.
    if (role >= 1 && role <= highest_staff_role) {
        staff_[id] = {.role = role, .code_name = std::string(code_name)};
    } else {
        staff_.erase(id);
    }
    staff_changed_ = true;
    // The role is worked out again rather than copied from the argument, so the owner keeps role 4
    // whatever his staff entry says.
    if (Account* account = find(id)) account->server_role = server_role_of(id);
    // The tick's save hands the list to the writer; the answer waits for that write.
    if (answer) staff_waiting_.push_back(std::move(answer));
}

void AccountStore::when_staff_saved(std::function<void()> told) {
    // Answers at once only if no change awaits saving and no write is still under way. Either one
    // alone means the file may lag behind the list, so the caller is queued.
    if (!staff_changed_ && staff_writes_ == 0) return told();
    staff_told_.push_back(std::move(told));
}

}  // namespace brns
