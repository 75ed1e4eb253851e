// Reading an account that the staff looked up at the account service.
#include "Common/Rules/Account/StaffAccount.h"

#include "Common/Rules/JsonFields.h"

namespace brn::proto {
namespace {

// Builds the staff's view of an account from the service's JSON. Plain keys go through the reader;
// the label, the ban and the two list counts are derived afterwards. count_of stops at 65535, so a
// list of 65536 cannot wrap round to 0.
uint16_t count_of(const eng::json::Value& list) {
    return static_cast<uint16_t>(std::min<size_t>(list.size(), std::numeric_limits<uint16_t>::max()));
}

}  // namespace

StaffAccount StaffAccount::from_json(const eng::json::Value& value) {
    StaffAccount account;
    JsonFieldReader reader(value);
    reader.field("code_name", account.code_name);
    reader.field("clan", account.clan);
    reader.field("global_role", account.global_role);
    reader.field("xp", account.xp);
    reader.field("sp", account.sp);
    reader.field("stats", account.stats);
    reader.field("created", account.created);
    reader.field("muted_until", account.muted_until);
    reader.field("ban_reason", account.ban_reason);
    reader.field("online", account.online);
    reader.field("items", account.items);

    account.label = "#" + std::to_string(value.get("id").as_uint64()) + " " + value.get("username").as_string();
    // Read as signed because -1 means banned for good. Anything lower, say -5, is raised to -1,
    // and 0 stays not banned.
    account.banned_until = std::max(value.get("banned_until").as_int64(), banned_for_good);
    account.weapons = count_of(value.get("weapons"));
    account.forces = count_of(value.get("forces"));
    return account;
}

}  // namespace brn::proto
