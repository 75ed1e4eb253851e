/*
 * Checks the rules behind the server list and its dialogs: load names, pack downloads, which rows
 * a filter shows, what the cells of a row say, how an added server is forgotten and when the
 * sign-in form may be sent. The list tests share a fixture whose fields are the player's filter,
 * favourites, recent servers and rank; they change a field and ask view() again. No window is
 * opened and no server is contacted.
 */
#include <gtest/gtest.h>

#include "Game/Screens/Frame/Words.h"
#include "Game/Screens/Servers/DialogRules.h"
#include "Game/Screens/Servers/ServerRows.h"
#include "Game/Session/ServerEntry.h"
#include "Game/Settings/Settings.h"

namespace brn {
namespace {

TEST(LoadName, ThresholdsAreStrictAndInSinglePrecision) {
    struct Case {
        int players, slots;
        const char* name;
    };
    // 3 of 10 is still Smooth and 6 of 10 still Normal, as a name changes only above its limit.
    // The float nearest 0.3 is about 0.30000001, so comparing it with a double 0.3 would already
    // call 3 of 10 Normal.
    for (const Case& c : {Case{3, 10, "Smooth"}, Case{4, 10, "Normal"}, Case{6, 10, "Normal"}, Case{7, 10, "Busy"},
                          Case{9, 10, "Busy"}, Case{10, 10, "Full"}, Case{0, 0, "Smooth"}}) {
        // A server with no slots gets load 0 instead of a division by zero.
        const float load = c.slots > 0 ? static_cast<float>(c.players) / c.slots : 0.0f;
        EXPECT_STREQ(load_name(load), c.name) << c.players << " of " << c.slots;
    }
}

TEST(PackQuestion, CountsOnlyThePacksThatAreMissing) {
    PackDownload download;
    download.packs = {{.id = "a", .sha256 = {}, .size = 10, .present = true},
                      {.id = "b", .sha256 = {}, .size = 20, .present = false},
                      {.id = "c", .sha256 = {}, .size = 30, .present = true}};
    EXPECT_EQ(packs_to_fetch(download), 1u);
    download.packs[2].present = false;
    EXPECT_EQ(packs_to_fetch(download), 2u);
}

TEST(FormatBytes, SwitchesToMegabytesAtOneMebibyte) {
    // 1048575 bytes are one short of a mebibyte: 1023.999 KB, rounded to 1024 KB.
    EXPECT_EQ(format_bytes(1048575), "1024 KB");
    EXPECT_EQ(format_bytes(1048576), "1.0 MB");
    EXPECT_EQ(pack_question(2048, 1).find("(1 pack)") != std::string::npos, true);
    EXPECT_NE(pack_question(2048, 2).find("(2 packs)"), std::string::npos);
    // Nothing to download counts as finished, which also avoids 0 / 0.
    EXPECT_EQ(download_fraction(0, 0), 1.0f);
    EXPECT_EQ(download_fraction(50, 200), 0.25f);
}

// view() builds a new view from the fields as they stand, so a changed filter or rank takes effect
// at the next call. The ids carry meaning: 7 is a favourite, 8 is a recent server.
struct ServerListFixture : ::testing::Test {
    ServerFilter filter;
    std::vector<uint64_t> favourites = {7};
    std::vector<uint64_t> recent = {8};
    int rank = 3;
    bool global_role = false;

    ServerListView view() const {
        return {.filter = filter,
                .favourites = favourites,
                .recent = recent,
                .rank = rank,
                .global_role = global_role,
                .hosting = false};
    }

    // Players, slots and ping keep their defaults, as for a server that has not answered yet.
    static ServerEntry server(uint64_t id, bool official = false) {
        ServerEntry entry;
        entry.id = id;
        entry.name = "Server " + std::to_string(id);
        entry.address = "10.0.0.1";
        entry.official = official;
        return entry;
    }
};

TEST_F(ServerListFixture, TabsAndFiltersChooseTheRows) {
    ServerEntry this_pc = server(1);
    this_pc.local = true;
    const ServerEntry official = server(2, true);
    ServerEntry added = server(0);
    added.added = true;
    const ServerEntry favourite = server(7);
    const ServerEntry recent_one = server(8);

    // The filter as first made hides neither this PC nor a server added by hand.
    EXPECT_TRUE(is_shown(view(), this_pc));
    EXPECT_TRUE(is_shown(view(), added));
    filter.tab = ServerTab::official;
    EXPECT_FALSE(is_shown(view(), this_pc));
    EXPECT_TRUE(is_shown(view(), official));
    EXPECT_FALSE(is_shown(view(), favourite));
    filter.tab = ServerTab::community;
    EXPECT_FALSE(is_shown(view(), official));
    // A server added by hand is not a community server, though it is not official either.
    EXPECT_FALSE(is_shown(view(), added));
    EXPECT_TRUE(is_shown(view(), favourite));
    filter.tab = ServerTab::favourites;
    EXPECT_TRUE(is_shown(view(), favourite));
    EXPECT_FALSE(is_shown(view(), recent_one));
    filter.tab = ServerTab::all;
    filter.recent_only = true;
    EXPECT_TRUE(is_shown(view(), recent_one));
    // Asking for recent servers drops this PC and added servers too, even on the tab that shows
    // them otherwise.
    EXPECT_FALSE(is_shown(view(), this_pc));
    EXPECT_FALSE(is_shown(view(), added));
}

TEST_F(ServerListFixture, HideFiltersLeaveWhatTheyDoNotName) {
    // 5 players with 0 slots is an unknown size, not a full server; a bare players >= slots would
    // hide it.
    ServerEntry no_slots = server(3);
    no_slots.players = 5;
    ServerEntry full = server(4);
    full.players = full.slots = 10;
    ServerEntry high = server(5);
    // The fixture's rank is 3, so a minimum of 9 is out of reach until global_role lifts the
    // limit.
    high.min_rank = 9;
    ServerEntry packs = server(6);
    packs.pack_bytes = 1;

    filter.hide_full = filter.hide_above_rank = filter.hide_downloads = true;
    EXPECT_TRUE(is_shown(view(), no_slots));
    EXPECT_FALSE(is_shown(view(), full));
    EXPECT_FALSE(is_shown(view(), high));
    EXPECT_FALSE(is_shown(view(), packs));
    EXPECT_TRUE(out_of_reach(view(), high));

    global_role = true;
    EXPECT_TRUE(is_shown(view(), high));
    EXPECT_FALSE(out_of_reach(view(), high));
}

TEST_F(ServerListFixture, PingColoursAndUnansweredCells) {
    // The colour changes at 90 and at 180. Without an answer the number is ignored, so 10 and 500
    // look alike.
    EXPECT_EQ(ping_colour(true, 89), ping_colour(true, 0));
    EXPECT_EQ(ping_colour(true, 90), ping_colour(true, 179));
    EXPECT_NE(ping_colour(true, 90), ping_colour(true, 89));
    EXPECT_NE(ping_colour(true, 180), ping_colour(true, 179));
    EXPECT_EQ(ping_colour(false, 10), ping_colour(false, 500));

    ServerEntry quiet = server(7);
    // The number passed in comes back as the row's key. Id 7 is a favourite, hence the star after
    // the name.
    const ui::ListRow row = server_row(view(), quiet, 4);
    ASSERT_EQ(row.cells.size(), 4u);
    EXPECT_EQ(row.key, 4);
    EXPECT_EQ(row.cells[0].text, "-");
    EXPECT_EQ(row.cells[1].text, "Server 7  *");
    EXPECT_EQ(row.cells[2].text, "-");
    EXPECT_EQ(row.cells[3].text, "-");
    // Knowing the slots is enough to fill the cell, even with 0 players.
    quiet.slots = 12;
    EXPECT_EQ(server_row(view(), quiet, 4).cells[2].text, "0 / 12");
}

TEST(AddedServers, ARowRenamedByItsPingIsForgottenByItsAddress) {
    // Garage and Cellar share address and port, while Garage too differs in the port alone. The
    // listed order differs from the saved one, so an index from one list would hit the wrong
    // server in the other.
    std::vector<SavedServer> saved = {{"Garage", "10.0.0.5:27300"},
                                      {"Garage too", "10.0.0.5:27301"},
                                      {"Attic", "10.0.0.6:27300"},
                                      {"Cellar", "10.0.0.5:27300"}};
    std::vector<ServerEntry> listed = {ServerEntry::from_saved(saved[1]), ServerEntry::from_saved(saved[0]),
                                       ServerEntry::from_saved(saved[2])};
    listed[1].name = "Renamed by its ping";

    // Both saved entries at that address go, although neither has the new name.
    forget_added_server(saved, listed, listed[1]);
    std::vector<std::string> left;
    for (const SavedServer& pair : saved)
        left.push_back(pair.name);
    EXPECT_EQ(left, (std::vector<std::string>{"Garage too", "Attic"}));
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].name, "Garage too");
    EXPECT_EQ(listed[1].name, "Attic");
}

TEST(SignInForm, LengthsAndTheRepeatedPassword) {
    SignInForm form;
    form.name = "ab";
    form.password = "x";
    // Two characters are too short for a name. Signing in to an existing account accepts a
    // password of one character; the minimum of 8 applies when creating one.
    EXPECT_FALSE(sign_in_form_valid(form));
    form.name = "abc";
    EXPECT_TRUE(sign_in_form_valid(form));

    form.signin_create = true;
    form.password = "1234567";
    EXPECT_FALSE(sign_in_form_valid(form));
    EXPECT_STREQ(sign_in_form_advice(form), "A password is at least 8 characters.");
    form.password = "12345678";
    EXPECT_FALSE(sign_in_form_valid(form));
    // No advice does not mean valid: the password is long enough, but its repeat is still empty.
    EXPECT_EQ(sign_in_form_advice(form), nullptr);
    form.password_again = "12345679";
    EXPECT_STREQ(sign_in_form_advice(form), "The two passwords are not the same.");
    form.password_again = form.password;
    EXPECT_TRUE(sign_in_form_valid(form));

    // Lengths are counted in characters, not in the bytes of their UTF-8.
    form.name = "J\xC3\xB6";  // "Jö": three bytes
    EXPECT_FALSE(sign_in_form_valid(form));
    form.name = "\xEB\xB0\x95\xEC\xA4\x80\xED\x98\xB8";  // three Korean syllables
    EXPECT_TRUE(sign_in_form_valid(form));
    // A hex escape takes in every hex digit that follows it; the s after \xA4 is none, so the
    // escape ends there.
    form.password = form.password_again = "p\xC3\xA4sswor";  // "pässwor": seven characters, eight bytes
    EXPECT_FALSE(sign_in_form_valid(form));
    EXPECT_STREQ(sign_in_form_advice(form), "A password is at least 8 characters.");
}

}  // namespace
}  // namespace brn
