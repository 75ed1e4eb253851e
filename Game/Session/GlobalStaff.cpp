// The requests under "/v1/staff/".
#include "Game/Session/GlobalStaff.h"

#include "Common/Rules/JsonValues.h"
#include "Engine/Core/JsonObject.h"
#include "Engine/Core/Text.h"
#include "Game/Session/PlasClient.h"
#include "Game/Session/RewardsDesk.h"
#include "Game/Session/SessionEvents.h"

namespace brn {
namespace {

namespace json = eng::json;

// Posts the staff's requests to the account service, and turns the replies into result lines and
// into the copies held here: the account found, the server list and the rewards. Requests that
// handle success in their own way pass through check(), which reports only failures; the others
// report both outcomes in one call. A change to a server fetches the list again, and a save of the
// rewards has RewardsDesk fetch its own.
proto::StaffServer read_staff_server(const json::Value& record) {
    proto::StaffServer server;
    server.id = record.get("id").as_uint64();
    server.name = record.get("name").as_string();
    server.owner = record.get("owner").as_string();
    // "host" and port 7000 become "host:7000".
    server.address = record.get("address").as_string() + ":" + std::to_string(record.get("port").as_uint64());
    server.reach_note = record.get("reach_note").as_string();
    server.tier = proto::ServerTier{json_number<uint8_t>(record.get("tier"))};
    server.state = proto::StaffServer::State{json_number<uint8_t>(record.get("state"))};
    server.players = json_number<uint16_t>(record.get("players"));
    server.last_beat = record.get("last_beat").as_uint64();
    // Official servers probe the others, and are not probed themselves.
    server.reachable = record.get("reachable").as_int64() > 0 || server.tier == proto::ServerTier::official;
    return server;
}

std::string names_of(const std::vector<json::Value>& accounts) {
    std::string names;
    for (const json::Value& account : accounts) {
        // The addresses are compared, not the values, to find the first account, which gets no
        // comma before it. This works only while the loop runs by reference.
        if (&account != &accounts.front()) names += ", ";
        const json::Value& code_name = account.get("code_name");
        // An account whose code name is not a string is listed by its username.
        names += code_name.is_string() ? code_name.as_string() : account.get("username").as_string();
    }
    return names;
}

}  // namespace

void GlobalStaff::report(bool ok, std::string text) {
    events_.staff_results.push_back({ok, std::move(text)});
}

// Stays silent on success, so that the caller can word its own result or give none.
bool GlobalStaff::check(const PlReply& reply) {
    if (!reply.succeeded()) report(false, reply.message());
    return reply.succeeded();
}

// ---- Accounts

void GlobalStaff::global_staff_find(const std::string& name_start) {
    plas_.pl_post(PlasCall::staff_find, json::object({{"q", name_start}}), [this](const PlReply& reply) {
        if (check(reply)) on_found(reply.json.get("results"));
    });
}

void GlobalStaff::on_found(const json::Value& results) {
    const std::vector<json::Value>& accounts = results.items;
    if (accounts.empty()) {
        // The account from an earlier search goes as well, or it would still stand beside the
        // message that nothing was found.
        staff_account_.reset();
        report(false, "No account by that name.");
        return;
    }
    // The first match becomes the account shown. If there are more, all are named, the first
    // included, so that the search can be narrowed: three matches give "3 accounts start so:" and
    // three names.
    staff_account_ = proto::StaffAccount::from_json(accounts.front());
    if (accounts.size() > 1) {
        report(true, eng::stringf("%zu accounts start so: %s", accounts.size(), names_of(accounts).c_str()));
    }
}

void GlobalStaff::global_staff_action(const std::string& account, proto::StaffOp op, uint32_t seconds,
                                      const std::string& reason, GlobalRole role) {
    // All five values go along whatever the operation is. The role travels as its number, so the
    // values of GlobalRole are part of what is agreed with the service.
    post_account_change(PlasCall::staff_action, json::object({{"account", account},
                                                              {"op", staff_op_name(op)},
                                                              {"seconds", seconds},
                                                              {"reason", reason},
                                                              {"role", static_cast<int>(role)}}));
}

void GlobalStaff::global_staff_edit(const std::string& account, proto::AccountField field, uint32_t value,
                                    const std::string& text) {
    const char* field_name = account_field_name(field);
    // A field without a name ends here: nothing is posted, and no result is reported.
    if (!field_name) return;
    post_account_change(PlasCall::staff_edit, json::object({{"account", account},
                                                            {"field", field_name},
                                                            {"value", value},
                                                            {"text", account_edit_value(field, text)}}));
}

void GlobalStaff::post_account_change(PlasCall call, const json::Value& body) {
    plas_.pl_post(call, body, [this](const PlReply& reply) {
        report(reply.succeeded(), reply.words());
        const json::Value& card = reply.result().get("card");
        // What counts is whether a card came, not whether the change succeeded. Without one the
        // account held stays as it is.
        if (card.is_object()) staff_account_ = proto::StaffAccount::from_json(card);
    });
}

void GlobalStaff::global_staff_reset_password(const std::string& account, const std::string& checked) {
    const json::Value body = json::object({{"account", account}, {"checked", checked}});
    plas_.pl_post(PlasCall::staff_password, body, [this](const PlReply& reply) {
        if (!check(reply)) return;
        report(true, reply.words() + " Temporary password: " + reply.json.get("temporary_password").as_string());
    });
}

// ---- Servers

void GlobalStaff::global_staff_servers() {
    plas_.get(PlasCall::staff_servers, [this](const PlReply& reply) {
        if (!check(reply)) return;
        // Comes after the check, so a failed request keeps the old list. It also empties a list
        // already held, to which the records would otherwise be added a second time.
        staff_servers.emplace();
        for (const json::Value& record : reply.json.get("servers").items) {
            staff_servers->push_back(read_staff_server(record));
        }
    });
}

void GlobalStaff::global_staff_server(uint64_t server, const std::string& op, const std::string& reason,
                                      uint32_t tier) {
    // The tier doubles as a switch: 1 is sent as tier 1 with "on" true, and 0 as tier 0 with "on"
    // false. One body thus serves both "tier" and "keep_open".
    const json::Value body =
        json::object({{"server", server}, {"op", op}, {"reason", reason}, {"tier", tier}, {"on", tier != 0}});
    plas_.pl_post(PlasCall::staff_server, body, [this](const PlReply& reply) {
        report(reply.succeeded(), reply.words("Done."));
        // The whole list is fetched again rather than one entry edited, so it shows what the
        // service now holds.
        if (reply.succeeded()) global_staff_servers();
    });
}

void GlobalStaff::global_staff_command(uint64_t server, const std::string& command, const std::string& text,
                                       uint64_t account, uint16_t room) {
    // Goes to the same call as global_staff_server(), told apart by its "op". An account or room
    // left at its default is still sent, as 0.
    const json::Value body = json::object({{"server", server},
                                           {"op", "command"},
                                           {"cmd", command},
                                           {"text", text},
                                           {"account", account},
                                           {"room", room}});
    plas_.pl_post(PlasCall::staff_server, body,
                  [this](const PlReply& reply) { report(reply.succeeded(), reply.words("Sent.")); });
}

// ---- Rewards and events

void GlobalStaff::staff_request_rewards() {
    plas_.get(PlasCall::staff_rewards, [this](const PlReply& reply) {
        if (check(reply)) apply_rewards(reply.json);
    });
}

void GlobalStaff::staff_save_rewards(const RewardsConfig& config) {
    // Set before the post, so that a reader sees the save as waiting until the reply. Both ways
    // through the reply then end it, as refused or as accepted.
    staff_rewards_save = SaveOutcome::waiting;
    plas_.pl_post(PlasCall::staff_save_rewards, json::object({{"config", config.to_json()}}),
                  [this](const PlReply& reply) {
                      // The reason is already reported by check(); the configuration held here
                      // stays as it was before the save.
                      if (!check(reply)) {
                          staff_rewards_save = SaveOutcome::refused;
                          return;
                      }
                      // An answer without its copy leaves the one held as it is.
                      apply_rewards(reply.json);
                      staff_rewards_save = SaveOutcome::accepted;
                      report(true, "The rewards and events are saved, on every server.");
                      // apply_rewards() has filled only the staff's copy, so RewardsDesk is asked
                      // to fetch its own.
                      rewards_.request_rewards();
                  });
}

bool GlobalStaff::apply_rewards(const json::Value& body) {
    RewardsConfig config;
    // Parsed into a local first, so that a body without a configuration leaves both the held copy
    // and its time of arrival untouched.
    if (!RewardsConfig::from_json(body.get("config"), config)) return false;
    config.service_time = body.get("now").as_uint64();
    staff_rewards = std::move(config);
    // Belongs with service_time above: the two tell the same moment on the local clock and on the
    // service's, so they have to be set together.
    staff_rewards_at = clock_;
    return true;
}

}  // namespace brn
