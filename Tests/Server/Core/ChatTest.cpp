// Lobby chat and voice in a room, heard by one real client over loopback; the other members are peers of the table.
#include "Common/Protocol/LobbyMessages.h"
#include "Common/Protocol/SocialMessages.h"
#include "Server/Accounts/Account.h"
#include "Server/Lobby/Chat.h"
#include "Tests/Server/Core/MembersWithClient.h"

namespace brns {
namespace {

using brn::GameMode;
using brn::proto::VoiceCodec;

constexpr uint64_t unix_now = 1700000000;  // the members' calendar

class ChatRoom : public MembersWithClient {
protected:
    void SetUp() override {
        MembersWithClient::SetUp();
        members.clock.now = 50;
        brn::proto::RoomSettings settings;
        settings.mode = GameMode::team_battle;
        settings.players = 16;
        // Ann (the client) sits on red, Bea on blue, Cal on red.
        room = &members.lobby.make_room(add(connection, "Ann"), settings);
        for (const auto& [id, name] : {std::pair{bea, "Bea"}, std::pair{cal, "Cal"}}) {
            std::string reason;
            EXPECT_TRUE(members.lobby.join_room(add(id, name), *room, false, reason)) << reason;
        }
    }

    Account& account_of(uint32_t id) { return *members.peers.find_peer(id)->account; }

    // A voice frame laid out by hand, so that any target byte and any length can be sent:
    //   type | target | flags | u16 sequence | codec | LEB128 count | bytes
    static eng::Bytes voice(uint16_t sequence, uint8_t target = 0, bool echo = false, size_t size = 20,
                            VoiceCodec codec = VoiceCodec::opus) {
        eng::Bytes message = {static_cast<uint8_t>(brn::proto::Msg::voice),
                              target,
                              echo,
                              static_cast<uint8_t>(sequence & 0xff),
                              static_cast<uint8_t>(sequence >> 8),
                              static_cast<uint8_t>(codec)};
        for (size_t count = size;; count >>= 7) {
            message.push_back(static_cast<uint8_t>((count & 0x7f) | (count >= 0x80 ? 0x80 : 0)));
            if (count < 0x80) break;
        }
        message.insert(message.end(), size, 0x5a);
        return message;
    }

    void speak(uint32_t from, const eng::Bytes& message) {
        members.dispatch.dispatch(from, message);
        members.outbox.flush();
    }

    brn::proto::VoiceRelay next_voice() {
        brn::proto::VoiceRelay relay;
        const auto message = client.wait_for(brn::proto::Msg::voice_relay);
        EXPECT_TRUE(message && brn::proto::decode_voice_relay(*message, relay));
        return relay;
    }

    void chat(const std::string& text) {
        members.dispatch.dispatch(connection,
                                  brn::proto::encode_chat({.scope = brn::proto::ChatScope::room, .text = text}));
        members.outbox.flush();
    }

    static constexpr uint32_t bea = 9001;
    static constexpr uint32_t cal = 9002;
    Room* room = nullptr;
};

TEST_F(ChatRoom, VoiceGoesToTheSideOnlyForTargetOneAndStaysWithinItsLimits) {
    // Each frame that must not arrive is followed by one that must: the first to come shows what was dropped.
    speak(bea, voice(1, 1));  // to Bea's own side, blue
    speak(bea, voice(2, 2));
    EXPECT_EQ(next_voice().sequence, 2);
    speak(bea, voice(3, 255, false, Chat::max_voice_bytes + 1));
    speak(bea, voice(4, 255, false, 20, VoiceCodec::none));
    speak(bea, voice(5, 255, false, 0));
    speak(bea, voice(6, 255, false, Chat::max_voice_bytes));
    EXPECT_EQ(next_voice().sequence, 6);

    // Three frames of this second counted so far; the 33rd is one too many until the next second.
    for (uint16_t sequence = 100; sequence < 129; ++sequence)
        speak(bea, voice(sequence));
    speak(bea, voice(200));
    members.clock.now += 1;
    speak(bea, voice(300));
    for (uint16_t sequence = 100; sequence < 129; ++sequence)
        ASSERT_EQ(next_voice().sequence, sequence);
    const brn::proto::VoiceRelay heard = next_voice();
    EXPECT_EQ(heard.sequence, 300);
    EXPECT_EQ(heard.speaker, bea);
    EXPECT_FALSE(heard.echo);
}

TEST_F(ChatRoom, AnEchoReturnsToItsSpeakerAloneAndBlocksAndMutesSilenceVoice) {
    speak(cal, voice(1, 0, true));
    speak(connection, voice(2, 0, true));
    brn::proto::VoiceRelay heard = next_voice();
    EXPECT_EQ(heard.sequence, 2);
    EXPECT_EQ(heard.speaker, connection);
    EXPECT_TRUE(heard.echo);

    account_of(bea).blocked = {account_of(connection).id};
    speak(bea, voice(3));
    account_of(cal).muted_until = unix_now + 90;
    speak(cal, voice(4));
    account_of(bea).blocked.clear();
    account_of(connection).blocked = {account_of(bea).id};
    speak(bea, voice(5));
    account_of(connection).blocked.clear();
    account_of(cal).muted_until = 0;
    account_of(cal).service_muted_until = unix_now + 90;
    speak(cal, voice(6));
    speak(bea, voice(7));
    EXPECT_EQ(next_voice().sequence, 7);
}

TEST_F(ChatRoom, AMutedSoldierIsToldTheMinutesLeftAndARunOutMuteIsForgotten) {
    Account& ann = account_of(connection);
    ann.muted_until = unix_now + 90;
    chat("hello");
    EXPECT_EQ(next_notice(), "You are muted for another 2 minute(s).");
    ann.muted_until = 0;
    ann.service_muted_until = unix_now + 10;
    members.clock.now += 5;  // past the chat rate window
    chat("hello");
    EXPECT_EQ(next_notice(), "You are muted for another 1 minute(s).");

    ann.service_muted_until = 0;
    ann.muted_until = unix_now - 1;
    ann.global_role = 2;  // a Game Master of the account service shows the admin badge
    members.clock.now += 5;
    chat("back again");
    brn::proto::ChatLine line;
    const auto message = client.wait_for(brn::proto::Msg::chat_line);
    ASSERT_TRUE(message && brn::proto::decode_chat_line(*message, line));
    EXPECT_EQ(line.text, "back again");
    EXPECT_EQ(line.role, brn::ServerRole(ann.staff_rank()));
    EXPECT_EQ(ann.staff_rank(), 3);
    EXPECT_EQ(ann.muted_until, 0u);
    EXPECT_FALSE(members.accounts.is_changed(ann.id));  // written with the tick that cleared it
}

// The rule that chat and voice both ask. The service's mute is only read; this server's is forgotten once it has run
// out, and the account is then written again.
TEST_F(ChatRoom, TheServiceMuteHoldsAndOnlyThisServersIsForgottenOnceItHasRunOut) {
    const struct {
        const char* case_name;
        uint64_t service_until;
        uint64_t server_until;
        uint64_t at;
        bool muted;
        bool forgotten;
    } table[] = {
        {"neither", 0, 0, unix_now, false, false},
        {"the service's runs, this server's has run out", unix_now + 10, unix_now - 5, unix_now, true, false},
        {"both have run out", unix_now + 10, unix_now - 5, unix_now + 10, false, true},
        {"this server's runs", 0, unix_now + 60, unix_now + 59, true, false},
        {"this server's ends now", 0, unix_now, unix_now, false, true},
    };
    uint64_t id = 500;
    for (const auto& row : table) {
        SCOPED_TRACE(row.case_name);
        Account account;
        account.id = ++id;
        account.service_muted_until = row.service_until;
        account.muted_until = row.server_until;
        EXPECT_EQ(chat_muted(account, row.at, members.accounts), row.muted);
        EXPECT_EQ(account.service_muted_until, row.service_until);
        EXPECT_EQ(account.muted_until, row.forgotten ? 0 : row.server_until);
        EXPECT_EQ(members.accounts.is_changed(account.id), row.forgotten);
    }
}

}  // namespace
}  // namespace brns
