// A disk that does not answer: one account file's write is held, with the server's real members and file writer and
// one real client over loopback. The tick and its housekeeping go on meanwhile; what waits is only what that write
// holds up, and each answer goes out once its own file is written.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <condition_variable>
#include <csignal>
#include <mutex>
#include <thread>

#include "Common/Protocol/ShopMessages.h"
#include "Common/Protocol/StaffMessages.h"
#include "Common/Rules/Shop/ShopFile.h"
#include "Engine/Core/Files.h"
#include "Server/Core/Server.h"
#include "Tests/Server/Core/MembersWithClient.h"
#include "Tests/Server/Core/Posix/StandInService.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/WaitUntil.h"

namespace brns {
namespace {

using brn::proto::Msg;
constexpr uint64_t ann = 7;
constexpr uint64_t held = 8;  // loaded for staff work, his file's write held
constexpr uint64_t idle = 9;  // loaded, unchanged, nobody's
constexpr int ticks = 200;    // each one with a housekeeping

// Every write of a file goes through "<file>.tmp" first; a pipe in its place holds the writer in its open() until a
// reader comes. Released, that write fails (a pipe takes no flush), and the next one finds the pipe gone: it is moved
// aside before the reader opens it, so a write queued behind the held one can never open the pipe as well.
class HeldFile {
public:
    explicit HeldFile(std::filesystem::path file) : pipe_(file += ".tmp") {
        std::signal(SIGPIPE, SIG_IGN);  // the released write may find its reader gone
        std::filesystem::create_directories(pipe_.parent_path());
        EXPECT_EQ(mkfifo(pipe_.c_str(), 0600), 0);
    }
    ~HeldFile() { release(); }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    void release() {
        if (released_) return;
        released_ = true;
        std::filesystem::path aside = pipe_;
        aside += ".released";
        EXPECT_EQ(rename(pipe_.c_str(), aside.c_str()), 0);
        const int reader = open(aside.c_str(), O_RDONLY | O_NONBLOCK);
        unlink(aside.c_str());
        if (reader >= 0) close(reader);
    }

private:
    std::filesystem::path pipe_;
    bool released_ = false;
};

class HeldDisk : public MembersWithClient {
protected:
    void SetUp() override {
        MembersWithClient::SetUp();
        members.options.channels_file = folder / "channels.cfg";
        members.accounts.load(folder / "accounts", folder / "staff.cfg");
        members.lobby.load_channels();
        wire_members(members, [] { return int32_t{-1}; });
        Peer& peer = members.peers.find_or_add(connection, 0);
        peer.state = PeerState::in_lobby;
        peer.account = members.accounts.apply_profile(profile(ann, "Ann"));
        peer.account->server_role = 3;  // a Server Admin, who edits channels and games
        members.accounts.apply_profile(profile(held, "Hal"));
        members.accounts.apply_profile(profile(idle, "Ivy"));
    }

    static eng::json::Value profile(uint64_t id, const char* name) {
        eng::json::Value value;
        value["id"] = id;
        value["code_name"] = name;
        return value;
    }

    // Hal's file goes to the writer, and the writer waits on it.
    void hold_the_writer() {
        members.accounts.mark_changed(held);
        members.keep_told_changes();
        ASSERT_TRUE(members.accounts.writing(held));
    }

    // Ticks, with every write handed over done: a released write fails, and the next save writes the file again.
    void tick_until_written() {
        for (int tick = 0; tick < 3; ++tick) {
            members.writer.finish();
            members.keep_told_changes();
            members.outbox.flush();
        }
    }

    // A staff edit from Ann, and the end of its tick: what it sends to the lobby goes out.
    void send_edit(const eng::Bytes& message) {
        members.dispatch.dispatch(connection, message);
        members.keep_told_changes();
        members.outbox.flush();
    }

    std::filesystem::path held_path() const { return folder / "accounts" / "8.cfg"; }
};

// A staff member's save of a new channel, at the lobby's revision of the channel list.
brn::proto::ChannelEdit night_shift(uint32_t revision) {
    brn::proto::ChannelEdit channel{.op = brn::proto::ChannelOp::save, .revision = revision};
    channel.channel.number = 20;
    channel.channel.name = "Night shift";
    channel.channel.capacity = 50;
    return channel;
}

TEST_F(HeldDisk, TheTickAndItsHousekeepingGoOnWhileAWriteIsHeld) {
    HeldFile pipe{held_path()};
    hold_the_writer();
    // Should a tick wait for the disk, this lets it go and the count below says so.
    bool done = false;
    std::mutex mutex;
    std::condition_variable finished;
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        if (!finished.wait_for(lock, std::chrono::seconds(20), [&] { return done; })) pipe.release();
    });
    int ticked = 0;
    for (; ticked < ticks && members.accounts.writing(held); ++ticked) {
        members.keep_told_changes();
        members.keep_house();
        members.outbox.flush();
    }
    {
        const std::lock_guard lock(mutex);
        done = true;
    }
    finished.notify_one();
    watchdog.join();
    EXPECT_EQ(ticked, ticks) << "the tick waited for the held write";
    EXPECT_NE(members.accounts.find(held), nullptr) << "let go while his file was being written";
    EXPECT_EQ(members.accounts.find(idle), nullptr) << "an account with nothing to write waits for nobody";
    EXPECT_NE(members.accounts.find(ann), nullptr) << "in use";

    pipe.release();
    tick_until_written();
    members.keep_house();
    EXPECT_EQ(members.accounts.find(held), nullptr);
    EXPECT_NE(eng::read_text_file(held_path()).value_or("").find("code_name = Hal"), std::string::npos);
}

// A ban of a soldier who is not here: his file is read on the writer's thread, behind the held write, while the tick
// goes on; the command sent after it waits its turn. The ban is answered only once his file holds it, after the
// look-up that needed no write, as it was when the file was read on the tick.
TEST_F(HeldDisk, AnOfflineSoldiersBanWaitsForHisFileAndIsAnsweredOnceItHoldsIt) {
    const std::filesystem::path olaf = folder / "accounts" / "10.cfg";
    ASSERT_TRUE(eng::write_text_file(olaf, "code_name = Olaf\nmuted_until = 1800000000\n"));
    members.accounts.load(folder / "accounts", folder / "staff.cfg");
    HeldFile pipe{held_path()};
    hold_the_writer();
    members.dispatch.dispatch(connection, brn::proto::encode_staff_action({.code_name = "olaf",
                                                                           .action = brn::proto::StaffOp::ban,
                                                                           .seconds = 0,
                                                                           .role = brn::ServerRole::player,
                                                                           .reason = "cheats"}));
    members.dispatch.dispatch(connection, brn::proto::encode_find_soldier({.text = "Ann"}));
    for (int tick = 0; tick < 20; ++tick) {
        members.keep_told_changes();
        members.keep_house();
        members.outbox.flush();
    }
    EXPECT_TRUE(members.accounts.loading(10));
    EXPECT_EQ(members.accounts.find(10), nullptr) << "read on the tick's thread";
    client.pump_for(0.2);
    EXPECT_EQ(client.unread(), 0u) << "answered before his file was read";

    pipe.release();
    tick_until_written();
    ASSERT_TRUE(client.wait_for(Msg::soldier_info));
    const brn::proto::StaffResult result = client.next(Msg::staff_result, brn::proto::decode_staff_result);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.text, "Banned Olaf from this server for good.");
    const std::string kept = eng::read_text_file(olaf).value_or("");
    EXPECT_NE(kept.find("banned_until = forever"), std::string::npos) << kept;
    EXPECT_NE(kept.find("muted_until = 1800000000"), std::string::npos) << "what his file held before is lost";
}

// A joining soldier with a file here: the service's profile has come, and his file is read on the writer's thread
// behind the held write while the tick goes on. He hears nothing meanwhile; once it is read he is answered as a join
// always is, with what his file holds in force: a ban of this server keeps him out, anything else lets him in.
TEST_F(HeldDisk, AJoinWaitsForTheJoinersFileAndIsAnsweredAsAlways) {
    struct Case {
        const char* file;
        const char* refusal;  // none: he comes in
    };
    const Case cases[] = {
        {"code_name = Olaf\nmuted_until = 1800000000\n", nullptr},
        {"code_name = Olaf\nbanned_until = forever\nban_reason = cheats\n",
         "You are banned from this server for good: cheats"},
    };
    constexpr uint64_t olaf = 10;
    constexpr uint64_t server_id = 4242;
    const eng::KeyPair key = eng::make_key_pair();
    test::StandInService service(server_id, key);
    service.set_profile(olaf, profile(olaf, "Olaf"));
    members.plas.init(service.url(), server_id, key, {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Peer& joining = members.peers.find_or_add(connection, 0);
        joining.state = PeerState::signed_in;
        joining.account = nullptr;
        joining.ticket.aid = olaf;
        members.accounts.unload(olaf);
        ASSERT_EQ(members.accounts.find(olaf), nullptr);
        ASSERT_TRUE(eng::write_text_file(folder / "accounts" / "10.cfg", c.file));
        members.accounts.load(folder / "accounts", folder / "staff.cfg");
        HeldFile pipe{held_path()};
        hold_the_writer();
        members.join_gate.fetch_profile(connection, olaf, true);
        ASSERT_TRUE(test::wait_until([&] {
            members.plas.poll();
            return members.accounts.loading(olaf);
        }));
        client.pump_for(0.2);
        EXPECT_EQ(members.accounts.find(olaf), nullptr) << "read on the tick's thread";
        EXPECT_EQ(client.unread(), 0u) << "answered before his file was read";

        pipe.release();
        tick_until_written();
        if (c.refusal) {
            EXPECT_EQ(client.refusal(), c.refusal);
            continue;
        }
        ASSERT_TRUE(client.wait_for(Msg::manifest));
        ASSERT_EQ(joining.account, members.accounts.find(olaf));
        EXPECT_EQ(joining.account->muted_until, 1800000000u);
        members.join_gate.on_packs_ready(joining, {.manifest = members.packs.manifest_name});
        members.outbox.flush();
        std::vector<Msg> heard;
        while (heard.empty() || heard.back() != Msg::games) {
            const std::optional<eng::Bytes> message = client.wait_for_any();
            if (!message || message->empty()) break;
            heard.push_back(static_cast<Msg>((*message)[0]));
        }
        EXPECT_EQ(heard,
                  (std::vector<Msg>{Msg::welcome, Msg::shop, Msg::profile, Msg::inventory, Msg::channels, Msg::games}));
    }
}

// A staff edit behind the held write: the change is in force and sent to the lobby at once, and its editor hears that
// it is saved only once its own file is written.
TEST_F(HeldDisk, AnEditorIsAnsweredOnceHisOwnFileIsWritten) {
    struct Case {
        const char* what;
        eng::Bytes edit;
        const char* answer;
        const char* file;
        const char* holds;
    };
    const brn::proto::ChannelEdit channel = night_shift(members.lobby.channels.version());
    brn::GamesConfig games;
    games.modes_off = brn::mode_bit(brn::GameMode::sniper);
    const Case cases[] = {
        {"channel", brn::proto::encode_channel_edit(channel), "Channel Night shift saved.", "channels.cfg",
         "name = Night shift"},
        {"games", brn::proto::encode_games_config(games), "What this server plays is saved.", "games.cfg",
         "modes_off = SNP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeldFile pipe{held_path()};
        hold_the_writer();
        send_edit(c.edit);
        // Either edit sends the games message '|' to the lobby (a channel edit after its 'D').
        ASSERT_TRUE(client.wait_for(Msg::games));
        client.pump_for(0.2);
        EXPECT_EQ(client.unread(), 0u) << "answered before the file was written";

        pipe.release();
        tick_until_written();
        const brn::proto::StaffResult result = client.next(Msg::staff_result, brn::proto::decode_staff_result);
        EXPECT_TRUE(result.ok);
        EXPECT_EQ(result.text, c.answer);
        EXPECT_NE(eng::read_text_file(folder / c.file).value_or("").find(c.holds), std::string::npos);
    }
}

// An unusable channels.cfg or games.cfg is set aside by the writer, in its turn behind the held write, and not by the
// tick; the edit is answered once its file is written.
TEST_F(HeldDisk, AnUnusableLobbyFileIsSetAsideOnTheWritersThread) {
    struct Case {
        const char* file;
        eng::Bytes edit;
        const char* answer;
    };
    brn::proto::ChannelEdit channel = night_shift(0);
    brn::GamesConfig games;
    games.modes_off = brn::mode_bit(brn::GameMode::sniper);
    const Case cases[] = {
        {"channels.cfg", {}, "Channel Night shift saved."},
        {"games.cfg", brn::proto::encode_games_config(games), "What this server plays is saved."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // A folder in the file's place cannot be read: what is in it must be kept.
        std::filesystem::remove(folder / c.file);
        std::filesystem::create_directories(folder / c.file / "kept");
        members.lobby.load_channels();
        channel.revision = members.lobby.channels.version();
        HeldFile pipe{held_path()};
        hold_the_writer();
        send_edit(c.edit.empty() ? brn::proto::encode_channel_edit(channel) : c.edit);
        EXPECT_TRUE(std::filesystem::exists(folder / c.file / "kept")) << "set aside on the tick's thread";

        pipe.release();
        tick_until_written();
        const brn::proto::StaffResult result = client.next(Msg::staff_result, brn::proto::decode_staff_result);
        EXPECT_TRUE(result.ok);
        EXPECT_EQ(result.text, c.answer);
        EXPECT_TRUE(std::filesystem::exists(folder / (std::string(c.file) + ".bad") / "kept"));
        EXPECT_TRUE(std::filesystem::is_regular_file(folder / c.file));
    }
}

// Two shop edits in a row behind a held write: each is sent to the lobby at once, each editor's answer waits for its
// own write, and the file ends with the last edit. Held on shop.cfg itself, the first write fails and says so.
TEST_F(HeldDisk, AShopEditIsAnsweredOnceShopCfgHoldsIt) {
    struct Case {
        const char* what;
        std::filesystem::path held;
        bool first_saved;
    };
    const std::filesystem::path shop_file = folder / "shop.cfg";
    members.options.shop_file = shop_file;
    members.shop.load_shop();
    const test::LogCapture log;
    const Case cases[] = {{"behind another file", held_path(), true}, {"shop.cfg itself", shop_file, false}};
    uint32_t price = 4000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeldFile pipe{c.held};
        if (c.held == held_path()) hold_the_writer();
        brn::ShopConfig first = members.shop.shop;
        first.coin_price = ++price;
        brn::ShopConfig second = first;
        second.coin_price = ++price;
        second.marquee = "Double SP all week " + std::to_string(price);
        for (const brn::ShopConfig* edit : {&first, &second}) {
            send_edit(brn::proto::encode_shop_config(*edit));
            brn::ShopConfig sent;
            const auto message = client.wait_for(Msg::shop);
            ASSERT_TRUE(message && brn::proto::decode_shop(*message, sent));
            EXPECT_EQ(sent.coin_price, edit->coin_price);
        }
        client.pump_for(0.2);
        ASSERT_EQ(client.unread(), 0u) << "answered before shop.cfg was written";

        pipe.release();
        tick_until_written();
        const auto answer = [&] { return client.next(Msg::staff_result, brn::proto::decode_staff_result); };
        const brn::proto::StaffResult one = answer();
        EXPECT_EQ(one.ok, c.first_saved);
        EXPECT_EQ(one.text, c.first_saved ? "The shop is saved, and in use now."
                                          : "The change is in force, but it could not be saved.");
        const brn::proto::StaffResult two = answer();
        EXPECT_TRUE(two.ok);
        EXPECT_EQ(two.text, "The shop is saved, and the line along the bottom is changed for everyone.");
        brn::ShopConfig kept;
        ASSERT_TRUE(brn::read_shop_cfg(eng::read_text_file(shop_file).value_or(""), kept, nullptr));
        EXPECT_EQ(kept.coin_price, second.coin_price);
        EXPECT_EQ(kept.marquee, second.marquee);
        EXPECT_EQ(log.contains("Shop: cannot write"), !c.first_saved);
    }
}

}  // namespace
}  // namespace brns
