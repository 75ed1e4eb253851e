// What the codec does with values that do not fit, and the query datagrams.
#include "Common/Protocol/Fields.h"

#include "Common/Protocol/LobbyMessages.h"
#include "Common/Protocol/MatchActions.h"
#include "Common/Protocol/MatchEvents.h"
#include "Common/Protocol/ModeMessages.h"
#include "Common/Protocol/Query.h"
#include "Common/Protocol/RecordingMessages.h"
#include "Common/Protocol/SocialMessages.h"
#include "Common/Protocol/StaffMessages.h"
#include "Engine/Net/Channel.h"
#include "Tests/Common/Protocol/WireText.h"

namespace brn::proto {
namespace {

using eng::net::max_message_bytes;
using test::wire;

// Turns a decoder's bool and out parameter into an optional, so that a refusal is nullopt. Calling
// value() on a refused message throws and fails the test, which saves a separate check in each
// place.
template <class Record>
std::optional<Record> decoded(bool (*decode)(ByteSpan, Record&), const Bytes& message) {
    Record record;
    if (!decode(message, record)) return std::nullopt;
    return record;
}

TEST(Fields, AnglesWrapAndRoundHalvesAwayFromZero) {
    // An angle is stored as 16 bits, low byte first, in steps of 360 / 65536 degrees, and this is
    // half a step. Dividing by a power of two is exact in a float, so its multiples below are true
    // ties. 5 half steps are 2.5 steps and must become 3, where rounding to even would give 2. 90
    // degrees is 16384, or 0x4000, and 180 is 0x8000, which reads back as -180.
    constexpr float half_step = 180.0f / 65536;
    const struct {
        float degrees;
        const char* bytes;
        float read_back;
    } cases[] = {
        {0, "0000", 0},
        {90, "0040", 90},
        {-90, "00C0", -90},
        {180, "0080", -180},
        {-180, "0080", -180},
        {179.99f, "FE7F", 179.989f},
        {359, "4AFF", -0.99976f},
        {45.5f, "5B20", 45.49988f},
        {-630, "0040", 90},
        {half_step, "0100", 2 * half_step},
        {-half_step, "FFFF", -2 * half_step},
        {3 * half_step, "0200", 4 * half_step},
        {5 * half_step, "0300", 6 * half_step},
        {-5 * half_step, "FDFF", -6 * half_step},
    };
    for (const auto& angle : cases) {
        Bytes bytes;
        FieldWriter(bytes).write_angle(angle.degrees);
        EXPECT_EQ(bytes, wire(angle.bytes)) << angle.degrees;
        float read = 0;
        FieldReader(bytes).read_angle(read);
        // The tolerance is far below one step, about 0.0055 degrees, so an error of a single step
        // fails.
        EXPECT_NEAR(read, angle.read_back, 1e-4f) << angle.degrees;
    }
}

TEST(Fields, WritersKeepTheStartOfWhatIsTooLong) {
    EXPECT_EQ(decoded(decode_chat, encode_chat({.text = std::string(120, 'a') + "tail"})).value().text,
              std::string(120, 'a'));
    EXPECT_EQ(decoded(decode_voice, encode_voice({.data = Bytes(900)})).value().data.size(), 700u);

    Shoot shoot;
    // Targets count up from 1, so the last claim read back tells both how many were kept and that
    // they are the first ones: 16 of 20.
    for (uint32_t target = 1; target <= 20; ++target) {
        shoot.claims.push_back({.soldier = target});
    }
    EXPECT_EQ(decoded(decode_shoot, encode_shoot(shoot)).value().claims.back().soldier, 16u);
}

TEST(Fields, StrayValuesAreRepairedWhereAnyWillDo) {
    // A flag byte of 7 is neither 0 nor 1 and is read as true.
    EXPECT_TRUE(decoded(decode_ready, wire("0F 07")).value().ready);
    EXPECT_EQ(decoded(decode_change_team, wire("0E 09")).value().side, Side::spectator);
    EXPECT_FALSE(decoded(decode_voice, wire("AD 00 02 0000 02 00")).value().echo);
    // The slot past the end becomes the last one, 5. The same number in a weapon slot message is
    // refused in the next test.
    EXPECT_EQ(decoded(decode_soldier_state, encode_soldier_state({.slot = 6})).value().slot, 5);
    // Both values are out of range and both fall back, so the result equals settings that were
    // never touched.
    EXPECT_EQ(decoded(decode_create_room, encode_create_room({.mode = GameMode{12}, .time_of_day = TimeOfDay{2}})),
              RoomSettings{});
}

TEST(Fields, StrayValuesAreRefusedWhereTheyWouldDoHarm) {
    EXPECT_FALSE(decoded(decode_weapon_slot, encode_weapon_slot({.slot = 6})));
    EXPECT_FALSE(decoded(decode_special_points, encode_special_points({.kind = SpecialTask{9}})));
    EXPECT_FALSE(decoded(decode_horror_item_used, encode_horror_item_used({.item = HorrorItemType{7}})));
    EXPECT_FALSE(decoded(decode_reports, wire("60 FFFFFFFFFFFFFFFFFF01")));
    // Refusing is the plain answer for NaN, since comparisons with it are false and a simple range
    // clamp can let it through.
    for (const float bad : {NAN, INFINITY, -INFINITY}) {
        EXPECT_FALSE(decoded(decode_soldier_state, encode_soldier_state({.velocity = {0, bad, 0}})));
        EXPECT_FALSE(decoded(decode_vote_state, encode_vote_state({.seconds_left = bad})));
        EXPECT_FALSE(decoded(decode_mode_state, encode_mode_state({.objects = {{.reach = bad}}})));
    }
}

// The switched-off maps read at most 256 names: a larger count is cut, and the names behind it fail the end check.
TEST(Fields, AMapListTakesAtMostItsMaximum) {
    // Builds a message whose count need not match its names. The first three bytes of a real
    // message are kept, and the count and the names are then written by hand.
    const auto games_config = [](uint64_t count, size_t names) {
        Bytes message = encode_games_config({.modes_off = 0x0801});
        message.resize(3);
        eng::net::put_varint(message, count);
        for (size_t name = 0; name < names; ++name) {
            eng::net::put_string(message, "bay");
        }
        return message;
    };
    // A count of 300 is cut to 256, so 256 names are read in full, while 300 names leave 44 unread
    // and the message is refused. 2^32 + 2 keeps its low 32 bits, which is 2. A count above the
    // names present is refused.
    const struct {
        uint64_t count;
        size_t names;
        std::optional<size_t> read;
    } cases[] = {
        {256, 256, 256},      {300, 256, 256}, {300, 300, std::nullopt}, {(uint64_t{1} << 32) + 2, 2, 2},
        {2, 1, std::nullopt},
    };
    for (const auto& list : cases) {
        const std::optional<GamesConfig> config = decoded(decode_games_config, games_config(list.count, list.names));
        EXPECT_EQ(config ? std::optional(config->maps_off.size()) : std::nullopt, list.read) << list.count;
    }
}

TEST(Fields, ARefusedMessageLeavesTheRecordAlone) {
    JoinRoom join = {.room = 5, .password = "kept"};
    // The message carries room 9 and the password new but is refused as a whole. Neither value may
    // reach join, so a decoder must not fill the caller's record before it knows the message is
    // good.
    EXPECT_FALSE(decode_join_room(wire("0A 0900 'new'16"), join));
    EXPECT_EQ(join.room, 5);
    EXPECT_EQ(join.password, "kept");
}

// Longer than any text field.
const std::string long_text(500, 'x');

// The message fits a channel, and would not with one more row.
void expect_just_fits(const Bytes& message, size_t row_bytes) {
    // row_bytes is the encoded size of one row with its texts already cut to their limits. If the
    // encoder dropped one row too many, the second check would fail.
    EXPECT_LE(message.size(), max_message_bytes);
    EXPECT_GT(message.size() + row_bytes, max_message_bytes);
}

TEST(LongLists, LoseTheirLastRowsUntilTheyFitAChannel) {
    const ChannelEntry channel = {.name = long_text, .limits = long_text, .maps = std::vector(64, long_text)};
    const Bytes channels = encode_channels({.channels = std::vector(64, channel), .revision = 7});
    expect_just_fits(channels, 2213);
    // The revision is not part of the list and must survive the loss of rows.
    EXPECT_EQ(decoded(decode_channels, channels).value().revision, 7u);

    Reports reports;
    for (uint32_t id = 1; id <= 250; ++id) {
        reports.rows.push_back(
            {.id = id, .reporter = long_text, .target = long_text, .target_name = long_text, .note = long_text});
    }
    expect_just_fits(encode_reports(reports), 335);
    // Of ids 1 to 250 the last one left is 195, so rows are lost from the end. 195 rows of 335
    // bytes are 65,325 bytes.
    EXPECT_EQ(decoded(decode_reports, encode_reports(reports)).value().rows.back().id, 195u);

    const StaffRecordingRow recording = {{.map = long_text}, 0, false, long_text};
    const Bytes recordings = encode_staff_recordings({std::vector(200, recording)});
    expect_just_fits(recordings, 474);
    // Decoding succeeds only if the count written matches the rows that were kept.
    EXPECT_TRUE(decoded(decode_staff_recordings, recordings));
}

TEST(LongLists, AChannelGivesUpItsPlayersBeforeItsRooms) {
    const RoomSummary room = {
        .title = long_text, .map = long_text, .host = long_text, .red_clan = long_text, .blue_clan = long_text};
    // The two lists are too much for one message together, so the encoder has to choose what to
    // drop.
    const std::vector players(1024, PlayerEntry{.code_name = long_text, .clan = long_text});

    const Bytes busy = encode_channel_state({std::vector(300, room), players});
    // A row here is a player, 54 bytes. The 300 rooms take 43,500 bytes and stay complete, and
    // players fill what is left.
    expect_just_fits(busy, 54);
    EXPECT_EQ(decoded(decode_channel_state, busy).value().rooms.size(), 300u);

    const Bytes packed = encode_channel_state({std::vector(512, room), players});
    // Now a row is a room, 145 bytes. 512 of them would take 74,240 bytes, so after all the
    // players some rooms have to go too.
    expect_just_fits(packed, 145);
    EXPECT_TRUE(decoded(decode_channel_state, packed).value().players.empty());
}

// Takes its bytes by value, so the caller's stay as they are. Growing adds zero bytes, which is
// also what the padding consists of.
Bytes resized(Bytes bytes, size_t size) {
    bytes.resize(size);
    return bytes;
}

TEST(Query, IsTakenOnlyWhenAsLongAsItsAnswer) {
    // The nonce is written low byte first, and zeros fill the query up to 256 bytes.
    const Bytes query = resized(wire("51515651 0807060504030201"), 256);
    EXPECT_EQ(encode_query(0x0102030405060708), query);
    EXPECT_EQ(decoded(decode_query, resized(query, 1000)), 0x0102030405060708u);
    // An answer is padded to 256 bytes, so refusing anything shorter keeps an answer from being
    // larger than the query that asked for it. Longer queries are accepted.
    EXPECT_FALSE(decoded(decode_query, resized(query, 255)));
    EXPECT_FALSE(decoded(decode_query, encode_query_answer({})));
}

TEST(Query, AnswerIsPaddedAndMayLackItsPadding) {
    const Bytes content =
        wire("51515641 0900000000000000 1B000000 01000000 0200 0300 04 05000000 01 'bay'32 'n'48 'm'64");
    EXPECT_EQ(encode_query_answer({.nonce = 9,
                                   .players = 2,
                                   .slots = 3,
                                   .min_rank = 4,
                                   .pack_bytes = 5,
                                   .locked = true,
                                   .busiest_map = "bay",
                                   .name = "n",
                                   .manifest = "m"}),
              resized(content, 256));
    // The whole answer is accepted from the end of its last field up to 256 bytes, with or without
    // padding, and 257 is too long. The nonce needs just the first 12 bytes, 4 of marker and 8 of
    // nonce, and is read at any length from there on, even at 257.
    for (size_t size = 0; size <= 257; ++size) {
        const Bytes datagram = resized(content, size);
        EXPECT_EQ(decoded(decode_query_answer, datagram).has_value(), size >= content.size() && size <= 256) << size;
        EXPECT_EQ(decoded(decode_query_answer_nonce, datagram).has_value(), size >= 12) << size;
    }

    const Bytes fullest = encode_query_answer({.busiest_map = long_text, .name = long_text, .manifest = long_text});
    const QueryAnswer answer = decoded(decode_query_answer, fullest).value();
    // Texts that fill their fields come back at full width, so no byte is set aside for a
    // terminator.
    EXPECT_EQ(answer.busiest_map.size(), 32u);
    EXPECT_EQ(answer.name.size(), 48u);
    EXPECT_EQ(answer.manifest.size(), 64u);
}

}  // namespace
}  // namespace brn::proto
