// The wire form of a shop's configuration, its sales and their results.
#include "Common/Protocol/ShopMessages.h"

#include "Common/Protocol/Envelope.h"
#include "Common/Rules/Names.h"

namespace brn::proto {
namespace {

// Turns purchases, gifts, service requests, the shop's configuration and their results into bytes
// and back. Each record has one field list that runs for both reader and writer, so moving a line
// changes the format on both sides at once. Larger records go through named read or write
// functions, and nested lists go through FieldReader and FieldWriter members at the end, which
// come back to the fields overload of the element. The BRN_MESSAGE lines tie these layouts to the
// encode and decode functions of the header.
constexpr size_t max_approval_bytes = 40;
constexpr size_t max_sale_entries = 1024;

}  // namespace

// Only Io is deduced, from the first argument; the type of the second picks the overload. That is
// how a list of offers or a nested record finds its own layout under the shared name fields.
template <class Io>
void fields(Io& io, Ref<Io, Offer> offer) {
    io.u16(offer.days);
    io.u32(offer.price);
}

template <class Io>
void fields(Io& io, Ref<Io, SaleEntry> entry) {
    io.u8(entry.kind);
    io.u16(entry.item);
    io.flag(entry.listed);
    // read_offers applies max_offers as well. Both places must keep the same limit, or one side
    // could write a list that the other does not accept.
    named_list(io, entry.offers, &FieldReader::read_offers, max_offers);
    io.flag(entry.giftable);
}

template <class Io>
void prize_fields(Io& io, Ref<Io, Prize> prize) {
    io.u8(prize.kind);
    io.u16(prize.item);
    io.u16(prize.days);
    io.u32(prize.lo);
    io.u32(prize.hi);
    io.u16(prize.weight);
}

void write_prize(FieldWriter& out, const Prize& prize) {
    prize_fields(out, prize);
}

// Calls prize_fields directly, because the Prize overload of fields hands reading to this
// function; calling fields here would recurse without end.
void read_prize(FieldReader& in, Prize& prize) {
    prize_fields(in, prize);
}

template <class Io>
void fields(Io& io, Ref<Io, Prize> prize) {
    named_record(io, prize, read_prize, write_prize);
}

template <class Io>
void prize_box_fields(Io& io, Ref<Io, PrizeBox> box) {
    io.u16(box.id);
    io.text(box.name, max_box_name);
    io.text(box.picture, max_box_picture);
    io.u8(box.coins);
    io.flag(box.listed);
    named_list(io, box.prizes, &FieldReader::read_prizes, max_box_prizes);
    io.u32(box.price);
}

void write_prize_box(FieldWriter& out, const PrizeBox& box) {
    prize_box_fields(out, box);
}

// Only the writing side has a named function. Reading expands prize_box_fields here, and is
// reached from read_prize_boxes for each box of a list.
template <class Io>
void fields(Io& io, Ref<Io, PrizeBox> box) {
    if constexpr (Io::reads) {
        prize_box_fields(io, box);
    } else {
        write_prize_box(io, box);
    }
}

template <class Io>
void shop_config_fields(Io& io, Ref<Io, ShopConfig> config) {
    named_list(io, config.entries, &FieldReader::read_sale_entries, max_sale_entries);
    io.text(config.marquee, max_marquee);
    io.u32(config.coin_price);
    // Capsules and bags are both lists of PrizeBox and share these two functions. No limit is
    // passed, since max_prize_boxes is applied inside them, to each of the two lists separately.
    named_list(io, config.capsules, &FieldReader::read_prize_boxes, &FieldWriter::put_prize_boxes);
    io.u8(config.gift_discount);
    named_list(io, config.bags, &FieldReader::read_prize_boxes, &FieldWriter::put_prize_boxes);
}

void write_shop_config(FieldWriter& out, const ShopConfig& config) {
    shop_config_fields(out, config);
}

void read_shop_config(FieldReader& in, ShopConfig& config) {
    shop_config_fields(in, config);
}

template <class Io>
void fields(Io& io, Ref<Io, ShopConfig> config) {
    named_record(io, config, read_shop_config, write_shop_config);
}

template <class Io>
void fields(Io& io, Ref<Io, Buy> buy) {
    io.u8(buy.kind);
    io.u16(buy.item);
    io.u8(buy.offer);
    io.text(buy.approval, max_approval_bytes);
    io.u32(buy.price);
}

template <class Io>
void fields(Io& io, Ref<Io, SendGift> gift) {
    io.u8(gift.kind);
    io.u16(gift.item);
    io.u8(gift.offer);
    io.text(gift.to, max_code_name);
    io.text(gift.approval, max_approval_bytes);
    io.u32(gift.price);
}

// The layout does not depend on op: item, arg, value and approval are sent for every operation,
// also where an operation has no use for them. A reader can therefore take the whole record before
// it looks at op.
template <class Io>
void fields(Io& io, Ref<Io, Request> request) {
    io.u8(request.op);
    io.u16(request.item);
    io.u16(request.arg);
    io.u32(request.value);
    io.text(request.approval, max_approval_bytes);
}

template <class Io>
void fields(Io& io, Ref<Io, ShopResult> result) {
    io.flag(result.ok);
    io.text(result.text, max_result_text);
}

template <class Io>
void fields(Io& io, Ref<Io, ServiceResult> result) {
    io.u8(result.op);
    io.flag(result.ok);
    io.u16(result.weapon);
    io.text(result.text, max_result_text);
}

// The prize is written whether or not ok is set, so a failed draw still carries a Prize ahead of
// its text. Leaving it out on failure would shift the text for the reader.
template <class Io>
void fields(Io& io, Ref<Io, CapsuleResult> result) {
    io.u16(result.item);
    io.flag(result.ok);
    fields(io, result.prize);
    io.text(result.text, max_result_text);
}

// Each line supplies the encode and decode functions that the header declares for that name.
// shop_config and shop use the same ShopConfig layout and differ in the message: one is staff
// saving the shop, the other the server sending it out.
BRN_MESSAGE(buy, Buy)
BRN_MESSAGE(send_gift, SendGift)
BRN_MESSAGE(request, Request)
BRN_MESSAGE(shop_config, ShopConfig)
BRN_MESSAGE(shop, ShopConfig)
BRN_MESSAGE(shop_result, ShopResult)
BRN_MESSAGE(sell_result, ServiceResult)
BRN_MESSAGE(capsule_result, CapsuleResult)

void FieldReader::read_sale_entries(std::vector<SaleEntry>& entries) {
    record_list(*this, entries, max_sale_entries);
}

void FieldReader::read_offers(std::vector<Offer>& offers) {
    record_list(*this, offers, max_offers);
}

// Has to keep the same limit as read_prize_boxes, as the two are the halves of one list format.
void FieldWriter::put_prize_boxes(const std::vector<PrizeBox>& boxes) {
    record_list(*this, boxes, max_prize_boxes);
}

void FieldReader::read_prize_boxes(std::vector<PrizeBox>& boxes) {
    record_list(*this, boxes, max_prize_boxes);
}

void FieldReader::read_prizes(std::vector<Prize>& prizes) {
    record_list(*this, prizes, max_box_prizes);
}

}  // namespace brn::proto
