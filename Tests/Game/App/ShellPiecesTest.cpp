// The plain arithmetic of the client's shell: the frame's clock, the picture on the window, the sizes the options
// offer, saved servers, the list of recent servers, the notice and the replay's clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/App/Joining.h"
#include "Game/App/LaunchOptions.h"
#include "Game/App/PictureLayout.h"
#include "Game/App/StartupLoader.h"
#include "Game/Client/FrameClock.h"
#include "Game/Client/ReplayFeed.h"
#include "Game/Session/ServerEntry.h"
#include "Game/Settings/Settings.h"

namespace brn {
namespace {

using eng::PixelSize;

// Feeds small hand-made inputs to the shell's calculations and compares the answers with figures
// worked out by hand. The clock, the recent list and the replay feed keep state between calls, so
// in their tests each step starts where the one before left off and the order of the lines
// matters. The layout, address and notice cases stand alone in tables, and the text streamed after
// a check says which case failed. For the replay, feed_at builds numbered messages and numbers
// reads back which of them were handed out.
TEST(FrameClock, AStepIsClampedAndTheRateSmoothed) {
    FrameClock clock;
    // The first step is held to the limit of 0.1 s and leaves the rate at its starting 60 instead
    // of pulling it down toward 10.
    clock.advance(100);
    EXPECT_FLOAT_EQ(clock.frame_dt, 0.1f) << "the first frame after start counts as a stall";
    EXPECT_FLOAT_EQ(clock.fps, 60);
    clock.advance(100.02);
    EXPECT_NEAR(clock.frame_dt, 0.02f, 1e-5);
    // A step of 0.02 s is 50 frames a second, and the rate moves a twentieth of the way there: 60
    // - 0.5 = 59.5.
    EXPECT_NEAR(clock.fps, 60 + (50 - 60) * 0.05f, 0.01);
    clock.advance(102.02);
    EXPECT_FLOAT_EQ(clock.frame_dt, 0.1f) << "a stall of two seconds";
    // The time drops from 102.02 to 101. The step becomes 0 rather than negative, but the clock
    // still takes over the earlier time and counts the frame.
    clock.advance(101);
    EXPECT_EQ(clock.frame_dt, 0) << "a clock that goes back";
    EXPECT_EQ(clock.now, 101);
    EXPECT_EQ(clock.frame_count, 4);
}

TEST(PictureLayout, ThePictureKeepsItsShapeBetweenBarsOnlyWhereItMay) {
    Settings whole_bars;
    whole_bars.full_width = 1024;
    whole_bars.full_height = 768;
    whole_bars.scaling = Scaling::bars;
    LaunchOptions forced;
    forced.picture_width = 800;
    forced.picture_height = 600;
    forced.bars = true;
    LaunchOptions tiny;
    tiny.picture_width = 100;
    tiny.picture_height = 100;
    LaunchOptions half_forced;
    half_forced.picture_width = 800;
    const Settings defaults;
    const LaunchOptions none;

    // For 1024x768 on 1920x1080 the height decides: 1080 * 4 / 3 = 1440 wide, which leaves (1920 -
    // 1440) / 2 = 240 at each side. The 800x600 case works alike, 1200 wide with 200 at each side.
    // Bars from the settings count only on the whole screen, those from the launch options in a
    // window too. A window of no size still gets a rectangle of 1x1.
    const struct {
        PixelSize client;
        bool whole_screen;
        const Settings& settings;
        const LaunchOptions& options;
        PixelSize draw;
        float x, y, width, height;
        const char* what;
    } cases[] = {
        {{1280, 720}, false, defaults, none, {1280, 720}, 0, 0, 1280, 720, "a window draws at its own size"},
        {{1920, 1080}, true, whole_bars, none, {1024, 768}, 240, 0, 1440, 1080, "4:3 on a 16:9 screen"},
        {{1920, 1080}, false, whole_bars, none, {1920, 1080}, 0, 0, 1920, 1080, "no bars and no size in a window"},
        {{1600, 900}, false, defaults, forced, {800, 600}, 200, 0, 1200, 900, "--picture with --bars"},
        {{1280, 720}, false, defaults, tiny, {320, 200}, 0, 0, 1280, 720, "clamped, stretched"},
        {{1280, 720}, false, defaults, half_forced, {1280, 720}, 0, 0, 1280, 720, "half a --picture is none"},
        {{0, 0}, false, defaults, none, {320, 200}, 0, 0, 1, 1, "a window of no size"},
    };
    for (const auto& c : cases) {
        const PictureLayout layout = lay_out_picture(c.client, c.whole_screen, c.settings, c.options);
        EXPECT_EQ(layout.draw_size, c.draw) << c.what;
        EXPECT_EQ(layout.x, c.x) << c.what;
        EXPECT_EQ(layout.y, c.y) << c.what;
        EXPECT_EQ(layout.width, c.width) << c.what;
        EXPECT_EQ(layout.height, c.height) << c.what;
    }
}

// Width and height are cut to the work area separately, so 1024x1080 becomes 1024x720. A work area
// of 600x400 is ignored and the wish kept, while 640x480 is still obeyed.
TEST(PictureLayout, AWindowFitsTheWorkAreaUnlessThatIsTooSmallToBelieve) {
    EXPECT_EQ(fit_window({1920, 1080}, {1280, 720}), (PixelSize{1280, 720}));
    EXPECT_EQ(fit_window({1024, 1080}, {1280, 720}), (PixelSize{1024, 720}));
    EXPECT_EQ(fit_window({1920, 1080}, {600, 400}), (PixelSize{1920, 1080}));
    EXPECT_EQ(fit_window({1920, 1080}, {640, 480}), (PixelSize{640, 480}));
}

TEST(PictureLayout, TheOfferedSizesFitTheLimitAndTheShapeOnceEach) {
    // The answers mix these modes with sizes that are not among them, such as 800x600, and come
    // sorted from small to large. 640x480 is left out although it is a mode.
    const PixelSize modes[] = {{1366, 768}, {1280, 720}, {640, 480}, {1360, 768}};
    // A window on a 1366x768 monitor: the work area is smaller than the monitor.
    EXPECT_EQ(sizes_to_offer(modes, {1364, 740}, 0), (std::vector<PixelSize>{{800, 600}, {1280, 720}}));
    const std::vector<PixelSize> whole = sizes_to_offer(modes, {1366, 768}, 0);
    EXPECT_EQ(whole, (std::vector<PixelSize>{{800, 600}, {1024, 768}, {1280, 720}, {1360, 768}, {1366, 768}}));
    // The last argument picks a shape: 0 lets them all through, 4 keeps those near 16:9. The match
    // is loose, as 1360x768 is 1.771 and 1366x768 is 1.779 against 1.778.
    EXPECT_EQ(sizes_to_offer(modes, {1920, 1080}, 4),
              (std::vector<PixelSize>{{1280, 720}, {1360, 768}, {1366, 768}, {1600, 900}, {1920, 1080}}));
    // Without modes there is still a size to offer. 800x600 and 1024x768 would fit the limit too,
    // but they are 4:3 and 2 asks for 5:4.
    EXPECT_EQ(sizes_to_offer({}, {1280, 1024}, 2), (std::vector<PixelSize>{{1280, 1024}}));
}

// A number out of range goes to the nearest end: 0 and -4 become 1, 70000 becomes 65535. What is
// not wholly a number after the first colon, such as 1:2, gives the default 27240.
TEST(ServerEntry, ASavedAddressGivesAPortWithinRange) {
    const struct {
        const char* address;
        const char* host;
        uint16_t port;
    } cases[] = {
        {"lan", "lan", 27240},       {"10.0.0.5:27300", "10.0.0.5", 27300},
        {"host:0", "host", 1},       {"host:70000", "host", 65535},
        {"host:abc", "host", 27240}, {"host:", "host", 27240},
        {"host:-4", "host", 1},      {"a:1:2", "a", 27240},
    };
    for (const auto& [address, host, port] : cases) {
        const ServerEntry entry = ServerEntry::from_saved({"Home", address});
        EXPECT_EQ(entry.address, host) << address;
        EXPECT_EQ(entry.port, port) << address;
        EXPECT_EQ(entry.name, "Home");
        EXPECT_TRUE(entry.added);
    }
}

TEST(RecentServers, TheNewestComesFirstOnceAndTwelveAreKept) {
    std::vector<uint64_t> recent;
    remember_recent(recent, 5);
    remember_recent(recent, 6);
    // 5 is already listed, so it moves to the front instead of appearing twice, which leaves 6 as
    // the oldest.
    remember_recent(recent, 5);
    EXPECT_EQ(recent, (std::vector<uint64_t>{5, 6}));
    for (uint64_t id = 10; id < 21; ++id) {
        remember_recent(recent, id);
    }
    ASSERT_EQ(recent.size(), 12U);
    EXPECT_EQ(recent.front(), 20U);
    EXPECT_EQ(recent.back(), 5U) << "the thirteenth pushed the oldest, 6, out";
}

// The version line goes even with a space before it. Each other line loses its outer spaces and
// its endl and ends in one newline, so a line of just endl becomes an empty one.
TEST(Notice, LosesItsVersionLineAndItsLineEndMarks) {
    const struct {
        const char* text;
        const char* notice;
    } cases[] = {
        {"", ""},
        {"*VERSION 2\nwordendl", "word\n"},
        {"*VERSION 2\r\n  Welcome back endl \r\n\r\nSee you", "Welcome back\n\nSee you\n"},
        {"endl", "\n"},
        {" *VERSION 3", ""},
    };
    for (const auto& [text, notice] : cases) {
        EXPECT_EQ(clean_notice(text), notice) << text;
    }
}

// Message i holds the single byte i, which tells the messages apart up to 256 of them. The times
// are milliseconds in rising order.
ReplayFeed feed_at(std::vector<uint32_t> times) {
    ReplayFeed feed;
    feed.times = std::move(times);
    for (size_t i = 0; i < feed.times.size(); ++i) {
        feed.messages.push_back({static_cast<uint8_t>(i)});
    }
    return feed;
}

std::vector<uint8_t> numbers(std::span<const eng::Bytes> messages) {
    std::vector<uint8_t> out;
    for (const eng::Bytes& message : messages) {
        out.push_back(message.at(0));
    }
    return out;
}

TEST(ReplayFeed, TheClockHandsOutWhatIsDueAndSeeksJustBeforeTheTarget) {
    ReplayFeed feed = feed_at({0, 100, 750, 800, 801, 5000});
    feed.speed = 8;
    // 0.1 s at eightfold speed is 800 ms, so the message at 800 is due and the one at 801 is not.
    feed.advance(0.1f);
    EXPECT_NEAR(feed.clock, 800, 0.01);
    EXPECT_EQ(numbers(feed.take_due()), (std::vector<uint8_t>{0, 1, 2, 3})) << "all in one frame";
    EXPECT_TRUE(feed.take_due().empty());

    feed.paused = true;
    const double stopped = feed.clock;
    feed.advance(0.1f);
    EXPECT_EQ(feed.clock, stopped);
    EXPECT_TRUE(feed.take_due().empty());

    // The target is cut to the last message's time, 5000, before the 600 ms come off. The message
    // at 801, which the seek passed over, is still handed out afterwards.
    EXPECT_FALSE(feed.seek(9000)) << "forward";
    EXPECT_EQ(feed.clock, 4400) << "600 ms before the end, where the seek stops";
    EXPECT_EQ(numbers(feed.take_due()), (std::vector<uint8_t>{4}));
    // 300 - 600 would be negative, so the clock is held at 0. True tells the caller that the feed
    // was rewound: next is 0 again and messages already handed out will come a second time.
    EXPECT_TRUE(feed.seek(300)) << "back, while paused";
    EXPECT_EQ(feed.clock, 0);
    EXPECT_EQ(feed.next, 0U);
    EXPECT_EQ(numbers(feed.take_due()), (std::vector<uint8_t>{0}));

    feed.paused = false;
    feed.speed = 1;
    for (int frame = 0; frame < 100; ++frame) {
        feed.advance(0.1f);
    }
    EXPECT_EQ(feed.clock, 5000) << "never past the last message";
    EXPECT_EQ(numbers(feed.take_due()), (std::vector<uint8_t>{1, 2, 3, 4, 5}));

    ReplayFeed empty;
    empty.advance(0.1f);
    EXPECT_FALSE(empty.seek(100));
    EXPECT_EQ(empty.clock, 0);
    EXPECT_TRUE(empty.take_due().empty());
}

}  // namespace
}  // namespace brn
