// The two cursors that walk a record's fields. A record's wire form is written down once,
//
//     template <class Io> void fields(Io& io, Ref<Io, JoinRoom> join) {
//         io.u16(join.room);
//         io.text(join.password, max_room_password);
//     }
//
// and serves both, so that writer and reader cannot drift apart. Fields lie back to back, little-endian; texts, blobs
// and lists begin with a LEB128 count. The writer cuts each to its limit and the reader refuses what is longer.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "Common/Rules/Loadout.h"
#include "Engine/Math/Vec3.h"
#include "Engine/Net/Reader.h"

namespace brn {
struct ClanMark;
struct EmblemShape;
struct GamesConfig;
struct Offer;
struct Prize;
struct PrizeBox;
struct SaleEntry;
struct ShopConfig;
}  // namespace brn

namespace brn::proto {

struct MatchSoldier;
struct ScoreRow;
struct ResultRow;
struct ChannelEntry;
struct RoomSummary;
struct PlayerEntry;
struct RoomMember;
struct RecordingRow;
struct StaffRecordingRow;
struct ReportRow;
struct TimedItem;
struct WeaponRental;
struct Gift;
struct RoomSettings;
struct RoomState;
struct ChatLine;
struct Invitation;
struct VoiceFrame;
struct VoteState;
struct SoldierInfo;
struct Profile;
struct Inventory;
struct ServerInfo;

// A record as a cursor sees it: the writer only looks, the reader fills.
template <class Io, class Record>
using Ref = std::conditional_t<Io::reads, Record&, const Record&>;

// A number or an enum that is exactly as wide as its field.
template <class Value, class Wire>
concept WireValue = sizeof(Value) == sizeof(Wire) &&
                    (std::is_unsigned_v<Value> || std::is_enum_v<Value>)&&!std::is_same_v<Value, bool>;

// How many values an enum has whose last one is given.
template <class Enum>
constexpr size_t count_through(Enum last) {
    return static_cast<size_t>(last) + 1;
}

class FieldWriter {
public:
    static constexpr bool reads = false;

    explicit FieldWriter(eng::Bytes& out) : out_(out) {}

    void u8(WireValue<uint8_t> auto value) { eng::net::put_u8(out_, static_cast<uint8_t>(value)); }
    void u16(uint16_t value) { eng::net::put_u16(out_, value); }
    void u32(uint32_t value) { eng::net::put_u32(out_, value); }
    void u64(uint64_t value) { eng::net::put_u64(out_, value); }
    void f32(float value) { eng::net::put_f32(out_, value); }
    void flag(bool value) { eng::net::put_u8(out_, value); }

    // A count that stops at the ends of its field in place of wrapping round.
    void clamped_u8(int value) { u8(static_cast<uint8_t>(std::clamp(value, 0, UINT8_MAX))); }
    void clamped_u16(int value) { u16(static_cast<uint16_t>(std::clamp(value, 0, UINT16_MAX))); }

    void put_vec3(const eng::Vec3& value);
    void put_u16_list(const std::vector<uint16_t>& values, size_t max);

    // Degrees as 65536ths of a turn.
    void write_angle(float degrees);

    // The lists of the match's start, scores and result, each cut to the match's 24 soldiers.
    void put_match_soldiers(const std::vector<MatchSoldier>& soldiers);
    void put_score_rows(const std::vector<ScoreRow>& rows);
    void put_result_rows(const std::vector<ResultRow>& rows);

    // The lists of the lobby's records, each cut to its most. Lists that are not named here are written as any list.
    void put_channel_entries(const std::vector<ChannelEntry>& channels);
    void put_room_summaries(const std::vector<RoomSummary>& rooms);
    void put_room_members(const std::vector<RoomMember>& members);
    void put_prize_boxes(const std::vector<PrizeBox>& boxes);
    void put_report_rows(const std::vector<ReportRow>& rows);
    void put_staff_recording_rows(const std::vector<StaffRecordingRow>& rows);
    void put_timed_items(const std::vector<TimedItem>& items, size_t max);
    void put_loadout(const Loadout& loadout);

    void text(const std::string& value, size_t max) { eng::net::put_string(out_, value, max); }
    void blob(const eng::Bytes& value, size_t max) { eng::net::put_blob(out_, value, max); }

    // A byte with fewer than 256 meanings. What the reader makes of the others is its business.
    template <class Value>
    void u8_or(Value value, size_t /*count*/, Value /*fallback*/) {
        u8(value);
    }
    void u8_below(WireValue<uint8_t> auto value, size_t /*count*/) { u8(value); }

    template <class Element, class Field>
    void list(const std::vector<Element>& elements, size_t max, Field field) {
        const size_t count = std::min(elements.size(), max);
        eng::net::put_varint(out_, count);
        std::for_each_n(elements.begin(), count, field);
    }

    template <class Element, class Field>
    void clipped_list(const std::vector<Element>& elements, size_t max, Field field) {
        list(elements, max, field);
    }

private:
    eng::Bytes& out_;
};

// Never stops early: after a failure it goes on yielding zeros, and the message is judged once, at the end.
class FieldReader {
public:
    static constexpr bool reads = true;

    explicit FieldReader(eng::ByteSpan bytes) : reader_(bytes) {}

    bool failed() const { return reader_.fail; }
    bool read_exactly() const { return !reader_.fail && reader_.at_end(); }

    template <WireValue<uint8_t> Value>
    void u8(Value& value) {
        value = static_cast<Value>(reader_.read_u8());
    }
    void u16(uint16_t& value) { value = reader_.read_u16(); }
    void u32(uint32_t& value) { value = reader_.read_u32(); }
    void u64(uint64_t& value) { value = reader_.read_u64(); }
    void flag(bool& value) { value = reader_.read_u8() != 0; }
    void clamped_u8(int& value) { value = reader_.read_u8(); }
    void clamped_u16(int& value) { value = reader_.read_u16(); }

    // An infinity or a NaN fails the message: nothing behind the codec has to think of them.
    void read_finite_f32(float& value);
    void read_vec3(eng::Vec3& value);
    void read_u16_list(std::vector<uint16_t>& values, size_t max);

    // From -180 up to, but without, 180.
    void read_angle(float& degrees);

    void read_match_soldiers(std::vector<MatchSoldier>& soldiers);
    void read_score_rows(std::vector<ScoreRow>& rows);
    void read_result_rows(std::vector<ResultRow>& rows);

    void read_channel_entries(std::vector<ChannelEntry>& channels);
    void read_room_summaries(std::vector<RoomSummary>& rooms);
    void read_player_entries(std::vector<PlayerEntry>& players);
    void read_room_members(std::vector<RoomMember>& members);
    void read_emblem_shapes(std::vector<EmblemShape>& shapes);
    void read_sale_entries(std::vector<SaleEntry>& entries);
    void read_offers(std::vector<Offer>& offers);
    void read_prize_boxes(std::vector<PrizeBox>& boxes);
    void read_prizes(std::vector<Prize>& prizes);
    void read_recording_rows(std::vector<RecordingRow>& rows);
    void read_staff_recording_rows(std::vector<StaffRecordingRow>& rows);
    void read_report_rows(std::vector<ReportRow>& rows);
    void read_timed_items(std::vector<TimedItem>& items, size_t max);
    void read_weapon_rentals(std::vector<WeaponRental>& rentals);
    void read_gifts(std::vector<Gift>& gifts);

    void text(std::string& value, size_t max) { value = reader_.read_string(max); }
    void blob(eng::Bytes& value, size_t max) { value = reader_.read_blob(max); }

    // A byte of `count` or more becomes the fallback.
    template <class Value>
    void u8_or(Value& value, size_t count, Value fallback) {
        u8(value);
        if (static_cast<size_t>(value) >= count) value = fallback;
    }

    // A byte of `count` or more fails the message.
    void u8_below(WireValue<uint8_t> auto& value, size_t count) {
        u8(value);
        if (static_cast<size_t>(value) >= count) reader_.fail = true;
    }

    template <class Element, class Field>
    void list(std::vector<Element>& elements, size_t max, Field field) {
        elements.clear();
        elements.resize(read_count(max));
        std::for_each(elements.begin(), elements.end(), field);
    }

    // A count above `max` is read as `max`; the elements past it stay unread, so the message then fails its end check.
    template <class Element, class Field>
    void clipped_list(std::vector<Element>& elements, size_t max, Field field) {
        elements.clear();
        elements.resize(read_clipped_count(max));
        std::for_each(elements.begin(), elements.end(), field);
    }

private:
    size_t read_count(size_t max);
    size_t read_clipped_count(size_t max);

    eng::net::Reader reader_;
};

// A float, for either cursor; the reader refuses one that is not finite.
template <class Io>
void f32(Io& io, Ref<Io, float> value) {
    if constexpr (Io::reads) {
        io.read_finite_f32(value);
    } else {
        io.f32(value);
    }
}

template <class Io>
void vec3(Io& io, Ref<Io, eng::Vec3> value) {
    if constexpr (Io::reads) {
        io.read_vec3(value);
    } else {
        io.put_vec3(value);
    }
}

// The records that travel by their own writer and reader, which every message that carries them goes through.
void read_emblem_shape(FieldReader& in, EmblemShape& shape);
void write_clan_mark(FieldWriter& out, const ClanMark& mark);
void read_clan_mark(FieldReader& in, ClanMark& mark);
void write_room_settings(FieldWriter& out, const RoomSettings& settings);
void read_room_settings(FieldReader& in, RoomSettings& settings);
void read_room_member(FieldReader& in, RoomMember& member);
void write_room_state(FieldWriter& out, const RoomState& room);
void read_room_state(FieldReader& in, RoomState& room);
void write_channel_entry(FieldWriter& out, const ChannelEntry& channel);
void read_channel_entry(FieldReader& in, ChannelEntry& channel);
void read_games_config(FieldReader& in, GamesConfig& config);
void read_room_summary(FieldReader& in, RoomSummary& room);
void write_player_entry(FieldWriter& out, const PlayerEntry& player);
void read_player_entry(FieldReader& in, PlayerEntry& player);
void write_prize(FieldWriter& out, const Prize& prize);
void read_prize(FieldReader& in, Prize& prize);
void write_prize_box(FieldWriter& out, const PrizeBox& box);
void write_shop_config(FieldWriter& out, const ShopConfig& config);
void read_shop_config(FieldReader& in, ShopConfig& config);
void read_voice_frame(FieldReader& in, VoiceFrame& frame);
void write_chat_line(FieldWriter& out, const ChatLine& line);
void write_invitation(FieldWriter& out, const Invitation& invitation);
void read_invitation(FieldReader& in, Invitation& invitation);
void write_soldier_info(FieldWriter& out, const SoldierInfo& info);
void read_soldier_info(FieldReader& in, SoldierInfo& info);
void write_vote_state(FieldWriter& out, const VoteState& vote);
void read_vote_state(FieldReader& in, VoteState& vote);
void write_profile(FieldWriter& out, const Profile& profile);
void read_profile(FieldReader& in, Profile& profile);
void write_inventory(FieldWriter& out, const Inventory& inventory);
void read_inventory(FieldReader& in, Inventory& inventory);
void read_server_info(FieldReader& in, ServerInfo& info);

// A record carried by its own writer and reader, for either cursor.
template <class Io, class Record>
void named_record(Io& io, Ref<Io, Record> record, void (*read)(FieldReader&, Record&),
                  void (*write)(FieldWriter&, const Record&)) {
    if constexpr (Io::reads) {
        read(io, record);
    } else {
        write(io, record);
    }
}

// An angle, for either cursor.
template <class Io>
void angle(Io& io, Ref<Io, float> degrees) {
    if constexpr (Io::reads) {
        io.read_angle(degrees);
    } else {
        io.write_angle(degrees);
    }
}

// The kinds of list, for either cursor.

// A list of records read, and perhaps written, by the cursors' own members.
template <class Io, class Element>
void named_list(Io& io, Ref<Io, std::vector<Element>> list, void (FieldReader::*read)(std::vector<Element>&),
                void (FieldWriter::*put)(const std::vector<Element>&)) {
    if constexpr (Io::reads) {
        (io.*read)(list);
    } else {
        (io.*put)(list);
    }
}

template <class Io, class Element>
void named_list(Io& io, Ref<Io, std::vector<Element>> list, void (FieldReader::*read)(std::vector<Element>&),
                size_t max) {
    if constexpr (Io::reads) {
        (io.*read)(list);
    } else {
        io.list(list, max, [&](const Element& record) { fields(io, record); });
    }
}

template <class Io, class Records>
void record_list(Io& io, Records& records, size_t max) {
    io.list(records, max, [&](auto& record) { fields(io, record); });
}

template <class Io>
void u16_list(Io& io, Ref<Io, std::vector<uint16_t>> numbers, size_t max) {
    if constexpr (Io::reads) {
        io.read_u16_list(numbers, max);
    } else {
        io.put_u16_list(numbers, max);
    }
}

// A list of names that the reader cuts to `max` in place of refusing a longer one.
template <class Io>
void text_list(Io& io, Ref<Io, std::vector<std::string>> texts, size_t max, size_t max_bytes) {
    io.clipped_list(texts, max, [&](auto& text) { io.text(text, max_bytes); });
}

// Its length is fixed, so no count is sent.
template <class Io, class Array>
void u16_array(Io& io, Array& numbers) {
    for (auto& number : numbers) {
        io.u16(number);
    }
}

// Six weapon ids, one a slot.
template <class Io>
void loadout(Io& io, Ref<Io, Loadout> weapons) {
    if constexpr (Io::reads) {
        u16_array(io, weapons);
    } else {
        io.put_loadout(weapons);
    }
}

}  // namespace brn::proto
