// Replies of the account service, as the client and the server read them: the JSON is parsed, and the first byte picks
// the record that is read from it. Whatever the service sends, each reader must come back without a fault.
#include <optional>
#include <string>

#include "Common/Packs/Manifest.h"
#include "Common/Rules/Account/ClanRecords.h"
#include "Common/Rules/Account/Friends.h"
#include "Common/Rules/Account/IdCard.h"
#include "Common/Rules/Account/Mail.h"
#include "Common/Rules/Account/Results.h"
#include "Common/Rules/Account/SoldierStats.h"
#include "Common/Rules/Account/StaffAccount.h"
#include "Common/Rules/ClanMarkJson.h"
#include "Common/Rules/JsonValues.h"
#include "Common/Rules/Rewards/RewardsConfig.h"
#include "Common/Rules/Rewards/RewardsState.h"
#include "Common/Rules/Shop/ShopJson.h"
#include "Engine/Core/Json.h"
#include "Game/Session/PlasClient.h"
#include "Game/Session/ServerEntry.h"
#include "Game/Session/ServiceStatus.h"
#include "Server/Accounts/AccountStore.h"

namespace {

// Feeds one piece of JSON to one reader per input. The first byte becomes a Record, the bytes
// after it are parsed into a json Value, and read_record passes that value to the reader paired
// with the Record. Text that does not parse ends the run before a reader is called. What the
// readers return or fill in is dropped, so a reader is free to refuse a value, and the objects
// they fill are made anew within their case, so one input's record is not there for the next.
enum class Record : uint8_t {
    loadout,
    clan_mark,
    shop_config,
    prize_box,
    service_result,
    capsule_result,
    box_result,
    clan_listings,
    clan_state,
    friends,
    id_card,
    mail,
    soldier_stats,
    staff_account,
    rewards,
    rewards_config,
    server_entry,
    manifest,
    service_status,
    profile,
    // Must stay last, for its value, 20, is the divisor of the first byte: byte 25 picks 25 % 20 =
    // 5, capsule_result. With one more record the same byte would pick 25 % 21 = 4, so saved
    // inputs change their meaning.
    count
};

void read_record(Record record, const eng::json::Value& value) {
    using namespace brn::proto;
    switch (record) {
        case Record::loadout: brn::loadout_from_json(value); break;
        case Record::clan_mark: brn::clan_mark_from_json(value); break;
        case Record::shop_config: {
            brn::ShopConfig config;
            brn::shop_config_from_json(value, config);
            break;
        }
        case Record::prize_box: brn::prize_box_from_json(value); break;
        // The operation is fixed, like the other extra arguments below; between inputs just the
        // JSON varies.
        case Record::service_result: ServiceResult::from_json(value, RequestOp::repair); break;
        case Record::capsule_result: CapsuleResult::from_json(value, 3); break;
        case Record::box_result: BoxOpened::from_json(value, 1); break;
        case Record::clan_listings: read_clan_listings(value); break;
        case Record::clan_state: {
            std::optional<ClanInvite> invite;
            ClanState::from_json(value, &invite);
            break;
        }
        case Record::friends: FriendList::from_json(value); break;
        case Record::id_card: IdCard::from_json(value, "Ann"); break;
        case Record::mail: MailBox::from_json(value); break;
        case Record::soldier_stats: SoldierStats::from_json(value); break;
        case Record::staff_account: StaffAccount::from_json(value); break;
        case Record::rewards: Rewards::from_json(value); break;
        case Record::rewards_config: {
            brn::RewardsConfig config;
            brn::RewardsConfig::from_json(value, config);
            break;
        }
        case Record::server_entry: brn::parse_server_entry(value); break;
        case Record::manifest: {
            brn::pack::Mounted content;
            brn::pack::read_manifest(value, content);
            break;
        }
        case Record::service_status: {
            // Declared before the status that is built on it, and so destroyed after it.
            brn::PlasClient plas;
            brn::ServiceStatus status(plas);
            // The parsed value need not be an object: a bare number or an array gets here too, and
            // is asked for its members all the same.
            status.apply_time(value.get("time"));
            status.apply_intervals(value.get("intervals"));
            status.service_time();
            break;
        }
        case Record::profile: {
            brns::FileWriter writer;
            brns::AccountStore accounts([] { return uint64_t{1'800'000'000}; }, writer);
            accounts.apply_profile(value);
            // The second call meets whatever the first left in the store, so the profile is
            // applied to a store in both states.
            accounts.apply_profile(value);
            break;
        }
        case Record::count: break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Without a first byte there is no record to pick, and size - 1 would wrap round to a huge
    // length.
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    eng::json::Value value;
    if (!eng::json::parse(text, value)) return 0;
    read_record(static_cast<Record>(data[0] % static_cast<uint8_t>(Record::count)), value);
    return 0;
}
