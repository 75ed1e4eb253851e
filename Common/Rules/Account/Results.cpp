// The JSON forms of the outcomes of requests.
#include "Common/Rules/Account/Results.h"

#include "Common/Rules/JsonFields.h"
#include "Common/Rules/Shop/ShopJson.h"

namespace brn::proto {
namespace {

using eng::json::Value;

// In an outcome, a text is a weapon's code and a number is any thing's id.
uint16_t won_item(const Value& value) {
    return value.is_string() ? json_weapon_id(value) : json_number<uint16_t>(value);
}

// The prize of a turn or a bag: its item, whatever its kind, is read as an outcome's item.
Prize won_prize(const Value& value) {
    Prize prize = prize_from_json(value);
    prize.item = won_item(value.get("item"));
    return prize;
}

constexpr auto outcome_fields = [](auto& io, auto& result) {
    io.field("ok", result.ok);
    io.text("text", result.text, max_result_text);
};

constexpr auto box_fields = [](auto& io, auto& result) {
    outcome_fields(io, result);
    io.field("kind", result.kind);
    io.field("amount", result.amount);
    const bool is_weapon = result.kind == RewardKind::weapon;
    io.convert("item", result.item, won_item,
               [is_weapon](uint16_t id) { return is_weapon ? weapon_to_json(id) : Value(id); });
};

}  // namespace

ServiceResult ServiceResult::from_json(const Value& value, RequestOp op, uint16_t weapon) {
    if (weapon == no_weapon) weapon = json_weapon_id(value.get("weapon"));
    return read_json_fields(value, outcome_fields, ServiceResult{.op = op, .weapon = weapon});
}

Value ServiceResult::to_json() const {
    Value value = write_json_fields(*this, outcome_fields);
    if (weapon != no_weapon) value["weapon"] = weapon_to_json(weapon);
    return value;
}

CapsuleResult CapsuleResult::from_json(const Value& value, uint16_t item) {
    auto result = read_json_fields(value, outcome_fields, CapsuleResult{.item = item});
    result.prize = won_prize(value.get("prize"));
    return result;
}

Value CapsuleResult::to_json() const {
    Value value = write_json_fields(*this, outcome_fields);
    if (ok) value["prize"] = prize_to_json(prize);
    return value;
}

BoxOpened BoxOpened::from_json(const Value& value, uint8_t box) {
    return read_json_fields(value, box_fields, BoxOpened{.box = box});
}

Value BoxOpened::to_json() const {
    return write_json_fields(*this, box_fields);
}

}  // namespace brn::proto
