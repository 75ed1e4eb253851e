// Every in-match message, against its bytes.
#include <algorithm>

#include "Common/Protocol/Fields.h"
#include "Common/Protocol/MatchActions.h"
#include "Common/Protocol/MatchEvents.h"
#include "Common/Protocol/MatchFlow.h"
#include "Common/Protocol/ModeMessages.h"
#include "Engine/Net/Channel.h"
#include "Tests/Common/Protocol/SampleRecords.h"
#include "Tests/Common/Protocol/WireText.h"

namespace brn::proto {
namespace {

using test::check_message;

// The nine components are all different, so a swapped axis or two swapped vectors changes the
// bytes. Small whole numbers are exact as floats, which lets the expected text be written by hand.
constexpr eng::Vec3 here = {1, 2, 3};
constexpr eng::Vec3 there = {4, 5, 6};
constexpr eng::Vec3 yonder = {7, 8, 9};
// Each component is a four-byte float, lowest byte first: 1 is 0x3F800000 and so 0000803F.
const std::string here_wire = " 0000803F 00000040 00004040 ";
const std::string there_wire = " 00008040 0000A040 0000C040 ";
const std::string yonder_wire = " 0000E040 00000041 00001041 ";

TEST(MatchWire, Actions) {
    // The blend has only its top bit set, so it travels as 0080 and would be lost if the field
    // shrank to a byte. tick takes four bytes, tick_span and blend two, wall and ahead_ms one.
    const HitClaim claim = {.soldier = 3,
                            .zone = HitZone::leg,
                            .point = here,
                            .wall = 4,
                            .tick = 6,
                            .tick_span = 7,
                            .blend = 0x8000,
                            .ahead_ms = 9};

    // This message and the next are their id and nothing else, so they are compared directly. The
    // ids are decimal here: 19 and 24 are 0x13 and 0x18 in the notation used below.
    EXPECT_EQ(encode_loaded(), Bytes{19});
    EXPECT_EQ(encode_leave_match(), Bytes{24});
    // Angles become a sixteenth-bit turn, 65536 steps to 360 degrees: 90 is 16384, or 0x4000,
    // written 0040, and -45 wraps to 0xE000, written 00E0. The two flags together give 0x0101, one
    // bit in each byte.
    check_message(encode_soldier_state, decode_soldier_state,
                  {.step = 1,
                   .position = here,
                   .velocity = there,
                   .yaw = 90,
                   .pitch = -45,
                   .flags = SnapshotFlags::alive | SnapshotFlags::on_ladder,
                   .slot = 5,
                   .buttons = InputBits::use},
                  "14 01000000" + here_wire + there_wire + "0040 00E0 0101 05 4000");
    // At most 16 claims follow the three vectors. The claims make the message's length vary,
    // unlike the state above, whose size is fixed.
    check_message(encode_shoot, decode_shoot,
                  {.step = 1, .weapon = 2, .origin = here, .direction = there, .end = yonder, .claims = {claim}},
                  "15 01000000 0200" + here_wire + there_wire + yonder_wire + "[16 03000000 05" + here_wire +
                      "04 06000000 0700 0080 09]");
    check_message(encode_throw, decode_throw, {.weapon = 2, .position = here, .velocity = there},
                  "16 0200" + here_wire + there_wire);
    check_message(encode_radio, decode_radio, {.group = 3, .phrase = 1}, "17 03 01");
    check_message(encode_undead_skill, decode_undead_skill, {Skill::snatch, here}, "33 09" + here_wire);
    check_message(encode_undead_class, decode_undead_class, {Undead::heavy}, "34 05");
    check_message(encode_spray, decode_spray, {.point = here, .direction = there}, "3D" + here_wire + there_wire);
    check_message(encode_drop_weapon, decode_drop_weapon, {.slot = 1, .magazine = 2, .reserve = 3}, "A0 01 0200 0300");
    // Both magazines come first and then both reserves, not slot by slot. The arrays have a fixed
    // length, so no count stands in front of them.
    check_message(encode_pick_up_weapon, decode_pick_up_weapon, {.magazine = {1, 2}, .reserve = {3, 4}},
                  "A1 0100 0200 0300 0400");
    check_message(encode_use_horror_item, decode_use_horror_item, {HorrorItemType::silver_bullet}, "A4 02");
    check_message(encode_cannon, decode_cannon, {CannonAction::fire, 3, here}, "A5 02 03" + here_wire);
}

TEST(MatchWire, Flow) {
    // Side::none is 2 on the wire, not zero. The perk bit lies in the second byte, 0x0100 written
    // as 0001, so perks need both bytes.
    const MatchSoldier soldier = {.soldier = 3,
                                  .name = "ann",
                                  .side = Side::none,
                                  .force = 4,
                                  .loadout = sample_loadout,
                                  .xp = 5,
                                  .name_colour = 6,
                                  .parts = {7},
                                  .spray = 8,
                                  .perks = PerkBits::event_bonus};
    // The 0000 between the points and the mode scores is a value this row does not set. A row is
    // 22 bytes in all, four for the soldier and nine numbers of two, which the test of the list
    // limit below relies on.
    const ScoreRow score = {
        .soldier = 1, .kills = 2, .deaths = 3, .assists = 4, .points = 5, .mode_scores = {6, 7, 8}, .head_shots = 9};
    const std::string score_wire = " [24 01000000 0200 0300 0400 0500 0000 0600 0700 0800 0900] ";
    // Sets the fields that the row in the match-over message leaves at their defaults, so that
    // both the defaults and explicit values are pinned.
    const ResultRow paid = {.soldier = 1,
                            .xp = 2,
                            .sp = 3,
                            .ranked_up = true,
                            .bags = 4,
                            .dropped = 5,
                            .sp_pct = 6,
                            .xp_pct = 7,
                            .won = false,
                            .special = 8,
                            .set = 9,
                            .clan_points = 10,
                            .pending = false,
                            .xp_capped = true,
                            .levels_left = 11};

    // The match's settings, seed and the soldier number come before the list, and the part list is
    // nested inside each soldier's row.
    check_message(encode_match_start, decode_match_start,
                  {.settings = sample_settings, .seed = 1, .soldier = 2, .soldiers = {soldier}},
                  "4E" + settings_wire + "01000000 02000000 [24 03000000 'ann'16 02 04" + loadout_wire +
                      "05000000 06 [32 0700] 0800 0001]");
    check_message(encode_match_begins, decode_match_begins, {7}, "4F 07000000");
    check_message(encode_round_start, decode_round_start, {2, 1.0f}, "56 02 0000803F");
    // 300 rounds do not fit in the byte and must stop at FF. Truncation would report 44.
    check_message(encode_round_end, decode_round_end,
                  {.winner = Side::blue, .reason = RoundEndReason::mission_done, .red_rounds = 3, .blue_rounds = 300},
                  "57 01 02 03 FF");
    check_message(encode_scores, decode_scores, {.red_score = 1, .blue_score = 2, .rows = {score}},
                  "58 0100 0200" + score_wire);
    // A result with just the soldier and won set shows the defaults: dropped is FF, both
    // percentages are 100 (6400), pending is true and levels_left is 0x19, or 25. The same score
    // row serves here and in the running scores.
    check_message(encode_match_over, decode_match_over,
                  {.winner = Side::none,
                   .top_soldier = 1,
                   .scores = {score},
                   .results = {{.soldier = 1, .won = true}},
                   .recording = 3,
                   .no_progress = true},
                  "59 02 01000000" + score_wire +
                      "[24 01000000 00000000 00000000 00 00 FF 6400 6400 01 0000 00 0000 01 00 19] 03000000 01");
    check_message(encode_match_rewards, decode_match_rewards, {{paid}, "gg"},
                  "7B [24 01000000 02000000 03000000 01 04 05 0600 0700 00 0800 09 0A00 00 01 0B] 'gg'200");
}

// The lists of the match's soldiers keep the first 24, and a reader takes no more.
TEST(MatchWire, TheSoldierListsHoldTheFirstTwentyFour) {
    // Thirty is past the limit of 24, and the numbering from 1 makes the ids tell which rows
    // survive: a last id of 24 means the tail was cut.
    std::vector<MatchSoldier> soldiers(30);
    std::vector<ScoreRow> rows(30);
    for (uint32_t i = 0; i < 30; ++i) {
        soldiers[i].soldier = i + 1;
        rows[i].soldier = i + 1;
    }
    Bytes bytes;
    FieldWriter writer(bytes);
    // Both lists go into one buffer, one after the other. The reader below must take them in the
    // same order.
    writer.put_match_soldiers(soldiers);
    writer.put_score_rows(rows);

    std::vector<MatchSoldier> read_soldiers;
    std::vector<ScoreRow> read_rows;
    FieldReader reader(bytes);
    reader.read_match_soldiers(read_soldiers);
    reader.read_score_rows(read_rows);
    // Holds only if both lists consumed the whole buffer. A count of 30 written above 24 rows
    // would make the first list run into the second and fail here. It also has to come before
    // back() and front(), as the size checks do, because those need rows.
    ASSERT_TRUE(reader.read_exactly());
    ASSERT_EQ(read_soldiers.size(), 24u);
    ASSERT_EQ(read_rows.size(), 24u);
    EXPECT_EQ(read_soldiers.back().soldier, 24u);
    EXPECT_EQ(read_rows.front().soldier, 1u);

    // The count byte says 25, and 25 rows of 22 zero bytes really follow. The data is complete, so
    // a failure can come only from the count being over the limit.
    Bytes too_many = {25};
    too_many.resize(1 + 25 * 22);
    FieldReader long_list(too_many);
    // read_rows still holds the 24 rows from above, so finding it empty afterwards shows that a
    // refused list clears old contents.
    long_list.read_score_rows(read_rows);
    EXPECT_FALSE(long_list.read_exactly());
    EXPECT_TRUE(read_rows.empty());
}

// A snapshot put together row by row is the snapshot encoded whole, its list cut to 24 rows the same way.
TEST(MatchWire, ASnapshotPutTogetherRowByRowIsTheWholeOne) {
    // The counts cover an empty list, one row, a middling list, exactly the limit, and more than
    // the limit.
    for (const size_t count : {size_t{0}, size_t{1}, size_t{16}, size_t{24}, size_t{30}}) {
        Snapshot snapshot = {.tick = 77, .seconds_left = 12.5f};
        for (uint32_t i = 0; i < count; ++i) {
            // Each row differs in id, yaw and weapon, so a row out of place would show. The health
            // stays near 70000, past what its two bytes hold, so both ways must treat an oversized
            // value alike.
            snapshot.soldiers.push_back({.soldier = i + 1,
                                         .position = here,
                                         .velocity = there,
                                         .yaw = 10.0f * static_cast<float>(i),
                                         .pitch = -5,
                                         .flags = SnapshotFlags::alive,
                                         .health = 70000 - static_cast<int>(i),
                                         .weapon = static_cast<uint16_t>(i)});
        }
        Bytes whole;
        encode_snapshot_into(whole, snapshot);
        Bytes put_together = {1, 2, 3};  // emptied first
        // Gets the full count, 30 in the last pass, so the limit has to be applied here as well:
        // the count is written before any row exists.
        begin_snapshot_into(put_together, snapshot, snapshot.soldiers.size());
        // The caller stops at the limit itself. Putting all 30 rows after a header that counts 24
        // would leave six rows of extra bytes.
        for (size_t i = 0; i < std::min(count, max_soldiers); ++i)
            put_snapshot_row(put_together, snapshot.soldiers[i]);
        EXPECT_EQ(put_together, whole) << count << " rows";
    }
}

TEST(MatchWire, Events) {
    // The signs are the reverse of the soldier state's: -90 wraps to 0xC000, written 00C0, and 45
    // is 0x2000, written 0020.
    const SoldierSnapshot row = {.soldier = 3,
                                 .position = here,
                                 .velocity = there,
                                 .yaw = -90,
                                 .pitch = 45,
                                 .flags = SnapshotFlags::hidden,
                                 .health = 100,
                                 .weapon = 4};

    check_message(encode_snapshot, decode_snapshot, {1, 2.0f, {row}},
                  "50 01000000 00000040 [24 03000000" + here_wire + there_wire + "00C0 0020 8000 6400 0400]");
    // A yaw of 180 is half a turn, 0x8000, where a signed reading would give -180: the same
    // direction. The position is preceded by the placed flag.
    check_message(encode_spawn, decode_spawn,
                  {.soldier = 7,
                   .side = Side::blue,
                   .spawn_index = 2,
                   .health = 100,
                   .force = 3,
                   .weapons = sample_loadout,
                   .placed = true,
                   .position = here,
                   .yaw = 180},
                  "51 07000000 01 02 6400 03" + loadout_wire + "01" + here_wire + "0080");
    // Both ends of the range are tried: 70000 stops at FFFF and a health of -20 at 0000, so a dead
    // victim never reads as one with a huge health.
    check_message(
        encode_damage, decode_damage,
        {.attacker = 1, .victim = 2, .damage = 70000, .health = -20, .zone = HitZone::head, .attacker_position = here},
        "52 01000000 02000000 FFFF 0000 01" + here_wire);
    // The two flags together give 0x2001, with a bit in each byte, so the flags cannot shrink to
    // one byte.
    check_message(
        encode_kill, decode_kill,
        {.killer = 1, .victim = 2, .weapon = 3, .flags = KillFlags::head_shot | KillFlags::fall, .killer_health = 4},
        "53 01000000 02000000 0300 0120 0400");
    check_message(encode_shot, decode_shot, {.soldier = 1, .weapon = 2, .origin = here, .point = there},
                  "54 01000000 0200" + here_wire + there_wire);
    check_message(encode_thrown, decode_thrown,
                  {.soldier = 1, .weapon = 2, .position = here, .velocity = there, .exploded = true},
                  "55 01000000 0200" + here_wire + there_wire + "01");
    check_message(encode_radio_line, decode_radio_line, {.soldier = 1, .menu = 2, .line = 3}, "5E 01000000 02 03");
    check_message(encode_sprayed, decode_sprayed, {.soldier = 1, .spray = 2, .point = here, .direction = there},
                  "71 01000000 0200" + here_wire + there_wire);
    check_message(encode_weapon_slot, decode_weapon_slot,
                  {.soldier = 1, .slot = 5, .weapon = 2, .magazine = 3, .reserve = 4}, "73 01000000 05 0200 0300 0400");
    check_message(encode_special_points, decode_special_points, {1, SpecialTask::seven_all, 2}, "75 01000000 08 0200");
}

TEST(MatchWire, Modes) {
    // value takes four bytes, while reach, progress and seconds_left are floats.
    const ModeObject cannon = {.kind = ModeObjectKind::cannon,
                               .state = ModeObjectState::cannon_manned,
                               .index = 3,
                               .value = 4,
                               .position = there,
                               .reach = 1,
                               .progress = 0.5f,
                               .seconds_left = 3};
    // The health of 3000 is 0x0BB8 in two bytes, and the seconds are a float, unlike the one-byte
    // rank and status.
    const ModeSoldier zombie = {.soldier = 7,
                                .role = ModeRole::zombie,
                                .kind = Undead::hunter,
                                .rank = 2,
                                .status = ModeStatus::revealed,
                                .max_health = 3000,
                                .seconds = 2};

    // here_wire is reused at the end for the first three cooldowns, 1, 2 and 3, followed by 0 and
    // 0.5: five floats with no count. deaths_in_row stops at FF for 300.
    check_message(encode_mode_state, decode_mode_state,
                  {.outbreak = 1,
                   .outbreak_in = 2,
                   .escaped = 1,
                   .escape_goal = 2,
                   .humans_alive = 3,
                   .undead_alive = 4,
                   .red_score = 5,
                   .blue_score = 6,
                   .objects = {cannon},
                   .soldiers = {zombie},
                   .cooldowns = {1, 2, 3, 0, 0.5f},
                   .deaths_in_row = 300,
                   .nemesis_kills = 7,
                   .nemesis_deaths = 8},
                  "68 01 00000040 0100 0200 0300 0400 0500 0600 [96 0B 01 02 03 04000000" + there_wire +
                      "0000803F 0000003F 00004040] [24 07000000 03 06 02 10 B80B 00000040]" + here_wire +
                      "00000000 0000003F FF 07 08");
    // The phase is a number, not a flag: whatever byte the server sends is what the mission line reads.
    Bytes later_phase = encode_mode_state({.outbreak = 1});
    // Byte 0 is the id, so byte 1 is the phase. Patching the encoded message tries 2 without
    // touching anything else.
    later_phase[1] = 2;
    ModeState read;
    ASSERT_TRUE(decode_mode_state(later_phase, read));
    EXPECT_EQ(read.outbreak, 2);
    // Encoding what was read must give the 2 back, which fails if either direction squeezes the
    // phase into true or false.
    EXPECT_EQ(encode_mode_state(read), later_phase);
    check_message(encode_mode_event, decode_mode_event,
                  {.type = ModeEventType::class_taken,
                   .soldier = 2,
                   .value = 3,
                   .side = Side::blue,
                   .index = 4,
                   .position = here},
                  "69 16 02000000 03000000 01 04" + here_wire);
    check_message(encode_horror_item_used, decode_horror_item_used, {1, HorrorItemType::undead_speed_up, 2},
                  "76 01000000 06 0200");
    check_message(encode_cannon_shot, decode_cannon_shot,
                  {.cannon = 1, .soldier = 2, .position = here, .velocity = there},
                  "77 01 02000000" + here_wire + there_wire);
}

TEST(MatchWire, TheFrequentMessagesStaySmallEnoughToTravelUnreliably) {
    // The sizes add up from the widths: 1 for the id, 4 for the step, 24 for two vectors, 6 for
    // yaw, pitch and flags, 1 for the slot and 2 for the buttons make 38. The fields have fixed
    // widths, so an empty state is as large as a full one.
    EXPECT_EQ(encode_soldier_state({}).size(), 38u);
    EXPECT_EQ(encode_shot({}).size(), 31u);
    // Thirty rows are cut to 24, the largest snapshot possible: 10 bytes of id, tick, seconds and
    // count plus 24 rows of 38 make 922. A wider row costs 24 times its growth, and the last check
    // guards the limit for unreliable sending.
    const Bytes crowded = encode_snapshot({.soldiers = std::vector<SoldierSnapshot>(30)});
    EXPECT_EQ(crowded.size(), 922u);
    EXPECT_LE(crowded.size(), eng::net::max_unreliable_bytes);
}

}  // namespace
}  // namespace brn::proto
