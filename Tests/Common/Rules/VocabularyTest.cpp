// Ranks, modes, the radio, and the rules and marks of clans.
#include "Common/Rules/ClanMarkJson.h"
#include "Common/Rules/Clans.h"
#include "Common/Rules/Horror.h"
#include "Common/Rules/Modes.h"
#include "Common/Rules/Radio.h"
#include "Common/Rules/Ranks.h"
#include "Tests/Common/Rules/Fixtures.h"

namespace brn {
namespace {

TEST(Ranks, EachBeginsWhereTheLastEnds) {
    // Starts at 1 because rank 0 has no rank before it. Each threshold is tried from both sides:
    // 3500 gives rank 1, and 3499 still gives rank 0.
    for (int rank = 1; rank < rank_count; ++rank) {
        EXPECT_EQ(rank_for_xp(rank_min_xp(rank)), rank);
        EXPECT_EQ(rank_for_xp(rank_min_xp(rank) - 1), rank - 1);
    }
    // Ranks outside the table are brought to its nearest end, so -3 reads as the first rank and
    // 200 as the last.
    EXPECT_EQ(rank_min_xp(-3), 0u);
    EXPECT_EQ(rank_min_xp(1), 3500u);
    EXPECT_EQ(rank_min_xp(200), 300'000'001u);
    EXPECT_EQ(rank_for_xp(UINT32_MAX), highest_rank);
}

TEST(Modes, TitlesNameTheirVariants) {
    // Both flags show in the title of a team battle. The other modes here keep their plain title
    // with one of the flags set, and the unlisted value 200 still gets a title.
    EXPECT_EQ(mode_title(GameMode::team_battle, true, true), "Clan Battle (no sniper)");
    EXPECT_EQ(mode_title(GameMode::single_battle, false, true), "Single Battle");
    EXPECT_EQ(mode_title(GameMode::sniper, true, false), "Sniper Mode");
    EXPECT_EQ(mode_title(GameMode{200}, false, false), "Pirate Mode");
}

TEST(Modes, SidesSwapOnlyWhereOneOfThemAttacks) {
    EXPECT_EQ(side_swap_round(GameMode::team_battle, MissionKind::escape, 5), 4);
    // With no rounds the answer is 0, the same as for no swap, and not a negative round.
    EXPECT_EQ(side_swap_round(GameMode::team_battle, MissionKind::destroy, 0), 0);
    EXPECT_EQ(side_swap_round(GameMode::team_battle, MissionKind::dual, 5), 0);
    EXPECT_EQ(side_swap_round(GameMode::captain, MissionKind::destroy, 5), 0);
}

TEST(Radio, LinesEndWithTheirMenu) {
    EXPECT_EQ(radio_menu_size(RadioMenu::command), 7);
    EXPECT_EQ(radio_menu_size(RadioMenu::automatic), 1);
    // An unlisted menu has no lines, so every index into it is past its end.
    EXPECT_EQ(radio_menu_size(RadioMenu{4}), 0);
    // Seven lines make 6 the last valid index.
    EXPECT_STREQ(radio_message(RadioMenu::command, 6), "Follow me.");
    EXPECT_STREQ(radio_phrase(RadioMenu::command, 0), "RadioMessage_MoveOut");
    // Past the end the text is empty and not null. EXPECT_STREQ tells the two apart, and callers
    // may print the result unchecked.
    EXPECT_STREQ(radio_message(RadioMenu::general, 6), "");
    EXPECT_STREQ(radio_phrase(RadioMenu::reply, 255), "");
}

TEST(Horror, OnlyMulanTurnsIntoAWoman) {
    EXPECT_STREQ(undead_kind(infected_kind(11)).model, "zwoman");
    EXPECT_EQ(infected_kind(0), Undead::zombie);
    // Characters outside the table turn into the plain zombie, as character 0 does.
    EXPECT_EQ(infected_kind(99), Undead::zombie);
}

TEST(Clans, OfficersActOnlyOnThoseBelowThem) {
    using enum ClanRank;
    using enum ClanAction;
    // Having the right to an action is not enough; the target's rank counts too. A lieutenant may
    // remove a member but not another lieutenant, and a co-owner may promote a member but not a
    // lieutenant. Even the owner cannot demote a recruit.
    const struct {
        ClanRank actor;
        ClanAction action;
        ClanRank target;
        bool allowed;
    } cases[] = {
        {member, invite, recruit, false},    {lieutenant, answer, recruit, true},
        {lieutenant, remove, member, true},  {lieutenant, remove, lieutenant, false},
        {co_owner, promote, member, true},   {co_owner, promote, lieutenant, false},
        {owner, demote, co_owner, true},     {owner, demote, recruit, false},
        {lieutenant, mark, recruit, false},  {co_owner, mark, recruit, true},
        {co_owner, disband, recruit, false}, {owner, transfer, member, true},
    };
    // This has to be a reference: the failure message finds the case number by subtracting the
    // array's start from the element's address, which a copy would not have.
    for (const auto& each : cases) {
        EXPECT_EQ(clan_can(each.actor, each.action, each.target), each.allowed) << "case " << &each - cases;
    }
}

TEST(Clans, ABadNameIsRefusedWithItsFirstFault) {
    // An empty reason marks a good name. " a." has both a leading space and a forbidden dot, and
    // the spaces are reported. The last name is within the length limit even counted in bytes, so
    // it is refused for its letter and not its length.
    const std::pair<const char*, const char*> cases[] = {
        {"a b", ""},
        {"Night_Owls-2", ""},
        {"a", "A clan name is 2 to 12 characters."},
        {"Thirteen long", "A clan name is 2 to 12 characters."},
        {" a.", "Spaces go between words in a clan name."},
        {"a  b", "Spaces go between words in a clan name."},
        {"caf\xC3\xA9", "Use letters, digits, spaces, _ and - in a clan name."},
    };
    for (const auto& [name, reason] : cases) {
        // Fresh for each name, so a reason left by the name before cannot pass for this one's.
        std::string why;
        EXPECT_EQ(check_clan_name(name, &why), *reason == '\0') << name;
        EXPECT_EQ(why, reason);
    }
}

TEST(ClanMark, HasOneJsonForm) {
    // A shape is eleven numbers in twelve bytes, written as 24 hex digits. Only the sixth takes
    // two bytes, high byte first: 300 is 012c.
    const ClanMark mark{3, 4, 5, {{59, 1, 2, 3, 4, 300, 0xAA, 0xBB, 0xCC, 0xDD, 0x1F}}};
    const char* text = R"({"background":3,"frame":4,"symbol":5,"emblem":"3b01020304012caabbccdd1f"})";
    EXPECT_EQ(clan_mark_to_json(mark).dump(), text);
    EXPECT_EQ(clan_mark_from_json(json(text)), mark);
    // A value that is no object, or an object with parts missing, gives the default mark and does
    // not throw.
    for (const char* other : {"7", "{}", R"({"background":0})"})
        EXPECT_EQ(clan_mark_from_json(json(other)), ClanMark{});
}

TEST(ClanMark, ReadsWholeShapesAndBringsThemWithinLimits) {
    // Nearly every number here is out of range: 3C (60) becomes 0, FF and C9 become 200, 01
    // becomes 2, the next FF becomes 250, and 0190 (400) becomes 40, a full turn of 360 less. Near
    // the end 00 is raised to 16 and FF cut to 1F.
    const std::string wild = "3CFFC901FF019000000000FF";
    ClanMark mark;
    // The two digits left over at the end are too few for a shape and are ignored.
    mark.set_emblem_text(wild + wild + "00");
    EXPECT_EQ(mark.emblem, std::vector<EmblemShape>(2, {0, 200, 200, 2, 250, 40, 0, 0, 0, 16, 0x1F}));

    // The bad digit spoils the second shape, and reading stops there. The whole shape after it is
    // not picked up.
    mark.set_emblem_text(wild + "g" + wild.substr(1) + wild);
    EXPECT_EQ(mark.emblem.size(), 1u);
    // Digits for 25 whole shapes, of which only the permitted number are kept.
    mark.set_emblem_text(std::string(25 * 24, '1'));
    EXPECT_EQ(mark.emblem.size(), max_emblem_shapes);
}

}  // namespace
}  // namespace brn
