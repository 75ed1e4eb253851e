// What the buy, rent and gift dialog shows and allows for the thing it is open on, worked out apart from drawing.
#pragma once

#include <string>
#include <vector>

#include "Common/Rules/Shop/ShopConfig.h"

namespace brn {

class Session;
struct ShopState;

struct BuyView {
    SaleInfo sale;
    bool one_use = false;    // its offers count uses, not days
    int offer = 0;           // the chosen one, within the offers
    uint32_t price = 0;      // of that offer; as a gift, less the discount
    uint32_t time_left = 0;  // of his own copy: 0 none, or proto::kept_for_good

    std::vector<std::string> friends;  // those who may receive a gift, in list order
    bool friend_chosen = false;

    bool gifts_possible = false;
    std::string gift_hint;          // of the check box
    std::string discount_line;      // empty for none
    bool discount_is_note = false;  // "Cannot be gifted", in grey

    std::string explanation;  // buy mode
    bool can_act = false;
    std::string confirm_hint;
    uint32_t sp_after = 0;
    bool sp_line_ok = false;  // light grey, else red
};

// Also keeps the state's offer within the offers, and gift mode off where gifts are not possible.
BuyView buy_view(const Session& session, ShopState& state);

}  // namespace brn
