/*
 * Checks the functions that turn account, map and match data into the words the screens show, with
 * no window or device needed. Each test fills a plain struct, calls one function and compares the
 * text or state that comes back. Much of the checking is at the edges: zero counts, names not yet
 * answered, and notes that compete for one place.
 */
#include <gtest/gtest.h>

#include "Common/Protocol/MatchFlow.h"
#include "Common/Rules/Account/IdCard.h"
#include "Common/Rules/Account/SoldierStats.h"
#include "Data/Lobby/MapNames.h"
#include "Game/Screens/IdCard/IdCard.h"
#include "Game/Screens/Match/Match.h"

namespace brn {
namespace {

TEST(IdCard, RecordValues) {
    // The win rate is wins over wins plus losses, 7 / 10 = 70.0 %, so the 2 forfeits stay out of
    // it. With no deaths the kill ratio is the kill count itself, 12.000, instead of a division by
    // zero.
    proto::SoldierStats stats{.kills = 12, .deaths = 0, .wins = 7, .losses = 3, .forfeits = 2, .attended = 1};
    const auto rows = id_card_record(stats);
    EXPECT_EQ(rows[0].value, "70.0 %");
    EXPECT_EQ(rows[1].value, "7 / 3");
    EXPECT_EQ(rows[2].value, "12.000");
    EXPECT_EQ(rows[4].value, "-");
    EXPECT_EQ(rows[6].value, "-");
    EXPECT_NE(rows[8].colour, rows[9].colour);  // forfeits show, team kills do not
    EXPECT_EQ(rows[11].value, "1 day");
    stats.attended = 2;
    // With no match won or lost there is no rate to work out, so the row shows a dash rather than
    // 0 %.
    stats.wins = stats.losses = 0;
    EXPECT_EQ(id_card_record(stats)[11].value, "2 days");
    EXPECT_EQ(id_card_record(stats)[0].value, "-");
}

// A card counts as the answer only if its name matches the one asked, ignoring case. A missing
// card or one for another name means still asking, even when that other card says nobody was
// found.
TEST(IdCard, ShowsOnlyTheAnswerForTheNameAsked) {
    proto::IdCard kim;
    kim.found = true;
    kim.code_name = "Kim";
    proto::IdCard nobody;
    nobody.code_name = "Lee";
    struct Case {
        const proto::IdCard* card;
        const char* asked;
        IdCardShown shown;
    };
    for (const Case& c : {Case{nullptr, "Kim", IdCardShown::asking}, Case{&kim, "Kim", IdCardShown::card},
                          Case{&kim, "kim", IdCardShown::card}, Case{&kim, "Lee", IdCardShown::asking},
                          Case{&nobody, "Lee", IdCardShown::nobody}, Case{&nobody, "Kim", IdCardShown::asking}}) {
        EXPECT_EQ(id_card_shown(c.card, c.asked), c.shown) << c.asked << " with " << (c.card ? c.card->code_name : "-");
    }
}

TEST(Loading, TipsTurnEveryFiveSeconds) {
    // The tip follows from the elapsed seconds alone: it holds through 4.9, turns at 5.0, and is
    // back at the first one at 25.
    EXPECT_EQ(loading_tip(4.9), loading_tip(0));
    EXPECT_NE(loading_tip(5.0), loading_tip(4.9));
    EXPECT_EQ(loading_tip(25), loading_tip(0));
}

TEST(Loading, TheMapsMissionRunsOnInOneLine) {
    qv::MapName names{.mission = "A case lies in the square.\nBoth sides want it.",
                      .attack = "Take the case\nto the west gate."};
    EXPECT_EQ(description_line(names),
              "A case lies in the square. Both sides want it: Take the case to the west gate.");
    names.mission = "Hold the yard";
    names.attack = "Occupy it.";
    EXPECT_EQ(description_line(names), "Hold the yard: Occupy it.");
}

TEST(Result, BonusLineAndNote) {
    proto::ResultRow row;
    // A rate of 100 percent is the ordinary one and adds no words; 150 is shown as x1.5.
    row.sp_pct = 100;
    row.xp_pct = 100;
    row.pending = false;
    EXPECT_EQ(result_bonus_line(row), "");
    row.sp_pct = 150;
    row.bags = 1;
    row.dropped = 10;
    EXPECT_EQ(result_bonus_line(row), "Event SP x1.5   1 Duffle Bag   ");
    row.bags = 2;
    EXPECT_NE(result_bonus_line(row).find("2 Duffle Bags   "), std::string::npos);

    // The note comes back as a pointer, null when there is nothing to say, so the string passed in
    // is kept alive across all the comparisons.
    std::string storage;
    row.levels_left = 25;
    EXPECT_EQ(result_note(row, storage), nullptr);
    row.levels_left = 0;
    EXPECT_STREQ(result_note(row, storage), "0 of today's 25 levels left");
    // The conditions pile up from here without being reset, which shows their order: pending pay
    // hides the experience limit, and that limit hides the levels left.
    row.xp_capped = true;
    EXPECT_STREQ(result_note(row, storage), "Daily experience limit reached: SP still counts; resets at 00:00 UTC");
    row.pending = true;
    EXPECT_STREQ(result_note(row, storage), "Ploverkin is counting this match's pay...");
}

}  // namespace
}  // namespace brn
