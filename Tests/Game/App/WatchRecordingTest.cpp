// Watching recordings: where a replay returns to, and the recordings that cannot be watched, each refused with one
// sentence that leaves the screen and the world alone.
#include <gtest/gtest.h>

#include "Common/Packs/Manifest.h"
#include "Common/Protocol/MatchFlow.h"
#include "Common/Protocol/Recording.h"
#include "Engine/Core/Files.h"
#include "Game/App/MatchControl.h"
#include "Game/App/PackMounter.h"
#include "Game/Session/Session.h"
#include "Game/Ui/Toasts.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Support/WorldRig.h"
#include "Tools/PackWriter/Format/WritePack.h"

namespace brn {
namespace {

const std::string hash_a(64, 'a');

// Stays on its screen whatever it is told, so that a test says where the player is.
class StayingPut final : public Navigation {
public:
    Screen screen() const override { return current; }
    double screen_since() const override { return 0; }
    void go(Screen screen) override { went.push_back(screen); }
    void quit() override {}

    Screen current = Screen::recordings;
    std::vector<Screen> went;
};

class WatchRecording : public testing::Test, protected test::WorldRig {
protected:
    WatchRecording() {
        ui::set_toast_handler([this](ui::Toast kind, const std::string& text) {
            kinds.push_back(kind);
            toasts.push_back(text);
        });
        session.join.cache.content_folder = folder.path();
    }
    ~WatchRecording() override { ui::set_toast_handler({}); }

    RecordingHeader header() const {
        RecordingHeader made;
        made.start_message = proto::encode_match_start({});
        return made;
    }

    eng::Bytes written(const RecordingHeader& made) {
        const std::filesystem::path path = folder / "match.replay";
        RecordingWriter writer;
        EXPECT_TRUE(writer.open(path, made));
        writer.write(10, eng::Bytes(500, 1));
        writer.close();
        return eng::read_file(path).value();
    }

    // The one sentence that the refusal showed.
    std::string refusal(const eng::Bytes& file) {
        toasts.clear();
        kinds.clear();
        EXPECT_FALSE(match.watch_recording(file));
        EXPECT_FALSE(match.world());
        EXPECT_FALSE(match.replay());
        EXPECT_TRUE(navigation.went.empty());
        EXPECT_EQ(toasts.size(), 1U);
        EXPECT_EQ(kinds, std::vector{ui::Toast::error});
        return toasts.empty() ? "" : toasts.back();
    }

    test::TempFolder folder;
    std::vector<std::string> toasts;
    std::vector<ui::Toast> kinds;
    StayingPut navigation;
    // As the App has it: what is mounted goes with the world that was drawn from it.
    PackMounter packs{assets, folder / "packs", {[] { return true; }, [this] { match.drop_world(); }, [] {}}};
    MatchControl match{services(), navigation, packs};
};

TEST_F(WatchRecording, WhatCannotBeReadSaysWhyOnlyWhenTheFileDoes) {
    const std::string text = "hello, this is no recording";
    const eng::Bytes not_one(text.begin(), text.end());
    EXPECT_TRUE(refusal(not_one).starts_with("That recording cannot be read: ")) << refusal(not_one);

    // A start that does not decode, in a file whose block is also damaged: the block plays no part in it.
    RecordingHeader made = header();
    made.start_message = {'N', 1, 2};
    eng::Bytes file = written(made);
    file[file.size() - 12] ^= 0x40;
    Recording read;
    std::string error;
    ASSERT_TRUE(read_recording(file, read, error));
    ASSERT_FALSE(error.empty());
    EXPECT_EQ(refusal(file), "That recording cannot be read");

    // With a start that reads, the damage does not stop the replay, but the player is told of it.
    file = written(header());
    file[file.size() - 12] ^= 0x40;
    toasts.clear();
    kinds.clear();
    ASSERT_TRUE(match.watch_recording(file));
    EXPECT_TRUE(match.replay());
    EXPECT_EQ(toasts, std::vector<std::string>{"A block of the recording is damaged."});
    EXPECT_EQ(kinds, std::vector{ui::Toast::warning});
}

TEST_F(WatchRecording, PacksMustBeNamedRightFoundHereAndGiveTheManifest) {
    const eng::Bytes pack_file = pack::write_pack({"kit", 1, R"({"weapons": []})", {}});
    pack::Pack loaded;
    ASSERT_TRUE(pack::load_pack(pack_file, loaded));
    ASSERT_TRUE(eng::write_file_atomic(folder / (loaded.sha256 + ".brnpack"), pack_file.data(), pack_file.size()));
    const std::string kit = "kit:" + loaded.sha256;

    const struct {
        std::vector<std::string> packs;
        std::string sentence;
    } cases[] = {
        {{"kit:" + std::string(64, 'A')}, "That recording names packs that cannot be packs."},
        {{"kit"}, "That recording names packs that cannot be packs."},
        {{"Bad Id:" + hash_a}, "That recording names packs that cannot be packs."},
        {{},
         "This recording needs packs this PC does not have (none named): join the server it was made on once to get "
         "them."},
        {{kit, "gone:" + hash_a, "lost:" + hash_a},
         "This recording needs packs this PC does not have (gone, lost): join the server it was made on once to get "
         "them."},
        {{kit}, "This recording's packs cannot be used"},  // they give another manifest than the recording's
    };
    for (const auto& [keys, sentence] : cases) {
        RecordingHeader made = header();
        made.manifest = "0123456789abcdef";
        made.packs = keys;
        EXPECT_EQ(refusal(written(made)), sentence) << (keys.empty() ? "" : keys.front());
    }
    EXPECT_TRUE(pack::nothing_mounted());
}

// Putting packs in takes the world out before it can fail: the replay that ran has then ended, and the player is not
// left on a replay screen with nothing to show.
TEST_F(WatchRecording, PacksThatCannotBePutInEndTheReplayThatRan) {
    navigation.current = Screen::recordings;
    ASSERT_TRUE(match.watch_recording(written(header())));
    navigation.current = Screen::replay;
    navigation.went.clear();

    const eng::Bytes pack_file = pack::write_pack({"kit", 1, R"({"weapons": []})", {}});
    pack::Pack loaded;
    ASSERT_TRUE(pack::load_pack(pack_file, loaded));
    ASSERT_TRUE(eng::write_file_atomic(folder / (loaded.sha256 + ".brnpack"), pack_file.data(), pack_file.size()));
    RecordingHeader made = header();
    made.packs = {"kit:" + loaded.sha256};
    made.manifest = pack::sha256_hex(eng::bytes_of(pack::build_manifest({&loaded, 1}).dump()));
    const std::string blocker = "where the packs would be laid out";
    ASSERT_TRUE(eng::write_file_atomic(folder / "packs", blocker.data(), blocker.size()));

    EXPECT_FALSE(match.watch_recording(written(made)));
    ASSERT_EQ(toasts.size(), 1U);
    EXPECT_TRUE(toasts[0].starts_with("This recording's packs cannot be used: ")) << toasts[0];
    EXPECT_FALSE(match.replay());
    EXPECT_FALSE(match.world());
    EXPECT_EQ(navigation.went, std::vector{Screen::servers}) << "where leaving a replay goes with no server joined";
    EXPECT_TRUE(pack::nothing_mounted());
}

TEST_F(WatchRecording, AReplayReturnsToTheScreenItWasStartedFrom) {
    const eng::Bytes file = written(header());
    const struct {
        Screen from;
        Screen back;
    } steps[] = {
        {Screen::recordings, Screen::recordings},
        {Screen::replay, Screen::recordings},  // one started over another goes where the first would have
        {Screen::room, Screen::recordings},    // also when started elsewhere while the first is still held
    };
    for (const auto& [from, back] : steps) {
        navigation.current = from;
        ASSERT_TRUE(match.watch_recording(file));
        ASSERT_TRUE(match.replay());
        EXPECT_EQ(match.replay()->return_screen, back) << static_cast<int>(from);
    }
    match.drop_world();
    navigation.current = Screen::replay;
    ASSERT_TRUE(match.watch_recording(file));
    EXPECT_EQ(match.replay()->return_screen, Screen::lobby) << "from the replay screen with no replay running";
    EXPECT_TRUE(toasts.empty());
}

}  // namespace
}  // namespace brn
