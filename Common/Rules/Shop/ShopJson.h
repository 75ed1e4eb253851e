// A shop's configuration as the account service carries it.
#pragma once

#include <vector>

#include "Common/Rules/Shop/ShopConfig.h"
#include "Engine/Core/Json.h"

namespace brn {

eng::json::Value shop_config_to_json(const ShopConfig& config);

// Gives a fixed-up configuration, skipping what cannot be used. False, with `config` as it was, for what is no object.
bool shop_config_from_json(const eng::json::Value& value, ShopConfig& config);

eng::json::Value prize_box_to_json(const PrizeBox& box);
PrizeBox prize_box_from_json(const eng::json::Value& value);

// A weapon goes by its code; one that is not known reads as `no_weapon`.
eng::json::Value prize_to_json(const Prize& prize);
Prize prize_from_json(const eng::json::Value& value);

// [[days, price], ...]
eng::json::Value offers_to_json(const std::vector<Offer>& offers);

}  // namespace brn
