// The account service's answers: each is read from JSON written out by hand, and must read the same once written again.
#include "Common/Rules/Account/ClanRecords.h"
#include "Common/Rules/Account/Friends.h"
#include "Common/Rules/Account/IdCard.h"
#include "Common/Rules/Account/Mail.h"
#include "Common/Rules/Account/Results.h"
#include "Common/Rules/Account/StaffAccount.h"
#include "Tests/Common/Rules/Fixtures.h"

namespace brn::proto {
namespace {

// Feeds JSON answers to the from_json readers and compares whole records, so a field that is
// misread or left over shows up. The answers mix good values with oversized, negative, missing and
// wrongly typed ones, which must be cut, clamped or replaced by defaults rather than refused. Many
// records then go through to_json and back, which must change nothing. Some readers also take a
// value from the caller, such as the requested name or the operation.
TEST(IdCard, CutsNumbersAndReadsWeaponsByCode) {
    const IdCard card = IdCard::from_json(json(R"({"found": true, "code_name": "Ann", "clan": "Owls",
        "clan_mark": {"frame": 2}, "message": "Hi\u0007", "xp": 5000000000, "name_colour": 1, "clan_colour": 2,
        "online": true, "room": -1, "where": "Lobby", "stats": {"kills": 3, "survived": 4, "hits": 5000000000},
        "force": 300, "loadout": ["A013", "", 5, "B101"], "parts": [20001, 70000]})"),
                                          "asked");
    // The control character goes, xp stops at UINT32_MAX, force at 255, a part at 65535, and room
    // -1 becomes 0; hits are wider and keep 5,000,000,000. Weapon codes become numbers, A013 being
    // 0 and B101 being 3. An empty code, a bare number and the two missing slots all give
    // no_weapon.
    const IdCard expected{true,
                          "Ann",
                          "Owls",
                          {.frame = 2},
                          "Hi",
                          UINT32_MAX,
                          1,
                          2,
                          true,
                          0,
                          "Lobby",
                          {.kills = 3, .survived = 4, .hits = 5'000'000'000},
                          255,
                          {0, no_weapon, no_weapon, 3, no_weapon, no_weapon},
                          {20001, 65535}};
    EXPECT_EQ(card, expected);
    EXPECT_EQ(IdCard::from_json(card.to_json(), ""), expected);
    // When nobody is found, the card carries just the name that was asked for, trimmed, and the
    // answer's other fields are ignored.
    EXPECT_EQ(IdCard::from_json(json(R"({"found": false, "clan": "x"})"), " Bob\n"), IdCard{.code_name = "Bob"});
}

TEST(StaffAccount, IsLabelledAndCountsItsLists) {
    const auto account = StaffAccount::from_json(json(R"({"id": 42, "username": "ann", "global_role": 2, "sp": 9,
        "stats": {"matches": 6}, "banned_until": -5, "weapons": 7, "forces": [1, 2], "items": 3})"));
    // A list counts as its length, so two forces give 2, and items may also come as a plain
    // number. The plain 7 for weapons is not taken. A negative ban time means banned for good.
    EXPECT_EQ(account, (StaffAccount{.label = "#42 ann",
                                     .global_role = GlobalRole::game_master,
                                     .sp = 9,
                                     .stats = {.matches = 6},
                                     .banned_until = banned_for_good,
                                     .forces = 2,
                                     .items = 3}));
}

TEST(Operations, StaffMayTypeNamesInPlaceOfNumbers) {
    EXPECT_EQ(account_edit_value(AccountField::grant_force, "delta force"), "1");
    EXPECT_EQ(account_edit_value(AccountField::revoke_item, "b3892"), "22795");
    EXPECT_EQ(account_edit_value(AccountField::grant_item, "no such"), "no such");
    // Durability goes the other way: the weapon's number becomes its code. The same "0" stays as
    // typed for sp, so the field decides the conversion. Text that matches no name also passes
    // through unchanged.
    EXPECT_EQ(account_edit_value(AccountField::durability, "0"), "A013");
    EXPECT_EQ(account_edit_value(AccountField::sp, "0"), "0");
}

TEST(Operations, HaveTheServicesWords) {
    // Two operations meet in one word: mute_global_chat is sent as "mute", but reading "mute"
    // gives StaffOp::mute. Name and parse are therefore not inverses.
    EXPECT_STREQ(staff_op_name(StaffOp::mute_global_chat), "mute");
    EXPECT_EQ(parse_staff_op("mute"), StaffOp::mute);
    EXPECT_EQ(parse_mail_op("delete_read"), MailOp::erase_read);
    EXPECT_STREQ(account_field_name(AccountField::durability), "durability");
    // A value without a name gives a null pointer, which callers must check before they use it as
    // text.
    EXPECT_EQ(account_field_name(AccountField{14}), nullptr);
}

TEST(ClanRecords, AListingIsCutToItsLengths) {
    const auto clans = read_clan_listings(json(R"({"clans": [{"name": "   The Night Owls", "owner": "Ann",
        "founded": "2026", "notice": "n", "members": 70000, "online": 2, "open": true, "mark": {"symbol": 9},
        "wins": 3, "losses": 4, "draws": 5, "points": 6, "rank": 7}]})"));
    // The name loses its leading spaces and its last word, and no space is left at the cut. The
    // 70000 members stop at 65535.
    EXPECT_EQ(
        clans,
        (std::vector<ClanListing>{{"The Night", "Ann", "2026", "n", 65535, 2, true, {.symbol = 9}, 3, 4, 5, 6, 7}}));
    EXPECT_EQ(read_clan_listings(write_clan_listings(clans)), clans);
    // An object in place of the list gives no clans, not one.
    EXPECT_TRUE(read_clan_listings(json(R"({"clans": {"name": "x"}})")).empty());
}

TEST(ClanRecords, AMemberGetsTheClanAndAnOutsiderTheInvitation) {
    eng::json::Value answer = json(R"({"member": true, "name": "Owls", "master": "Ann", "my_rank": 4, "applied": "Bats",
        "members": [{"name": "Ann", "xp": 1, "online": true, "rank": 4, "joined": 2}],
        "applicants": [{"name": "Bob", "xp": 3, "time": 4}], "log": [{"time": 5, "text": "Founded"}],
        "invite": {"clan": "Cats", "from": "Cy", "members": 6}})");
    std::optional<ClanInvite> invite;
    // The answer holds an invitation too, but a member's state leaves `invite` empty. That is
    // checked before the same variable is passed again below.
    const ClanState state = ClanState::from_json(answer, &invite);
    EXPECT_EQ(state, (ClanState{.member = true,
                                .name = "Owls",
                                .master = "Ann",
                                .members = {{"Ann", 1, true, ClanRank::owner, 2}},
                                .my_rank = ClanRank::owner,
                                .applicants = {{"Bob", 3, 4}},
                                .log = {{5, "Founded"}},
                                .applied = "Bats"}));
    EXPECT_EQ(ClanState::from_json(state.to_json()), state);
    EXPECT_FALSE(invite);

    answer["member"] = false;
    // For an outsider, only the application survives from the clan's fields, although the answer
    // still carries name, members and log.
    EXPECT_EQ(ClanState::from_json(answer, &invite), ClanState{.applied = "Bats"});
    EXPECT_EQ(invite, (ClanInvite{"Cats", "Cy", {}, 6}));
}

TEST(Friends, TakeDefaultsForWrongTypes) {
    const auto list = FriendList::from_json(json(R"({"entries": [{"name": "Ann", "state": 1, "online": 1, "xp": 2,
        "clan": "Owls", "where": "Room 4", "channel": 3, "room": 4, "joinable": "yes", "last_seen": 5, "server": 6,
        "server_name": "Home"}, 7]})"));
    // The number 1 passes for true, but the text "yes" does not. The stray 7 becomes an entry of
    // defaults instead of being skipped, so the list keeps its length.
    EXPECT_EQ(list,
              (FriendList{{{"Ann", FriendState::incoming, true, 2, "Owls", "Room 4", 3, 4, false, 5, 6, "Home"}, {}}}));
    EXPECT_EQ(FriendList::from_json(list.to_json()), list);
}

TEST(Mail, KeepsItsLinesButNotItsLength) {
    const std::string long_line(700, 'x');
    const auto box = MailBox::from_json(json(R"({"now": 9, "unsaved_max": 8, "items": [{"id": 1, "from": "Ann",
        "time": 2, "read": true, "system": true, "expires": 3, "text": "a\n)" +
                                             long_line + R"("}]})"));
    // The text is cut to 600 characters: "a", the line break, and 598 of the 700 letters. The 50
    // is a default, as the answer has no such field.
    EXPECT_EQ(box, (MailBox{{{1, "Ann", 2, "a\n" + long_line.substr(0, 598), true, false, true, 3}}, 9, 50, 8}));
    EXPECT_EQ(MailBox::from_json(box.to_json()), box);
}

TEST(Results, TheCallersWeaponComesBeforeTheAnswers) {
    const eng::json::Value answer = json(R"({"ok": true, "weapon": "B101", "text": "Mended."})");
    const auto result = ServiceResult::from_json(answer, RequestOp::repair);
    EXPECT_EQ(result, (ServiceResult{RequestOp::repair, true, 3, "Mended."}));
    EXPECT_EQ(ServiceResult::from_json(result.to_json(), RequestOp::repair), result);
    // A weapon passed by the caller, here 12, wins over the answer's B101. Without one the
    // answer's code is used, and a bare number there is not a code.
    EXPECT_EQ(ServiceResult::from_json(answer, RequestOp::repair, 12).weapon, 12);
    EXPECT_EQ(ServiceResult::from_json(json(R"({"weapon": 3})"), RequestOp::sell).weapon, no_weapon);
}

TEST(Results, AWonItemIsAWeaponsCodeOrAnId) {
    // These strings are pasted into the JSON as they are, so a code keeps its own quotes. A number
    // is taken as an id and clamped, null gives 0, and a text that is no weapon's code gives
    // no_weapon.
    const std::pair<std::string, uint16_t> items[] = {
        {R"("B101")", 3}, {"20001", 20001}, {R"("-")", no_weapon}, {"70000", 65535}, {"null", 0}};
    for (const auto& [item, id] : items) {
        const auto box = BoxOpened::from_json(json(R"({"ok": true, "kind": 3, "amount": 7, "item": )" + item + "}"), 4);
        EXPECT_EQ(box, (BoxOpened{4, true, RewardKind::part, 7, id}));
        EXPECT_EQ(BoxOpened::from_json(box.to_json(), 4), box);
        // The prize names no kind, so it falls back to PrizeKind::weapon even for an id such as
        // 20001.
        const auto turn =
            CapsuleResult::from_json(json(R"({"ok": true, "prize": {"days": 7, "item": )" + item + "}}"), 9);
        EXPECT_EQ(turn, (CapsuleResult{9, true, {PrizeKind::weapon, id, 7}}));
    }
    EXPECT_EQ(CapsuleResult::from_json(json(R"({"prize": "none"})"), 9), CapsuleResult{9});
}

TEST(Results, APrizeComesOnlyFromAnObjectAndTheMachineOrBagFromTheCaller) {
    // A prize that is not an object reads like an empty one. Inside an object, wrongly typed or
    // negative values fall back field by field. A missing weight is 1, while an explicit 0 stays
    // 0.
    const std::pair<std::string, Prize> prizes[] = {
        {R"("B101")", {}},
        {"[1, 2]", {}},
        {"{}", {}},
        {R"({"kind": 3, "item": "B101", "days": 7, "lo": 10, "hi": 20})", {PrizeKind::sp, 3, 7, 10, 20, 1}},
        {R"({"item": ""})", {.item = no_weapon}},
        {R"({"item": "no such gun"})", {.item = no_weapon}},
        {R"({"item": 70000, "days": 70000, "hi": 5000000000, "weight": 70000})",
         {.item = 65535, .days = 65535, .hi = UINT32_MAX, .weight = 65535}},
        {R"({"kind": "sp", "item": -4, "lo": "10", "weight": "9"})", {}},
        {R"({"item": 20001, "weight": 0})", {.item = 20001, .weight = 0}},
    };
    for (const auto& [prize, read] : prizes) {
        // The bag number 7 is there to be ignored: the result must carry the caller's 9.
        const std::string body = R"({"ok": true, "bag": 7, "text": "Won\u0007 it", "prize": )" + prize + "}";
        EXPECT_EQ(CapsuleResult::from_json(json(body), 9), (CapsuleResult{9, true, read, "Won it"})) << prize;
    }
    const std::string long_text(200, 'x');
    EXPECT_EQ(CapsuleResult::from_json(json(R"({"text": ")" + long_text + R"("})"), 9).text, long_text.substr(0, 160));
    // An answer that is an array, or null, still gives a result with the caller's number and
    // defaults elsewhere.
    EXPECT_EQ(CapsuleResult::from_json(json(R"(["ok"])"), 9), CapsuleResult{9});
    EXPECT_EQ(CapsuleResult::from_json(eng::json::Value(), 9), CapsuleResult{9});
}

}  // namespace
}  // namespace brn::proto
