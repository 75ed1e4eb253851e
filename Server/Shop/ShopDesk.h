// The shop this server keeps: shop.cfg, read once the packs are mounted, the staff's edits of it, the makers' rules
// that keep a server's own shop at or above their prices and to the lengths they sell, and its sales: purchases and
// gifts (ShopSales.cpp), its own capsule machines (ShopCapsules.cpp) and sell-backs (ShopSellBacks.cpp).
//
// The account service charges and pays; this server keeps only the pack things it sold, in its own account files.
// Every answer finds the player again by his connection and his account by its id: one who left meanwhile still
// gets what he paid for, in his file when his account is no longer loaded.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Common/Protocol/ShopMessages.h"
#include "Common/Rules/Shop/ShopConfig.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Json.h"
#include "Server/Accounts/Account.h"
#include "Server/Base/Outbox.h"
#include "Server/Base/Peers.h"
#include "Server/Base/ServerClock.h"
#include "Server/Base/ServerOptions.h"
#include "Server/Base/ServiceState.h"
#include "Server/Moderation/StaffCommands.h"
#include "Server/Plas/PlasLink.h"

namespace brns {

// Machines from this id are this server's own; below it they are the makers', turned through the account service.
constexpr uint16_t first_own_capsule = 1000;
// Sales waiting on the service's answer that one file keeps; a sale past them is refused before anything is written.
constexpr size_t most_kept_sales = 16;

// The shop's number of the pack thing a kept sale grants, in this run. Pack things are numbered afresh from the packs
// mounted at each start, so a sale kept over a restart finds its thing by its code; a code that no pack mounted now
// knows gives a number that names nothing, and the thing is told as an unknown one.
uint16_t item_now(const PendingSale& sale);

class ShopDesk {
public:
    ShopDesk(const ServerOptions& options, const ServerClock& clock, Outbox& outbox, Peers& peers,
             const ServiceState& service, StaffCommands& staff, std::mt19937& random);

    // After the packs are mounted, so that the file's pack things name something.
    void load_shop();
    // Writes shop.cfg at once: true when written or when the shop is never written; false when the write failed. For
    // the start, before the tick runs; the tick saves through the callback form.
    bool save_shop();
    // Hands shop.cfg's text to `write_file`; `saved` runs on the tick's thread once the file holds the shop in force
    // (at once, true, when the shop is never written), or with false when it could not be written, which is logged.
    void save_shop(std::function<void(bool saved)> saved);
    void send_shop(const Peer& peer);
    void send_shop_to_all();

    void on_edit(Peer& editor, brn::ShopConfig config);
    // The answers a Request gets that this server gives for the account service, or true when it was not one.
    bool refuse_service_request(const Peer& peer, const brn::proto::Request& request);
    // `pl_shop` and `pl_shop_rev` are the makers' shop as the account service last sent it.
    void apply_shop_rules(const brn::ShopConfig& pl_shop, uint32_t pl_shop_rev);

    void buy(Peer& peer, const brn::proto::Buy& buy);
    void send_gift(Peer& peer, const brn::proto::SendGift& gift);
    void send_shop_result(uint32_t peer, bool ok, const std::string& text);
    // A turn of one of this server's own machines, which hold only pack weapons.
    void custom_capsule(Peer& peer, const brn::proto::Request& request);
    // Sells back a pack thing bought here, once: kept in the seller's file until the service's answer, and while it
    // is the thing is not his to use.
    void custom_sell(Peer& peer, const brn::proto::Request& request);

    brn::ShopConfig shop;
    std::filesystem::path shop_path;  // empty: the shop is never written
    // Hands a whole file to the server's writer, whose outcome comes back on the tick's thread.
    std::function<void(std::filesystem::path, std::string, std::function<void(bool written)>)> write_file;
    // Posts an Official server's edit to the account service.
    std::function<void(const eng::json::Value& body)> post_pl_shop;
    // The makers' shop for the rules after an edit.
    std::function<std::pair<const brn::ShopConfig&, uint32_t>()> pl_shop;
    // Asks the account service to settle a sale, a gift or a capsule turn, and to pay a sell-back.
    std::function<void(const eng::json::Value& body, PlasCallback answer)> post_sale;
    std::function<void(const eng::json::Value& body, PlasCallback answer)> post_sell_back;
    // The loaded account of that id, or null.
    std::function<Account*(uint64_t id)> loaded_account;
    // Changes this server's data of an account, loading one that is not loaded as its file holds it; its file is
    // written with the tick's save (when_written).
    std::function<void(uint64_t id, const std::function<void(Account&)>& change)> change_account;
    // Calls the answer once the account's file holds what it is now, with how its write ended (AccountStore::
    // when_written).
    std::function<void(uint64_t id, std::function<void(eng::WriteOutcome outcome)> answer)> when_written;
    // Sends a player his profile and inventory as this server holds them now.
    std::function<void(Peer& peer)> send_account;
    // A code name or "#" and an id, without waiting for the disk: `then` gets a loaded account, else one loaded from
    // this server's records (at once or once its file is read), or null when neither.
    std::function<void(std::string_view name_or_id, std::function<void(Account*)> then)> load;
    // The accounts that are loaded, and those whose files held sales waiting on the service's answer at start.
    std::function<std::vector<Account*>()> loaded_accounts;
    std::function<std::vector<uint64_t>()> accounts_with_pending;
    // False when this server has no identity with the service: a sale asked of it would never leave.
    std::function<bool()> can_ask_service;
    // Merges the account service's "me" into a loaded account, and tells its player.
    std::function<void(const eng::json::Value& me)> apply_account;
    // The room state, to the room of a player whose soldier changed.
    std::function<void(const Peer& peer)> resend_room;
    // Asks the account service for the player's profile again.
    std::function<void(Peer& peer)> refresh_profile;
    // Asks the account service for an account's profile, whose answer comes back on the tick's thread.
    std::function<void(uint64_t account, PlasCallback answer)> read_profile;
    // 0 to 999 fixes the capsule draw; below 0 it is random.
    std::function<int32_t()> forced_roll;

    // Asks the service again for every kept sale whose answer did not come, once its back-off has passed, and reads
    // again the profiles that a lost answer left in doubt; the first call also loads the accounts whose files held
    // such sales at start.
    void retry_pending_sales();

private:
    // What a sale keeps until its answer.
    struct Sale {
        uint32_t peer = 0;
        uint64_t account = 0;
        brn::ShopKind kind{};
        uint16_t item = 0;
        std::string code;  // empty for a base thing
        brn::Offer offer;
        std::string name;      // for the player
        std::string receiver;  // of a gift
    };
    // Why a gift of a pack thing is refused before anything is written, or empty: an approval the service never gave,
    // a giver without the rank, a receiver who is the giver; then, once the receiver is found (null: he has no file
    // here), one who blocks the giver or is selling the thing back.
    std::string pack_gift_refusal(const Account& giver, const std::string& receiver, const std::string& approval);
    std::string receiver_refusal(const Account& giver, const Account* taker, const std::string& code);
    void on_bought(const Sale& sale, const PlasReply& reply);
    void on_gift_sent(const Sale& sale, const PlasReply& reply);
    // The answer to a sale of a base thing did not come: the service, which keeps such things, may have settled it.
    // The buyer's profile is read again from it, once more after the back-off, until two reads have come back.
    void read_back(uint64_t account);
    void read_doubtful_profiles();
    // The service paid a kept sell-back: the thing goes, and the seller is told once his file says so.
    void sell_back_paid(uint64_t holder, const PendingSale& sale, const PlasReply& reply);
    void tell_seller(const PendingSale& sale, bool ok, const std::string& text);
    // The index of the prize drawn, by weight; `weights` is not empty.
    size_t draw(const std::vector<uint16_t>& weights);
    // A paid turn with its prize drawn from the machine as it was at the turn.
    PendingSale drawn_turn(const PendingSale& turn);
    uint16_t roll();

    // Sends the answer once the account's file holds the change; when it cannot, the player is told so, and the
    // change, in force, is written again with every save until it is kept.
    void answer_when_saved(uint64_t account, std::function<void(bool saved)> answer);
    // The same, with how the write ended, for a keep whose failure may leave a file without it.
    void answer_when_written(uint64_t account, std::function<void(eng::WriteOutcome outcome)> answer);
    // The same, after the account service's view of the account ("me" of its answer) is merged in and sent: the
    // player's inventory shows a pack thing only once its file holds it.
    void answer_when_saved(uint64_t account, eng::json::Value me, std::function<void(bool saved)> answer);
    // A sale of a pack thing: kept first in the file of `holder`, its buyer's, then asked of the service. A file that
    // cannot be written sells nothing, and its buyer is told `unkept`; one that keeps `most_kept_sales` takes no more.
    void keep_and_ask(uint64_t holder, PendingSale sale, std::string unkept);
    void ask_service(uint64_t holder, const PendingSale& sale, bool first);
    // The service's answer to a kept sale: a grant clears it in the same write that holds the grant (a gift kept in
    // the giver's file, once the receiver's holds it), a refusal that proves it uncharged clears it, any other answer
    // keeps it for the next try.
    void on_settled(uint64_t holder, const PendingSale& sale, const PlasReply& reply, bool first);
    // The answer to a kept sale, once its holder is loaded.
    void settle(uint64_t holder, const PendingSale& sale, const PlasReply& reply, bool first);
    bool still_kept(uint64_t holder, const PendingSale& sale) const;
    // `receiver_read`: the receiver of a gift was looked up in his file, and has none here when not loaded.
    void grant_pending(uint64_t holder, const PendingSale& sale, const PlasReply& reply, bool first,
                       bool receiver_read = false);
    // Lets the sale go in the file of `holder`, once the receiver's file holds its grant.
    void let_go_once_granted(uint64_t holder, uint64_t receiver, const PendingSale& sale);
    // Keeps a sale whose answer settled nothing, asked for again less often; says why once.
    void hold_back(const PendingSale& sale, const std::string& why);
    // A sale kept too long for the service's answer to be trusted: logged for staff and let go.
    void give_up(uint64_t holder, const PendingSale& sale);
    void settle_given_up(uint64_t holder, const PendingSale& sale, const Account* receiver);
    // The same at once for one read from a file without the sale's number, which no retry could settle.
    void give_up_unnumbered(uint64_t holder, const PendingSale& sale);
    void drop_pending(uint64_t holder, const PendingSale& sale);
    // Lets a kept sale go and tells its buyer `text` once a write of the file without it has succeeded: a failed
    // write may have left the sale on disk, where the next start would ask for it again.
    void drop_and_tell(uint64_t holder, const PendingSale& sale, std::string text);
    // The same for a sale whose keep, the first write to carry it, failed as `keep` says: one that failed before its
    // rename left a file that never held the sale, and its buyer is told at once.
    void drop_unkept(uint64_t holder, const PendingSale& sale, std::string text, eng::WriteOutcome keep);
    void tell_once_dropped(uint64_t holder, const PendingSale& sale, std::string text, bool logged);
    // Tells the buyer of a kept sale, when he is here, that it is done, refused or waiting.
    void tell_buyer(const PendingSale& sale, bool ok, const std::string& text);
    Peer* peer_of(uint64_t account);

    bool official() const { return service_.tier == brn::proto::ServerTier::official; }

    const ServerOptions& options_;
    const ServerClock& clock_;
    Outbox& outbox_;
    Peers& peers_;
    const ServiceState& service_;
    StaffCommands& staff_;
    std::mt19937& random_;
    std::set<std::string> asking_;             // numbers of kept sales being asked or granted
    std::map<std::string, double> held_back_;  // numbers of sales asked for less often, and when
    struct DoubtfulProfile {
        int reads_wanted = 0;  // answered reads still to come
        bool reading = false;
        double next = 0;  // server time of the next read
    };
    std::map<uint64_t, DoubtfulProfile> doubtful_;  // accounts whose base sale lost its answer
    double retry_at_ = 0;                           // when kept sales are asked for again
    bool resumed_ = false;                          // the files' kept sales are loaded
};

// " for 7 days", " for good"; nothing for an item that is used once, which is sold by count.
std::string sale_period_text(brn::ShopKind kind, uint16_t item, uint16_t days);

}  // namespace brns
