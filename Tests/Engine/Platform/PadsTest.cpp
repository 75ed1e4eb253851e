// Which pad is read, its dead zones, and when rumble is sent.
#include <gtest/gtest.h>

#include "Engine/Platform/GamePads.h"
#include "Engine/Platform/PadReadings.h"
#include "Tests/Support/LogCapture.h"

namespace eng {
namespace {

// Runs GamePads on fake hardware, so that a test decides what each poll reads and can count the
// rumble that is sent. PadsTest puts an Xbox and a Sony reading into FakeDevices, polls once and
// looks at the state that GamePads chose. The choice of pad, the rumble and the test controller
// are checked this way. The last tests call the free functions for change times, raw Xbox readings
// and button names directly.
struct FakeDevices : PadDevices {
    Readings readings;
    int xbox_rumbles = 0;
    int sony_rumbles = 0;
    bool xbox_held = true;

    Readings read() override { return readings; }
    bool rumble_xbox(float, float) override {
        // The bool adds 1 or 0, so rumble that the pad did not take is not counted.
        xbox_rumbles += xbox_held;
        return xbox_held;
    }
    void rumble_sony(float, float) override { ++sony_rumbles; }
};

class PadsTest : public testing::Test {
protected:
    PadKind poll(std::optional<PadInput> xbox, std::optional<PadInput> sony) {
        devices->readings = {xbox, sony};
        pads.poll();
        return pads.state().kind;
    }

    // A stick that rests at 0.3 is not in use: polled twice in a row, this reading leaves the pad
    // inactive.
    static constexpr PadInput idle_xbox{.lx = 0.3f};
    static constexpr PadInput idle_sony{.kind = PadKind::dualsense};

    // GamePads owns the devices through its unique_ptr, and this pointer just lets the tests reach
    // them. It must be declared before pads, which is initialised from it.
    FakeDevices* devices = new FakeDevices;
    GamePads pads{std::unique_ptr<PadDevices>(devices)};
};

TEST_F(PadsTest, ThePadThatWasTouchedLastIsRead) {
    const test::LogCapture log;
    EXPECT_EQ(poll(idle_xbox, idle_sony), PadKind::dualsense);
    EXPECT_TRUE(log.contains("Pad: reading the DualSense"));
    EXPECT_EQ(poll(PadInput{.buttons = pad::a}, idle_sony), PadKind::xbox);
    // With nothing held on either pad, the one used last stays chosen. Letting go of A is itself a
    // change, so the pad is active for this poll and inactive in the next.
    EXPECT_EQ(poll(idle_xbox, idle_sony), PadKind::xbox);
    EXPECT_TRUE(pads.state().active);  // the release
    EXPECT_EQ(poll(idle_xbox, idle_sony), PadKind::xbox);
    EXPECT_FALSE(pads.state().active);
    EXPECT_EQ(poll(idle_xbox, PadInput{.buttons = pad::b, .rt = 0.4f, .kind = PadKind::dualsense}), PadKind::dualsense);
    EXPECT_EQ(pads.state().rt, 0.4f);
    EXPECT_TRUE(log.contains("Pad: reading the Xbox (XInput) pad"));

    EXPECT_EQ(poll({}, {}), PadKind::none);
    // The last reading had B down and the trigger at 0.4. None of it may stay once the pad is
    // gone, or the button would seem held for good.
    const PadState& gone = pads.state();
    EXPECT_FALSE(gone.connected || gone.active || gone.buttons != 0 || gone.rt != 0 || !gone.name.empty());
}

TEST_F(PadsTest, SonyPadsGetRumbleOnlyWhenItChanges) {
    const auto rumble = [&] {
        // 0.505 is too close to the 0.5 that was sent and is left out; 0.52 is far enough from it.
        // Three calls therefore make two Sony reports.
        for (const float low : {0.5f, 0.505f, 0.52f}) {
            pads.rumble(low, 0.5f);
        }
    };
    poll({}, idle_sony);
    rumble();
    EXPECT_EQ(devices->sony_rumbles, 2);
    poll(idle_xbox, {});
    rumble();
    // The Xbox pad gets all three calls, the small step included.
    EXPECT_EQ(devices->xbox_rumbles, 3);

    // The Xbox pad let go after the poll: the Sony pad takes the change at once, not after the next poll.
    devices->xbox_held = false;
    pads.rumble(0.9f, 0.5f);
    EXPECT_EQ(devices->sony_rumbles, 3);
}

TEST_F(PadsTest, TheTestControllerReplacesTheHardware) {
    poll(PadInput{.buttons = pad::a}, {});
    const PadInput reading{.buttons = pad::a, .lt = 0.6f};
    EXPECT_TRUE(pads.set_test_state(&reading));
    poll(PadInput{.buttons = pad::start}, {});
    EXPECT_EQ(pads.state().name, "Test controller");
    // A was already down in the poll before, so it is not new. The trigger is: its 0.6 alone makes
    // it count as a button.
    EXPECT_EQ(pads.first_new_button(), pad::left_trigger);
    pads.rumble(1, 1);
    EXPECT_EQ(devices->xbox_rumbles + devices->sony_rumbles, 0);

    EXPECT_FALSE(pads.set_test_state(nullptr));
    // The devices still hold the start button from the earlier poll, so seeing it now shows that
    // the hardware is read again.
    pads.poll();
    EXPECT_EQ(pads.state().buttons, pad::start);
}

TEST(PadReadings, OfSeveralPadsTheLatestChangeWinsAndATieKeepsTheFirst) {
    using Times = std::vector<std::optional<uint64_t>>;
    // An empty time is passed over, while 0 is a time like others. The result is an index: in {5,
    // 9, 7} the latest is 9, at index 1.
    const struct {
        Times changed_at;
        std::optional<size_t> chosen;
    } cases[] = {
        {{}, std::nullopt},
        {{std::nullopt, std::nullopt}, std::nullopt},
        {{0}, 0},
        {{5, 9, 7}, 1},
        {{9, 9}, 0},
        {{std::nullopt, 3, 3}, 1},
        {{12, std::nullopt}, 0},
        {{1, std::nullopt, 2}, 2},
    };
    for (const auto& [changed_at, chosen] : cases) {
        EXPECT_EQ(latest_changed(changed_at), chosen) << testing::PrintToString(changed_at);
    }
}

TEST(PadReadings, XboxDeadZonesAndTriggers) {
    // Each value is the last one that still counts as rest: the dead zones end at 7849 for the
    // left stick and 8689 for the right, and a trigger must pass 30. The two button bits are the
    // ones without a name, and they are dropped.
    const PadInput inside = xbox_reading({.buttons = 0x0C00, .lx = 7848, .ry = -8688, .lt = 30});
    EXPECT_EQ(axis_distance(inside, {}), 0);
    EXPECT_EQ(inside.buttons, 0u);

    // What lies beyond the dead zone is stretched over 0 to 1: 32767 - 8689 = 24078, and 12039 is
    // half of that, so rx is 0.5. The extra step of -32768 must not lead past -1.
    const PadInput pushed = xbox_reading({.lx = 32767, .ly = -32768, .rx = 8689 + 12039, .lt = 31, .rt = 128});
    EXPECT_EQ(std::tuple(pushed.lx, pushed.ly, pushed.rx), std::tuple(1, -1, 0.5f));
    // Triggers are not stretched: 31 gives 31 / 255, about 0.12, too little to count as a button.
    // 128 / 255 is just over half, and does.
    EXPECT_FLOAT_EQ(pushed.lt, 31 / 255.0f);
    EXPECT_EQ(pushed.buttons, pad::right_trigger);
}

TEST(PadNames, NamesComeBackAndLabelsFollowTheKind) {
    for (uint32_t bit = 1; bit <= pad::right_trigger; bit <<= 1) {
        const bool unused = bit == 0x400 || bit == 0x800;
        EXPECT_EQ(pad_button_from_name(pad_button_name(bit)), unused ? 0 : bit);
    }
    EXPECT_EQ(pad_button_from_name("rt"), pad::right_trigger);
    EXPECT_STREQ(pad_button_label(pad::back, PadKind::none), "View");
    EXPECT_STREQ(pad_button_label(pad::back, PadKind::dualshock4), "Share");
    EXPECT_STREQ(pad_button_label(pad::back, PadKind::dualsense), "Create");
    // A label belongs to a single button, so two bits at once get the dash.
    EXPECT_STREQ(pad_button_label(pad::a | pad::b, PadKind::xbox), "-");
}

}  // namespace
}  // namespace eng
