// Every message outside a match, against its bytes.
#include "Common/Protocol/AccountMessages.h"
#include "Common/Protocol/JoinMessages.h"
#include "Common/Protocol/LobbyMessages.h"
#include "Common/Protocol/RecordingMessages.h"
#include "Common/Protocol/ShopMessages.h"
#include "Common/Protocol/SocialMessages.h"
#include "Common/Protocol/StaffMessages.h"
#include "Tests/Common/Protocol/SampleRecords.h"
#include "Tests/Common/Protocol/WireText.h"

namespace brn::proto {
namespace {

using test::check_message;

// Serves as the payload wherever a message here carries raw bytes: manifest pieces, pack and
// recording chunks, and voice data. The number after it in the expected text differs from field to
// field, 49152 for a manifest piece and 700 for voice, so the same three bytes go through each
// field's own limit.
const Bytes abc = {'a', 'b', 'c'};

// In the expected text the first byte is the message's id and the fields follow in wire order.
// Bare hex is literal bytes, 'm'64 is a text field limited to 64, and [64 ...] is a list limited
// to 64 rows. Changing an id, a width, a limit or the order of fields means changing the matching
// line here, and both ends of a connection must agree on it.
TEST(LobbyWire, Join) {
    // An empty hello is not a run of zeros: after the id come 27 (1B000000), a zero byte, 1 and 7.
    // A change to what a default hello carries shows up on this line first.
    check_message(encode_hello, decode_hello, {}, "01 1B000000 00 01000000 07000000");
    check_message(encode_ticket, decode_ticket, {.ticket = "t", .password = "pw"}, "A6 't'4096 'pw'32");
    check_message(encode_packs_ready, decode_packs_ready, {"m"}, "A7 'm'64");
    // The bytes of 0x01020304 are all different, so 04030201 proves that numbers travel lowest
    // byte first. A value like 1 would not tell a swapped order from a wrong width so clearly.
    check_message(encode_pack_request, decode_pack_request, {"p", 0x01020304, true}, "A9 'p'64 04030201 01");
    check_message(encode_welcome, decode_welcome, {.connection_id = 9, .name = "n", .motd = "hi"},
                  "40 09000000 'n'64 'hi'512");
    check_message(encode_error, decode_error, {"no"}, "41 'no'200");
    // Neighbouring fields get different values so that two swapped ones would change the bytes.
    // The widths vary: server_id takes eight bytes, pack_bytes and reserved four, players and
    // slots two, the ranks one. min_kd is a raw float, 0.5 being 0x3F000000 and so 0000003F.
    check_message(encode_server_info, decode_server_info,
                  {.server_id = 0x0102030405060708,
                   .name = "n",
                   .motd = "hi",
                   .tier = ServerTier::official,
                   .no_progress = true,
                   .min_rank = 3,
                   .max_rank = 4,
                   .min_kd = 0.5f,
                   .manifest = "m",
                   .pack_bytes = 5,
                   .reserved = 1,
                   .players = 6,
                   .slots = 7},
                  "78 0807060504030201 'n'64 'hi'512 02 01 03 04 0000003F 'm'64 05000000 01000000 0600 0700");
    // A manifest travels in numbered pieces. The piece and the count of pieces are two bytes each,
    // and one piece holds at most 49152 bytes.
    check_message(encode_manifest, decode_manifest, {.piece = 1, .pieces = 2, .bytes = abc}, "79 0100 0200 'abc'49152");
    // The size, offset, bytes, error text and queue place share one layout, so a chunk that
    // carries an error still has its other fields on the wire. Size and offset take four bytes,
    // queue takes two.
    check_message(encode_pack_chunk, decode_pack_chunk,
                  {.pack = "p", .size = 1, .offset = 2, .bytes = abc, .error = "e", .queue = 3},
                  "7A 'p'64 01000000 02000000 'abc'24576 'e'200 0300");
}

TEST(LobbyWire, Channels) {
    // One entry serves both the edit message and the channel list, so the two must keep the same
    // row layout. The capacity of 300 does not fit in a byte: it is 0x012C and travels as 2C01,
    // which pins the field at two bytes.
    const ChannelEntry channel = {.number = 2,
                                  .name = "n",
                                  .kind = ChannelKind::clan_war,
                                  .limits = "Free",
                                  .players = 4,
                                  .capacity = 300,
                                  .open = false,
                                  .min_rank = 5,
                                  .max_rank = 6,
                                  .min_kd = 1,
                                  .modes = 7,
                                  .hidden = true,
                                  .order = 8,
                                  .maps = {"bay"}};
    // The spaces at both ends let this text be joined between other pieces without two hex numbers
    // running together. The map list is nested inside the row with its own limit of 64.
    const std::string channel_wire = " 02 'n'48 03 'Free'32 0400 2C01 00 05 06 0000803F 0700 01 08 [64 'bay'32] ";
    // The mask has a bit set in each of its two bytes, so 0x0801 must come out as 0108 and neither
    // byte can be dropped unnoticed. The same value is used for the edit and for the announcement,
    // which adds one flag at its end.
    const GamesConfig games = {.modes_off = 0x0801, .maps_off = {"bay"}};

    check_message(encode_request_channels, decode_request_channels, "05");
    check_message(encode_enter_channel, decode_enter_channel, {3}, "06 03");
    check_message(encode_leave_channel, decode_leave_channel, "07");
    // The whole channel row travels with the operation, and the trailing 9 takes four bytes,
    // although the row's own number and order take one each.
    check_message(encode_channel_edit, decode_channel_edit, {ChannelOp::move, channel, 9},
                  "AA 02" + channel_wire + "09000000");
    check_message(encode_set_motd, decode_set_motd, {"hi"}, "AB 'hi'512");
    check_message(encode_games_config, decode_games_config, games, "AC 0108 [256 'bay'32]");
    check_message(encode_notice, decode_notice, {NoticeKind::warning, "hm"}, "43 02 'hm'300");
    // The limit of 64 on the outer list counts channels. Each row brings its own list of maps, so
    // the two fields after the rows are found only by reading every row to its end.
    check_message(encode_channels, decode_channels, {"s", {channel}, 9, true},
                  "44 's'64 [64" + channel_wire + "] 09000000 01");
    check_message(encode_channel_entered, decode_channel_entered, {3, "n"}, "45 03 'n'48");
    check_message(encode_games, decode_games, {games, true}, "7C 0108 [256 'bay'32] 01");
}

TEST(LobbyWire, RoomsAndPlayersOfAChannel) {
    // Flags next to each other alternate between true and false, giving 01 00 01 and then 01 00
    // around the time of day, so a swapped pair is caught. TimeOfDay::day is itself zero on the
    // wire.
    const RoomSummary room = {.number = 2,
                              .title = "Go",
                              .mode = GameMode::sniper,
                              .map = "bay",
                              .host = "ann",
                              .players = 4,
                              .max_players = 8,
                              .phase = RoomPhase::playing,
                              .locked = true,
                              .join_in_progress = false,
                              .observer_seats = true,
                              .time_of_day = TimeOfDay::day,
                              .no_sniper = true,
                              .clan_battle = false,
                              .red_clan = "R",
                              .blue_clan = "B"};
    const std::string room_wire = " 0200 'Go'32 03 'bay'32 'ann'16 04 08 02  01 00 01  00  01 00 'R'24 'B'24 ";
    // The id and xp take four bytes, the room number two and each colour one. The room here is two
    // bytes wide, as it is in the room's own row.
    const PlayerEntry player = {
        .id = 1, .code_name = "ann", .xp = 2, .room = 3, .clan = "c", .name_colour = 4, .clan_colour = 5};
    const std::string player_wire = " 01000000 'ann'16 02000000 0300 'c'24 04 05 ";

    // The full state and the single updates below share their row texts. A room or player row
    // changed in one message but not in the other fails here, which keeps a client able to read
    // both with the same layout.
    check_message(encode_channel_state, decode_channel_state, {{room}, {player}},
                  "46 [512" + room_wire + "] [1024" + player_wire + "]");
    check_message(encode_room_info, decode_room_info, room, "47" + room_wire);
    check_message(encode_room_gone, decode_room_gone, {0x0102}, "48 0201");
    check_message(encode_player_info, decode_player_info, player, "49" + player_wire);
    check_message(encode_player_gone, decode_player_gone, {7}, "4A 07000000");
}

TEST(LobbyWire, Room) {
    // Bot ids start at the top bit: bot_id_base + 1 travels as 01000080, which is 0x80000001. The
    // field therefore needs all four bytes unsigned, and a narrower one would turn a bot into a
    // low-numbered player.
    const RoomMember member = {.id = bot_id_base + 1,
                               .code_name = "ann",
                               .xp = 2,
                               .side = Side::spectator,
                               .seat = 5,
                               .ready = MemberState::playing,
                               .host = true,
                               .force = 6,
                               .loadout = sample_loadout,
                               .ping = 7,
                               .clan = "c",
                               .clan_mark = sample_mark,
                               .name_colour = 8,
                               .clan_colour = 9,
                               .parts = {0xC001}};
    // The wire order follows the struct: side, seat, ready, host and force are one byte each
    // before the loadout, while ping takes two after it. The part 0xC001 needs both of its bytes,
    // so it appears as 01C0.
    const std::string member_wire =
        " 01000080 'ann'16 02000000 03 05 04 01 06" + loadout_wire + "0700 'c'24" + mark_wire + "08 09 [32 01C0]";

    // The same sample settings, with the same expected text, are reused in the room state below,
    // so creating a room and describing it cannot drift apart.
    check_message(encode_create_room, decode_create_room, sample_settings, "09" + settings_wire);
    // Only the title and the observer flag are set, so the rest of this line is the settings'
    // defaults: the map 'missile', 0x10 or 16 in the byte after it, and empty text for the
    // password and both clans. Changing a default changes this line.
    check_message(encode_room_update, decode_room_update, {.title = "Go", .observer_seats = false},
                  "0D 'Go'32 ''16 00 'missile'32 10 05 03  00 00 01 01  00 00 01  00 00 ''24 ''24");
    check_message(encode_join_room, decode_join_room, {2, "pw", true}, "0A 0200 'pw'16 01");
    check_message(encode_quick_join, decode_quick_join, "0B");
    check_message(encode_leave_room, decode_leave_room, "0C");
    check_message(encode_change_team, decode_change_team, {Side::blue}, "0E 01");
    check_message(encode_ready, decode_ready, {true}, "0F 01");
    check_message(encode_room_kick, decode_room_kick, {7}, "11 07000000");
    check_message(encode_start_match, decode_start_match, "12");
    // The settings sit between the room number and the phase. The member list is limited to 24,
    // and each row is long because it carries a loadout and a clan mark of its own.
    check_message(encode_room_state, decode_room_state, {3, sample_settings, RoomPhase::loading, {member}},
                  "4C 0300" + settings_wire + "01 [24" + member_wire + "]");
    check_message(encode_left_room, decode_left_room, {"out"}, "4D 'out'120");
}

TEST(LobbyWire, Social) {
    // A recipient's name is sent for global chat too. The field keeps its place whatever the
    // scope, so the text always starts after it.
    check_message(encode_chat, decode_chat, {.scope = ChatScope::global, .to = "ann", .text = "hi"},
                  "08 07 'ann'16 'hi'120");
    check_message(encode_social_settings, decode_social_settings, {.global_chat = true, .room_invites = false},
                  "37 01 00");
    check_message(encode_invite, decode_invite, {"ann"}, "3A 'ann'16");
    check_message(encode_invite_answer, decode_invite_answer, {2, true}, "3B 0200 01");
    // Echo has its own byte after the target, and the sequence number takes two bytes, so it wraps
    // after 65535.
    check_message(encode_voice, decode_voice,
                  {.team_only = true, .echo = false, .sequence = 3, .codec = VoiceCodec::opus, .data = abc},
                  "AD 01 00 0300 02 'abc'700");
    // Only a target of 1 keeps a frame to the speaker's side; any other byte is the whole room.
    for (const uint8_t target : {0, 2, 255}) {
        VoiceFrame frame;
        // In order: the id, the target under test, no echo, the sequence 3 in two bytes, the codec
        // 2, a length of 1 and one byte of sound. It is written by hand because the encoder only
        // has a bool to write from and could not produce 2 or 255.
        const eng::Bytes message = {0xAD, target, 0, 3, 0, 2, 1, 'a'};
        // An unknown target must still decode. Rejecting the message would also leave team_only
        // false in a fresh frame, so the next check means something only after this one.
        ASSERT_TRUE(decode_voice(message, frame));
        // The cast makes a failure print the number; a uint8_t would be streamed as a character.
        EXPECT_FALSE(frame.team_only) << int(target);
    }
    // A line coming back may hold 160 of text where the chat message above holds 120. The sender,
    // recipient, clan and role surround the text, so their places matter as much as their limits.
    check_message(encode_chat_line, decode_chat_line,
                  {.scope = ChatScope::whisper,
                   .from = "ann",
                   .side = Side::blue,
                   .text = "hi",
                   .to = "bo",
                   .clan = "c",
                   .role = ServerRole::game_master},
                  "4B 04 'ann'16 01 'hi'160 'bo'16 'c'24 02");
    // The channel's number and name travel along with the room's, because a room number alone
    // would not tell which channel it belongs to.
    check_message(encode_invitation, decode_invitation,
                  {.room = 2,
                   .from = "ann",
                   .title = "Go",
                   .mode = GameMode::sniper,
                   .map = "bay",
                   .players = 4,
                   .max_players = 5,
                   .channel = 6,
                   .channel_name = "n",
                   .playing = true},
                  "6D 0200 'ann'16 'Go'32 03 'bay'32 04 05 06 'n'48 01");
    // The relayed frame puts a four-byte id in front and has no echo byte, so its layout is not
    // simply the sent frame with a new id. The limit of 700 on the data must match the one on the
    // sent frame, or a full frame would not fit.
    check_message(encode_voice_relay, decode_voice_relay, {9, true, 3, VoiceCodec::adpcm, abc},
                  "7D 09000000 01 0300 01 'abc'700");
}

TEST(LobbyWire, Account) {
    // From forfeits on, the values are written in hex so that they can be read directly off the
    // bytes: 0x10 appears as 10000000. Each counter has its own value, so two swapped counters
    // cannot cancel out.
    const SoldierStats stats = {.kills = 4,
                                .deaths = 5,
                                .wins = 6,
                                .losses = 7,
                                .headshots = 8,
                                .matches = 9,
                                .forfeits = 0x10,
                                .team_kills = 0x11,
                                .missions = 0x12,
                                .attended = 0x13,
                                .rounds = 0x14,
                                .survived = 0x15,
                                .shots = 0x16,
                                .hits = 0x17};

    check_message(encode_loadout, decode_loadout, {0x80, sample_loadout}, "10 80" + loadout_wire);
    check_message(encode_equip_item, decode_equip_item, {ShopKind::item, 0xC001}, "1A 02 01C0");
    check_message(encode_account_rev, decode_account_rev, {7}, "A8 07000000");
    // The stats are split on the wire. Kills to matches come before force, and forfeits to hits
    // come after the colours and an FF that this sample does not set. Shots and hits take eight
    // bytes, the other counters four. The three role fields also differ, 03, 01 and 02, so none
    // can be mistaken for another.
    check_message(
        encode_profile, decode_profile,
        {.account_id = 1,
         .code_name = "ann",
         .xp = 2,
         .sp = 3,
         .stats = stats,
         .force = 10,
         .loadout = sample_loadout,
         .sp_charge = 11,
         .clan = "c",
         .clan_mark = sample_mark,
         .role = ServerRole::admin,
         .name_colour = 12,
         .clan_colour = 13,
         .server_role = ServerRole::moderator,
         .global_role = GlobalRole::game_master,
         .revision = 0x18},
        "42 0100000000000000 'ann'16 02000000 03000000 04000000 05000000 06000000 07000000 08000000 09000000 0A" +
            loadout_wire + "0B 'c'24" + mark_wire +
            "03 0C 0D FF 10000000 11000000 12000000 13000000 14000000 15000000 1600000000000000 1700000000000000 01 02 "
            "18000000");
    // Rentals look alike but differ in width: a weapon row ends in one byte, the force, spray and
    // box rows in two. With only its id set, a weapon rental gets FFFFFFFF, the same bytes as
    // kept_for_good, and 0x64, which is 100. The seven horror items have no count in front, so
    // changing how many there are moves the boxes after them.
    check_message(encode_inventory, decode_inventory,
                  {.weapons = {1},
                   .forces = {2},
                   .items = {{3, 4, 5}},
                   .worn = {6},
                   .weapon_rentals = {{.id = 7}},
                   .force_rentals = {{8, 9, 0}},
                   .sprays = {{10, 11, 0}},
                   .spray = 12,
                   .coins = 13,
                   .gifts = {{.id = 14, .kind = ShopKind::spray, .item = 15, .days = 16, .from = "ann"}},
                   .horror_items = {1, 2, 3, 4, 5, 6, 7},
                   .boxes = {{17, kept_for_good, 18}}},
                  "5A [1024 0100] [64 0200] [2048 0300 04000000 0500] [256 0600] [1024 0700 FFFFFFFF 64] [64 0800 "
                  "09000000 0000] [64 0A00 0B000000 0000] 0C00 0D000000 [30 0E000000 03 0F00 1000 'ann'16] 0100 0200 "
                  "0300 0400 0500 0600 0700 [64 1100 FFFFFFFF 1200]");
}

TEST(LobbyWire, Shop) {
    // One prize is used both inside a capsule and on its own in a capsule result, so both places
    // must keep the same 15 bytes: one for the kind, two each for item, days and weight, and four
    // each for lo and hi.
    const Prize prize = {.kind = PrizeKind::sp, .item = 4, .days = 5, .lo = 6, .hi = 7, .weight = 8};
    const std::string prize_wire = " 03 0400 0500 06000000 07000000 0800 ";
    // Built field by field so that whatever is left alone keeps its default. The B80B0000 after
    // the marquee is such a default: 0x0BB8, or 3000.
    ShopConfig shop;
    shop.entries = {{.kind = ShopKind::item, .item = 3, .listed = true, .offers = {{7, 4000}}, .giftable = false}};
    shop.marquee = "hi";
    shop.capsules = {{.id = 1, .name = "n", .picture = "p", .coins = 2, .listed = true, .prizes = {prize}, .price = 9}};
    shop.gift_discount = 10;
    // A bag with only an id shows its defaults: empty texts, then 01 and 01, a bare 00 that is the
    // count of an empty prize list, and a price of zero.
    shop.bags = {{.id = 2}};
    // Lists nest here: an entry holds at most 4 offers and a capsule at most 16 prizes. The price
    // of 4000 is 0x0FA0, so it travels as A00F0000.
    const std::string shop_wire =
        " [1024 02 0300 01 [4 0700 A00F0000] 00] 'hi'240 B80B0000 [32 0100 'n'40 'p'64 02 01 [16" + prize_wire +
        "] 09000000] 0A [32 0200 ''40 ''64 01 01 00 00000000]";

    check_message(encode_buy, decode_buy, {ShopKind::force, 2, 3, "ok", 4}, "19 01 0200 03 'ok'40 04000000");
    check_message(encode_request, decode_request,
                  {.op = RequestOp::sell, .item = 1, .arg = 2, .value = 3, .approval = "ok"},
                  "3C 07 0100 0200 03000000 'ok'40");
    // The same body goes under two ids, 3E here and 6E for encode_shop below. A field added to the
    // shop has to reach both messages.
    check_message(encode_shop_config, decode_shop_config, shop, "3E" + shop_wire);
    check_message(encode_send_gift, decode_send_gift,
                  {.kind = ShopKind::force, .item = 2, .offer = 3, .to = "ann", .approval = "ok", .price = 4},
                  "A3 01 0200 03 'ann'16 'ok'40 04000000");
    check_message(encode_shop_result, decode_shop_result, {true, "done"}, "5B 01 'done'160");
    check_message(encode_shop, decode_shop, shop, "6E" + shop_wire);
    // The item is left unset and travels as FFFF, so a result that names no item can be told from
    // one about item 0.
    check_message(encode_sell_result, decode_sell_result, {.op = RequestOp::sell, .ok = true, .text = "done"},
                  "6F 07 01 FFFF 'done'160");
    // The item number 1000 is 0x03E8 and travels as E803. The prize row stands inline here,
    // without a count.
    check_message(encode_capsule_result, decode_capsule_result, {1000, true, prize, "won"},
                  "70 E803 01" + prize_wire + "'won'160");
}

TEST(LobbyWire, Staff) {
    check_message(encode_report, decode_report, {7, "ann", ReportReason::leaving, "n"},
                  "23 07000000 'ann'16 03 'n'200");
    check_message(encode_vote_call, decode_vote_call, {7}, "24 07000000");
    check_message(encode_vote, decode_vote, {true}, "25 01");
    check_message(encode_request_reports, decode_request_reports, {true}, "26 01");
    check_message(encode_report_state, decode_report_state, {7, ReportState::dismissed}, "27 07000000 02");
    // The name has room for 32 here, twice the 16 of the code names in a report. The number and
    // the role are sent whatever the operation is, so they hold their places even when one of them
    // is not used.
    check_message(encode_staff_action, decode_staff_action, {"ann", StaffOp::set_role, 60, ServerRole::admin, "why"},
                  "28 'ann'32 05 3C000000 03 'why'120");
    check_message(encode_find_soldier, decode_find_soldier, {"#7"}, "29 '#7'24");
    check_message(encode_staff_edit, decode_staff_edit, {"ann", AccountField::grant_item, 30, "B1"},
                  "2A 'ann'32 08 1E000000 'B1'24");
    check_message(encode_staff_result, decode_staff_result, {true, "done"}, "5F 01 'done'300");
    // The outer braces are the message, the next the list and the inner ones a single report. The
    // time takes eight bytes, and the match number comes last, after the note.
    check_message(encode_reports, decode_reports,
                  {{{.id = 1,
                     .reporter = "System",
                     .target = "#7",
                     .target_name = "ann",
                     .reason = ReportReason::leaving,
                     .state = ReportState::dismissed,
                     .time = 4,
                     .note = "n",
                     .match = 5}}},
                  "60 [200 01000000 'System'64 '#7'32 'ann'16 03 02 0400000000000000 'n'200 05000000]");
    // The eight zero bytes before muted_until are a field this sample leaves alone.
    // banned_for_good travels as eight FF bytes, the largest unsigned value, and the global chat
    // mute stands apart at the very end.
    check_message(encode_soldier_info, decode_soldier_info,
                  {.tag = "#7",
                   .code_name = "ann",
                   .clan = "c",
                   .role = ServerRole::owner,
                   .xp = 1,
                   .sp = 2,
                   .kills = 3,
                   .deaths = 4,
                   .wins = 5,
                   .losses = 6,
                   .matches = 7,
                   .muted_until = 8,
                   .banned_until = SoldierInfo::banned_for_good,
                   .ban_reason = "why",
                   .online = true,
                   .weapons = 9,
                   .forces = 10,
                   .items = 11,
                   .global_chat_muted_until = 12},
                  "61 '#7'32 'ann'16 'c'24 04 01000000 02000000 03000000 04000000 05000000 06000000 07000000 "
                  "0000000000000000 0800000000000000 FFFFFFFFFFFFFFFF 'why'120 01 0900 0A00 0B00 0C00000000000000");
    // The vote counts take one byte each, but seconds_left is a float: 2 is 0x40000000 and so
    // 00000040.
    check_message(encode_vote_state, decode_vote_state,
                  {.active = true,
                   .target = 7,
                   .target_name = "ann",
                   .caller_name = "bo",
                   .yes = 2,
                   .no = 3,
                   .needed = 4,
                   .voters = 6,
                   .seconds_left = 2,
                   .may_vote = false,
                   .outcome = "out"},
                  "64 01 07000000 'ann'16 'bo'16 02 03 04 06 00000040 00 'out'120");
}

TEST(LobbyWire, Recordings) {
    // Two values are too large on purpose. 70000 seconds must become FFFF and 300 players FF: the
    // writer stops at the field's maximum, where plain truncation would give 4464 and 44.
    const RecordingSummary summary = {
        .match = 1, .started = 2, .map = "bay", .mode = GameMode::sniper, .seconds = 70000, .players = 300, .bytes = 4};
    const std::string summary_wire = " 01000000 0200000000000000 'bay'48 03 FFFF FF 04000000 ";

    check_message(encode_request_staff_recordings, decode_request_staff_recordings, "2B");
    check_message(encode_request_recording, decode_request_recording, {7}, "2C 07000000");
    // The staff list adds its own fields after the shared summary, so the summary's layout has to
    // stay the same here and in the list of 100 below. The names may take 400, as one text.
    check_message(encode_staff_recordings, decode_staff_recordings, {{{summary, 5, true, "ann"}}},
                  "62 [200" + summary_wire + "0500 01 'ann'400]");
    check_message(encode_recording_chunk, decode_recording_chunk,
                  {.match = 1, .size = 2, .offset = 3, .bytes = abc, .error = "e"},
                  "63 01000000 02000000 03000000 'abc'24576 'e'200");
    check_message(encode_recordings, decode_recordings, {{{summary, Side::blue, MatchOutcome::unfinished}}},
                  "72 [100" + summary_wire + "01 03]");
}

}  // namespace
}  // namespace brn::proto
