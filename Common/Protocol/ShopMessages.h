// A game server's own shop. An `approval` is the token with which the account service allowed that one sale.
#pragma once

#include <string>

#include "Common/Protocol/Msg.h"
#include "Common/Rules/Account/Operations.h"
#include "Common/Rules/Account/Results.h"
#include "Common/Rules/Shop/ShopConfig.h"

namespace brn::proto {

// ---- From the client

struct Buy {
    ShopKind kind{};
    uint16_t item = 0;
    uint8_t offer = 0;  // an index into the thing's offers
    std::string approval;
    uint32_t price = 0;  // as the player saw it
};
Bytes encode_buy(const Buy& buy);
bool decode_buy(ByteSpan message, Buy& buy);

struct SendGift {
    ShopKind kind{};
    uint16_t item = 0;
    uint8_t offer = 0;
    std::string to;  // a code name
    std::string approval;
    uint32_t price = 0;  // as the player saw it, after the gift discount
};
Bytes encode_send_gift(const SendGift& gift);
bool decode_send_gift(ByteSpan message, SendGift& gift);

struct Request {
    RequestOp op{};
    uint16_t item = 0;   // what is sold back, or the capsule machine
    uint16_t arg = 0;    // when selling: the item's ShopKind
    uint32_t value = 0;  // for one recording: its match
    std::string approval;
};
Bytes encode_request(const Request& request);
bool decode_request(ByteSpan message, Request& request);

// Staff save the shop.
Bytes encode_shop_config(const ShopConfig& config);
bool decode_shop_config(ByteSpan message, ShopConfig& config);

// ---- From the server

Bytes encode_shop(const ShopConfig& config);
bool decode_shop(ByteSpan message, ShopConfig& config);

// Of a purchase or a gift.
struct ShopResult {
    bool ok = false;
    std::string text;
};
Bytes encode_shop_result(const ShopResult& result);
bool decode_shop_result(ByteSpan message, ShopResult& result);

Bytes encode_sell_result(const ServiceResult& result);
bool decode_sell_result(ByteSpan message, ServiceResult& result);

Bytes encode_capsule_result(const CapsuleResult& result);
bool decode_capsule_result(ByteSpan message, CapsuleResult& result);

}  // namespace brn::proto
