// A game server of the local account service that starts on files it cannot make sense of: soldiers join and staff
// change things over UDP, and what stood in each file is set aside before it is first written over, or, where the
// server may not write, kept as it was while the editor is told that nothing was saved.
#include <gtest/gtest.h>

#include <map>

#include "Common/Protocol/LobbyMessages.h"
#include "Common/Protocol/ShopMessages.h"
#include "Common/Protocol/StaffMessages.h"
#include "Common/Rules/Shop/ShopConfig.h"
#include "Engine/Core/Files.h"
#include "Tests/Tools/LocalPlas/ServerOnService.h"

namespace {

using brn::proto::Msg;

class GameServerFiles : public test::ServerWithThreeAccounts {
protected:
    GameServerFiles() {
        std::filesystem::create_directories(options.accounts_dir);
        broken = {
            {options.staff_file, "[staff\naccount = 7\n"},
            {options.channels_file, "version = 9\n[channel\nid = 3\n"},
            {options.shop_file, "[shop\nmarquee = kept\n"},
            {options.accounts_dir / "reports.cfg", "[report\nid = 1\n"},
            {options.accounts_dir / (std::to_string(ann.id) + ".cfg"), "[account\nsp = 5\n"},
        };
        for (const auto& [path, text] : broken)
            EXPECT_TRUE(eng::write_text_file(path, text));
    }

    static std::filesystem::path set_aside(const std::filesystem::path& path) {
        return std::filesystem::path(path).concat(".bad");
    }

    std::map<std::filesystem::path, std::string> broken;
};

TEST_F(GameServerFiles, WhatCouldNotBeReadIsSetAsideBeforeItIsWrittenOverAndAnUnsavedEditSaysSo) {
    start();
    test::TestClient staff;
    join(staff, chief);
    brn::proto::ChannelList channels;
    const std::optional<eng::Bytes> listed = staff.wait_for(Msg::channels);
    ASSERT_TRUE(listed && brn::proto::decode_channels(*listed, channels));
    {
        test::TestClient player([&] { staff.pump(); });
        join(player, ann);
        test::TestClient reported([&] { staff.pump(); });
        join(reported, bob);
        player.send(brn::proto::encode_report(
            {.soldier = 0, .code_name = "Bob", .reason = brn::ReportReason::other, .note = "camps"}));
        EXPECT_TRUE(staff_result(player).ok);
        // Something of hers that her file keeps, and a role that the staff list keeps.
        staff.send(
            brn::proto::encode_staff_action({.code_name = "Ann", .action = brn::proto::StaffOp::mute, .seconds = 600}));
        EXPECT_TRUE(staff_result(staff).ok);
        staff.send(brn::proto::encode_staff_action(
            {.code_name = "Ann", .action = brn::proto::StaffOp::set_role, .role = brn::ServerRole::moderator}));
        EXPECT_EQ(staff_result(staff).text, "Ann is now a Moderator on this server.");
        player.disconnect();
    }

    brn::proto::ChannelEdit channel;
    channel.channel.number = 20;
    channel.channel.name = "Night shift";
    channel.channel.capacity = 50;
    channel.revision = channels.revision;
    staff.send(brn::proto::encode_channel_edit(channel));
    EXPECT_EQ(staff_result(staff).text, "Channel Night shift saved.");
    brn::ShopConfig shop = brn::default_shop_config();
    shop.marquee = "Spring sale";
    staff.send(brn::proto::encode_shop_config(shop));
    const brn::proto::StaffResult unsaved = staff_result(staff);
    EXPECT_FALSE(unsaved.ok);
    EXPECT_EQ(unsaved.text, "The change is in force, but it could not be saved.");

    // Her account is written when she has gone, which sets her old file aside too.
    const std::filesystem::path account = options.accounts_dir / (std::to_string(ann.id) + ".cfg");
    ASSERT_TRUE(test::wait_until([&] { return std::filesystem::exists(set_aside(account)); }));
    server.stop();
    for (const auto& [path, text] : broken) {
        if (path == options.shop_file) {
            EXPECT_EQ(eng::read_text_file(path), text);
            EXPECT_FALSE(std::filesystem::exists(set_aside(path)));
        } else {
            EXPECT_EQ(eng::read_text_file(set_aside(path)), text) << path;
            EXPECT_NE(eng::read_text_file(path), text) << path;
        }
    }
    EXPECT_NE(eng::read_text_file(options.staff_file).value_or("").find(std::to_string(ann.id)), std::string::npos);
    EXPECT_NE(eng::read_text_file(account).value_or("").find("muted"), std::string::npos);
}

}  // namespace
