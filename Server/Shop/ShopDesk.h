// The shop this server keeps: shop.cfg, read once the packs are mounted, the staff's edits of it, and the makers'
// rules that keep a server's own shop at or above their prices and to the lengths they sell.
#pragma once

#include <filesystem>
#include <functional>
#include <set>
#include <utility>

#include "Common/Protocol/ShopMessages.h"
#include "Common/Rules/Shop/ShopConfig.h"
#include "Engine/Core/Json.h"
#include "Server/Base/Outbox.h"
#include "Server/Base/Peers.h"
#include "Server/Base/ServerOptions.h"
#include "Server/Base/ServiceState.h"
#include "Server/Moderation/StaffCommands.h"
#include "Server/Plas/PlasLink.h"

namespace brns {

class ShopDesk {
public:
    ShopDesk(const ServerOptions& options, Outbox& outbox, Peers& peers, const ServiceState& service,
             StaffCommands& staff);

    // After the packs are mounted, so that the file's pack things name something.
    void load_shop();
    // True when written or when the shop is never written; false when the write failed.
    bool save_shop();
    void send_shop(const Peer& peer);
    void send_shop_to_all();

    void on_edit(Peer& editor, brn::ShopConfig config);
    // The answers a Request gets that this server gives for the account service, or true when it was not one.
    bool refuse_service_request(const Peer& peer, const brn::proto::Request& request);
    // `pl_shop` and `pl_shop_rev` are the makers' shop as the account service last sent it.
    void apply_shop_rules(const brn::ShopConfig& pl_shop, uint32_t pl_shop_rev);

    // Sells back a pack thing bought here, once: a sell-back waiting on its answer holds the thing.
    void custom_sell(Peer& peer, const brn::proto::Request& request);

    brn::ShopConfig shop;
    std::filesystem::path shop_path;  // empty: the shop is never written
    // Posts an Official server's edit to the account service.
    std::function<void(const eng::json::Value& body)> post_pl_shop;
    // The makers' shop for the rules after an edit.
    std::function<std::pair<const brn::ShopConfig*, uint32_t>()> pl_shop;
    // Asks the account service to pay a sell-back.
    std::function<void(const eng::json::Value& body, PlasCallback answer)> post_sell_back;
    // The loaded account of that id, or null.
    std::function<Account*(uint64_t id)> loaded_account;
    // Takes the thing out of the file of an account that is not loaded; false when the file was not changed.
    std::function<bool(uint64_t id, const std::string& code)> remove_from_file;
    std::function<void(Account&)> mark_changed;
    // Merges the account service's "me" into the player's account and tells him.
    std::function<void(uint32_t peer, const eng::json::Value& me)> apply_account;

private:
    bool official() const { return service_.tier == brn::proto::ServerTier::official; }

    const ServerOptions& options_;
    Outbox& outbox_;
    Peers& peers_;
    const ServiceState& service_;
    StaffCommands& staff_;
    std::set<std::pair<uint64_t, std::string>> pending_sales_;  // account and code, until the answer
};

}  // namespace brns
