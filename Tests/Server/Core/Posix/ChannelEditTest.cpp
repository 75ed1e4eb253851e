// Staff change the channel list from the game while players are in the lobby.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "Common/Protocol/StaffMessages.h"
#include "Tests/Server/Core/Posix/ServerWithService.h"

namespace brns {
namespace {

// Brings two admins and one plain player into the lobby of one server and checks how channel edits
// are refused, saved and sent round. The constructor sets up profiles and staff.cfg ahead of
// start(), and join() returns the channel list whose revision an edit has to name. The steps of
// the test build on each other: the first save raises the revision by one, and the later edits
// name the new one.
constexpr uint64_t second_admin = 1002;
constexpr uint64_t plain_player = 1003;

class ChannelEdits : public ServerWithService {
protected:
    ChannelEdits() {
        service.set_profile(second_admin, test::profile_json(second_admin, "Plover"));
        service.set_profile(plain_player, test::profile_json(plain_player, "Tern"));
        std::ofstream(folder / "staff.cfg") << "[staff]\naccount = 1001\nrole = admin\n"
                                               "[staff]\naccount = 1002\nrole = admin\n";
    }

    brn::proto::ChannelList join(test::TestClient& client, uint64_t account) {
        sign_in(client, ticket(account));
        enter_lobby(client);
        brn::proto::ChannelList list;
        // Takes the list that comes with joining, so that the next one a client waits for was
        // caused by an edit.
        const std::optional<eng::Bytes> message = client.wait_for(Msg::channels);
        EXPECT_TRUE(message && brn::proto::decode_channels(*message, list));
        return list;
    }

    brn::proto::StaffResult result(test::TestClient& client) {
        return client.next(Msg::staff_result, brn::proto::decode_staff_result);
    }

    static brn::proto::ChannelEdit save(uint8_t number, const std::string& name, uint32_t revision) {
        // The op is left at its default, which the server takes as a save.
        brn::proto::ChannelEdit edit;
        edit.channel.number = number;
        edit.channel.name = name;
        edit.channel.capacity = 50;
        edit.revision = revision;
        return edit;
    }
};

TEST_F(ChannelEdits, TwoAdminsEditAtOnceAndOnlyTheFirstChangeIsTaken) {
    start();
    test::TestClient first;
    test::TestClient second;
    test::TestClient player;
    const uint32_t revision = join(first, soldier).revision;
    EXPECT_EQ(join(second, second_admin).revision, revision);
    join(player, plain_player);

    // The revision is the current one, so only the missing role can refuse this edit. It must not
    // raise the revision either, or the next save would be out of date.
    player.send(brn::proto::encode_channel_edit(save(20, "Mine", revision)));
    EXPECT_EQ(result(player).text, "Only the Owner and Server Admins edit channels.");

    first.send(brn::proto::encode_channel_edit(save(20, "Night shift", revision)));
    const brn::proto::StaffResult saved = result(first);
    EXPECT_TRUE(saved.ok);
    EXPECT_EQ(saved.text, "Channel Night shift saved.");
    // Channel 21 does not clash with channel 20, but the edit still names the old revision while
    // the list is one further: any change in between refuses it.
    second.send(brn::proto::encode_channel_edit(save(21, "Day shift", revision)));
    EXPECT_EQ(result(second).text, "The channels were changed by someone else meanwhile: look again and redo it.");

    // Everyone in the lobby gets the new list, and the file holds it.
    brn::proto::ChannelList list;
    const std::optional<eng::Bytes> message = player.wait_for(Msg::channels);
    ASSERT_TRUE(message && brn::proto::decode_channels(*message, list));
    EXPECT_EQ(list.revision, revision + 1);
    EXPECT_TRUE(std::ranges::any_of(list.channels, [](const auto& entry) { return entry.name == "Night shift"; }));
    std::ifstream file(folder / "channels.cfg");
    const std::string text{std::istreambuf_iterator<char>(file), {}};
    EXPECT_NE(text.find("Night shift"), std::string::npos);

    // The rule reads the name as it will be stored, without the byte that would hide the word.
    for (const std::string& name : {std::string("Off.i-cial"), std::string("Offi\x01"
                                                                           "cial")}) {
        // The revision is current, so the name alone is at fault. Dots and dashes do not hide the
        // word either. The second literal is split because \x takes in every hex digit after it,
        // and the c of "cial" is one.
        second.send(brn::proto::encode_channel_edit(save(22, name, revision + 1)));
        EXPECT_EQ(result(second).text, "A channel's name may not claim to be official (SL-3).") << name;
    }

    // A file that cannot be written: the change holds, and the editor is told.
    std::filesystem::remove(folder / "channels.cfg");
    // The file has to be removed first, since a folder cannot be made where a file stands. With
    // something inside it, the folder cannot be replaced by renaming a file over it.
    std::filesystem::create_directories(folder / "channels.cfg" / "in the way");
    brn::proto::ChannelEdit move;
    move.op = brn::proto::ChannelOp::move;
    move.channel.number = 20;
    move.channel.order = 1;
    // Still only one further than at the start: the refused edits did not count.
    move.revision = revision + 1;
    second.send(brn::proto::encode_channel_edit(move));
    const brn::proto::StaffResult unsaved = result(second);
    EXPECT_FALSE(unsaved.ok);
    EXPECT_EQ(unsaved.text, "The change is in force, but it could not be saved.");
    // Refused edits send no list, so the next one the player hears is that of the move, which went
    // out although the save failed.
    const std::optional<eng::Bytes> moved = player.wait_for(Msg::channels);
    ASSERT_TRUE(moved && brn::proto::decode_channels(*moved, list));
    ASSERT_FALSE(list.channels.empty());
    EXPECT_EQ(list.channels[0].name, "Night shift");
}

}  // namespace
}  // namespace brns
