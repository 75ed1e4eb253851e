// Prices, purchases and the shop's services. A sale is settled by the game server, with an approval that the account
// service gave for exactly that sale; a service is the account service's alone. Outcomes arrive in the events' queues.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Common/Rules/Account/Operations.h"
#include "Common/Rules/Shop/ShopConfig.h"
#include "Game/Session/PlasCalls.h"

namespace eng::json {
class Value;
}

namespace brn {

class Account;
class PlasClient;
class ServerLink;
enum class HorrorItemType : uint8_t;
struct JoinedServer;
struct PlayerInventory;
struct SessionEvents;
namespace proto {
struct CapsuleResult;
}

class Shop {
public:
    Shop(ServerLink& link, PlasClient& plas, Account& account, const JoinedServer& joined,
         const PlayerInventory& inventory, SessionEvents& events, const double& clock)
        : link_(link),
          plas_(plas),
          account_(account),
          joined_(joined),
          inventory_(inventory),
          events_(events),
          clock_(clock) {}

    std::optional<ShopConfig> server_shop;  // the joined server's
    std::optional<ShopConfig> pl_shop;      // the makers', for their capsule machines and duffle bags

    // The server's, else the built-in one.
    const ShopConfig& shop_config() const;
    SaleInfo sale_of(ShopKind kind, uint16_t id) const;
    // The makers mend and buy back the game's own things at their own prices, however dear a server sells them; a
    // pack's things go back to the server at its prices.
    uint32_t repair_cost(uint16_t weapon) const;
    uint32_t sell_price(ShopKind kind, uint16_t id) const;

    // Fetches the makers' shop at most once a minute, so a screen may call it every frame.
    void refresh_pl_shop();
    // Keep none of these beyond the frame.
    const std::vector<PrizeBox>& bags() const;
    const PrizeBox* find_bag(uint16_t id) const;
    std::vector<const PrizeBox*> capsule_machines() const;
    const PrizeBox* find_capsule(uint16_t id) const;

    // To shop_results. `offer` is an index into the thing's offers.
    void buy(ShopKind kind, uint16_t item, uint8_t offer);
    void send_gift(ShopKind kind, uint16_t item, uint8_t offer, const std::string& to);
    void recharge_sp();
    // `value` and `text` are what the item asks for: a colour, a rank mark, a new code name.
    void use_item(uint16_t item, uint8_t value, const std::string& text);

    // To capsule_results.
    void turn_capsule(uint16_t machine);
    void open_bag(uint16_t bag);

    // To sell_results.
    void buy_bag(uint16_t bag, uint32_t count);
    void buy_coins(uint32_t count);
    void buy_horror(HorrorItemType item, uint32_t count);
    void buy_crate(uint16_t days);
    void carry_spray(uint16_t spray);
    void open_gift(uint32_t gift);
    void repair_weapon(uint16_t weapon);
    void sell(ShopKind kind, uint16_t item);

    // The server's staff. The server answers a save with a staff result, after it has sent its new shop to every
    // lobby peer, the editor included, when it took the save. So a successful result settles the save only once a
    // shop has come since it was sent, and a failed one settles it as refused; a shop alone settles nothing, since
    // another Game Master's save sends one too. Leaving the server forgets a save that waits.
    enum class SaveOutcome : uint8_t { none, waiting, accepted, refused };
    SaveOutcome config_save = SaveOutcome::none;
    void request_shop_config();
    void save_shop_config(const ShopConfig& config);
    void on_server_shop(ShopConfig config);
    void on_staff_result(bool ok);
    void on_disconnected();

private:
    bool shop_since_save_ = false;

    enum class Currency : uint8_t { sp, coins };
    using TextHandler = std::function<void(const std::string&)>;

    // The makers' shop as far as it is known: theirs once fetched, an official server's, else the built-in one.
    const ShopConfig& makers_config() const;
    std::optional<Offer> offer_or_refuse(ShopKind kind, uint16_t item, uint8_t offer);
    TextHandler purchase_refusal();
    // Runs exactly one of the two: with the approval, or with the words of the refusal.
    void approve_then(eng::json::Value details, uint32_t amount, Currency currency, TextHandler on_approved,
                      TextHandler on_refused);
    void turn_server_capsule(uint16_t machine);
    // Reads a successful answer's body, or null for a failed one, for the machine or bag `id`.
    using DrawReader = proto::CapsuleResult (*)(const eng::json::Value& body, uint16_t id);
    void post_draw(PlasCall call, uint16_t id, DrawReader read);
    void post_service(proto::RequestOp op, PlasCall call, const eng::json::Value& body);
    void post_for_shop_result(PlasCall call, const eng::json::Value& body);

    ServerLink& link_;
    PlasClient& plas_;
    Account& account_;
    const JoinedServer& joined_;
    const PlayerInventory& inventory_;
    SessionEvents& events_;
    const double& clock_;
    double pl_shop_asked_at = -1000;
};

}  // namespace brn
