#include "Server/Accounts/AccountStore.h"

#include <algorithm>

#include "Common/Rules/ClanMarkJson.h"
#include "Common/Rules/JsonValues.h"

namespace brns {
namespace {

constexpr size_t max_code_name = 16;
constexpr size_t max_clan_name = 16;
constexpr size_t max_card = 200;
constexpr uint8_t highest_global_role = 3;
constexpr uint8_t highest_clan_rank = 4;
constexpr uint8_t most_sp_charge = 100;

void merge_clan(Account& account, const eng::json::Value& clan) {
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

void merge_record(Account& account, const eng::json::Value& record) {
    account.service_force = brn::json_number<uint8_t>(record.get("force"));
    account.force = account.service_force;
    account.service_loadout = brn::loadout_from_json(record.get("loadout"));
    brn::clean_loadout(account.service_loadout);
    account.loadout = account.service_loadout;
    account.spray = brn::json_number<uint16_t>(record.get("spray"));
    account.name_colour = brn::json_number<uint8_t>(record.get("name_colour"));
    account.clan_colour = brn::json_number<uint8_t>(record.get("clan_colour"));
    account.fake_rank = brn::json_number<uint8_t>(record.get("fake_rank"), no_fake_rank);
    account.card = brn::json_text(record.get("card"), max_card);
}

}  // namespace

bool Account::blocks(uint64_t other) const {
    return std::binary_search(blocked.begin(), blocked.end(), other);
}

Account* AccountStore::find(uint64_t id) {
    const auto found = accounts_.find(id);
    return found == accounts_.end() ? nullptr : found->second.get();
}

Account* AccountStore::apply_profile(const eng::json::Value& profile) {
    const uint64_t id = profile.get("id").as_uint64();
    if (id == 0) return nullptr;
    std::unique_ptr<Account>& slot = accounts_[id];
    if (!slot) {
        slot = std::make_unique<Account>();
        slot->id = id;
    }
    Account& account = *slot;
    account.code_name = brn::json_text(profile.get("code_name"), max_code_name);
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
    account.server_role = server_role_of(id);
    return &account;
}

void AccountStore::unload(uint64_t id) {
    accounts_.erase(id);
}

uint8_t AccountStore::server_role_of(uint64_t id) const {
    constexpr uint8_t owner_role = 4;
    return id != 0 && id == owner_ ? owner_role : 0;
}

}  // namespace brns
