// The window under real key and mouse events. Run through scripts/with-desk.
#include "Engine/Platform/Window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "Engine/Core/Files.h"
#include "Engine/Gfx/Device.h"
#include "Engine/Platform/Desktop.h"
#include "Engine/Ui/UiLayer.h"
#include "Tests/Support/WaitUntil.h"

namespace eng {
namespace {

// The size the desktop must have: the borderless test expects the monitor to report it, and the
// pointer positions below are worked out from it.
constexpr PixelSize screen{1280, 960};
constexpr PixelSize client{800, 600};

// Opens a real window titled Desk and drives it from outside: hand() passes a request to xdotool
// through the directory named by BRANNOCH_DESK, pump_until() handles messages until the effect
// shows, and the test then reads window.input. Since gtest builds a new fixture for each test, no
// window or input state carries over.
class WindowTest : public testing::Test {
protected:
    // A fatal failure here keeps gtest from running the test body, so desk() is not reached with a
    // null variable.
    void SetUp() override { ASSERT_NE(std::getenv("BRANNOCH_DESK"), nullptr) << "run through scripts/with-desk"; }

    void open() {
        ASSERT_TRUE(window.create({.title = "Desk", .width = client.width, .height = client.height}));
        take_focus();
        // The centre of the screen, which lies over the window.
        hand("mousemove 640 480");
        settle();
        // Drops the presses made so far, Pause among them, so that a test starts with an empty
        // frame.
        window.input.end_frame();
    }

    static std::filesystem::path desk() { return path_from_utf8(std::getenv("BRANNOCH_DESK")); }

    // Has xdotool do something, and waits until it has.
    static void hand(const std::string& arguments) {
        const std::filesystem::path request = desk() / "hand";
        ASSERT_TRUE(write_text_file(request, arguments));
        std::error_code error;
        // The request file vanishes once it has been carried out. exists() also returns false when
        // the query fails, so the error must be checked too, or a failure would pass for
        // completion.
        ASSERT_TRUE(test::wait_until([&] { return !std::filesystem::exists(request, error) && !error; }));
    }

    template <class Condition>
    [[nodiscard]] bool pump_until(Condition done) {
        // Messages are pumped before each check, because the input and focus state change only as
        // they are handled.
        return test::wait_until([&] {
            window.pump_messages();
            return done();
        });
    }

    // Events arrive in order, so once a key of no other use has come and gone, so has everything before it.
    void settle() {
        // Both halves are waited for, so Pause is up again afterwards, but it stays recorded as
        // pressed until the next end_frame().
        hand("keydown Pause");
        ASSERT_TRUE(pump_until([&] { return window.input.is_down(key::pause); }));
        hand("keyup Pause");
        ASSERT_TRUE(pump_until([&] { return !window.input.is_down(key::pause); }));
    }

    void take_focus() {
        hand("search --sync --onlyvisible --name ^Desk$ windowactivate --sync");
        // xdotool returning does not mean the window has handled its focus message, so that is
        // waited for separately.
        ASSERT_TRUE(pump_until([&] { return window.focused(); }));
    }

    // Whether the cursor follows the mouse to a corner of the screen, far outside the window.
    static std::string window_position() {
        hand("search --onlyvisible --name ^Desk$ getwindowgeometry");
        const std::string answer = read_text_file(desk() / "answer").value_or("");
        const size_t start = answer.find("Position: ");
        // The label is 10 characters long, so the search for the closing space starts at the
        // coordinates: "Position: 120,90 (screen: 0)" gives "Position: 120,90". Without the label
        // the whole answer is returned, so that a failure can show it.
        return start == std::string::npos ? answer : answer.substr(start, answer.find(' ', start + 10) - start);
    }

    static bool cursor_can_leave() {
        // Moving and asking in one request reads the pointer right after the move. The space after
        // y:3 in the check keeps y:35 from matching. When the cursor is free, this leaves it in
        // the corner.
        hand("mousemove 3 3 getmouselocation");
        return read_text_file(desk() / "answer").value_or("").starts_with("x:3 y:3 ");
    }

    Window window;
};

TEST_F(WindowTest, ATapWithinOneFrameCountsOnce) {
    open();
    // Both go down and up before any message is pumped, so the press must be remembered even
    // though neither is still down.
    hand("key w click 3");
    settle();
    for (const int code : {int{'W'}, key::mouse_right}) {
        EXPECT_TRUE(window.input.was_pressed(code)) << code;
        EXPECT_FALSE(window.input.is_down(code)) << code;
    }
    window.input.end_frame();
    window.pump_messages();
    EXPECT_EQ(window.input.first_pressed(), key::none);
}

TEST_F(WindowTest, KeysAndButtonsHaveTheSameCodesOnEverySystem) {
    // The codes are listed in ascending order, because the scan below collects them that way
    // whatever the order of typing: "a z 0 1" gives 0, 1, A, Z. A modifier reports two codes, the
    // general one and the one for its side.
    struct Case {
        const char* action;
        std::vector<int> codes;
    };
    // Modifiers go by X key code, since xdotool would add others to type their names.
    const Case cases[] = {
        {"key 50", {key::shift, key::left_shift}},
        {"key 62", {key::shift, key::right_shift}},
        {"key 37", {key::control, key::left_control}},
        {"key 105", {key::control, key::right_control}},
        {"key 64", {key::alt, key::left_alt}},
        {"key space Tab Escape Return", {key::tab, key::enter, key::escape, key::space}},
        {"key a z 0 1", {'0', '1', 'A', 'Z'}},
        {"key Up End F9 grave KP_Add", {key::end, key::up, key::num_plus, key::f9, key::grave}},
        {"key 94", {key::iso_extra}},
        {"click 1 click 2", {key::mouse_left, key::mouse_middle}},
        {"click 8 click 9", {key::mouse_extra_1, key::mouse_extra_2}},
    };
    open();
    for (const Case& c : cases) {
        hand(c.action);
        settle();
        std::vector<int> pressed;
        for (int code = 0; code < key_code_count; ++code) {
            // Pause is left out because settle() itself presses it.
            if (code != key::pause && window.input.was_pressed(code)) pressed.push_back(code);
        }
        EXPECT_EQ(pressed, c.codes) << c.action;
        window.input.end_frame();
    }
    // X11 reports the wheel as buttons 4 for up and 5 for down, so two up and one down leave 1.
    hand("click 4 click 4 click 5");
    settle();
    EXPECT_EQ(window.input.wheel, 1);
}

TEST_F(WindowTest, CapturedMotionArrivesAndLosingTheFocusFreesTheMouse) {
    open();
    window.set_captured(true);
    settle();
    window.input.end_frame();
    // Further than the screen reaches: the motion is the mouse's, not the cursor's.
    for (int i = 0; i < 10; ++i) {
        // Ten steps add up to 1000 and -600, while from the centre the cursor has only 640 and 480
        // to go. The check below asks for nine tenths of that, summed over all the pumps since no
        // end_frame() comes between.
        hand("mousemove_relative -- 100 -60");
        window.pump_messages();
    }
    EXPECT_TRUE(pump_until([&] { return window.input.dx >= 900 && window.input.dy <= -540; }))
        << window.input.dx << " " << window.input.dy;
    EXPECT_FALSE(cursor_can_leave());

    hand("keydown w");
    ASSERT_TRUE(pump_until([&] { return window.input.is_down('W'); }));
    hand("search --sync --onlyvisible --name ^Elsewhere$ windowactivate --sync");
    ASSERT_TRUE(pump_until([&] { return !window.focused(); }));
    // The key is still held here, but its release will go to the other window, so the loss of
    // focus itself must clear it.
    EXPECT_FALSE(window.input.is_down('W'));
    hand("keyup w");
    EXPECT_TRUE(pump_until([&] { return cursor_can_leave(); }));

    take_focus();
    // set_captured() is not called again: the capture must come back with the focus.
    EXPECT_TRUE(pump_until([&] { return !cursor_can_leave(); }));
}

TEST_F(WindowTest, AltF4AsksToQuit) {
    open();
    // F4 without Alt must not quit.
    hand("key F4");
    settle();
    EXPECT_TRUE(window.pump_messages());
    hand("key alt+F4");
    // pump_until() discards what pump_messages() returns, and that result is the signal here, so
    // the wait calls it directly.
    EXPECT_TRUE(test::wait_until([&] { return !window.pump_messages(); }));
}

TEST_F(WindowTest, BorderlessCoversTheMonitorAndComesBackWhereItStoodAtTheGivenSize) {
    open();
    EXPECT_EQ(window.size(), client);
    // Puts the window somewhere other than where it opened, so that coming back there shows the
    // place was remembered.
    hand("search --onlyvisible --name ^Desk$ windowmove --sync 120 90");
    settle();
    const std::string position = window_position();
    ASSERT_NE(position.find("Position: "), std::string::npos) << position;
    EXPECT_EQ(window.monitor_size(), screen);
    EXPECT_LE(window.max_client_size(), screen);
    EXPECT_EQ(std::ranges::count(window.display_modes(), screen), 1);

    for (const auto& [mode, size] :
         {std::pair{DisplayMode::borderless, screen}, {DisplayMode::windowed, PixelSize{900, 700}}}) {
        // Clears any resize noted earlier, so the one reported below belongs to this change of
        // mode.
        window.take_resized();
        // Both modes get 900 by 700, but borderless must take the monitor's size instead.
        window.set_display_mode(mode, 900, 700);
        take_focus();
        settle();
        EXPECT_EQ(window.size(), size);
        EXPECT_TRUE(window.take_resized());
        // Taking the resize clears it, so a second call reports nothing.
        EXPECT_FALSE(window.take_resized());
    }
    EXPECT_EQ(window_position(), position);
}

TEST_F(WindowTest, TheCursorCanBePlacedButOnlyInsideTheWindow) {
    open();
    // The fraction is cut off, not rounded, giving 120, and 5000 is held to the last row, 599.
    window.set_cursor_pos(120.7f, 5000);
    float x = 0, y = 0;
    EXPECT_TRUE(pump_until([&] { return window.cursor_pos(x, y) && x == 120 && y == client.height - 1; }))
        << x << " " << y;
}

TEST_F(WindowTest, TypingReachesBothTheUiAndTheGame) {
    open();
    const auto device = create_device(DeviceKind::d3d11);
    ASSERT_TRUE(device->init(window.native_handle(), window.width(), window.height(), {.vsync = false}));
    UiLayer ui;
    ASSERT_TRUE(ui.init(window, *device));

    char text[16] = "";
    const auto frame = [&] {
        constexpr float black[4] = {};
        device->begin_frame(black);
        ui.begin(1);
        ImGui::SetNextWindowPos({0, 0});
        ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
        ImGui::Begin("form", nullptr, ImGuiWindowFlags_NoDecoration);
        // The field fills the window, so the click below need not be exact. The buffer of 16 bytes
        // includes the terminating zero.
        ImGui::InputTextMultiline("##field", text, sizeof text, ImGui::GetContentRegionAvail());
        ImGui::End();
        ui.end();
        device->present();
    };
    // Dear ImGui matches the pointer against windows from the frame before, so the form has to be
    // drawn before the click arrives.
    frame();
    frame();
    hand("mousemove 650 490 click 1");
    // The comma operator draws a frame and then tests the condition. Typing waits for the field to
    // have the focus, or the first letters could be lost.
    ASSERT_TRUE(pump_until([&] { return frame(), ui.wants_text_input(); }));
    hand("type Go");
    EXPECT_TRUE(pump_until([&] { return frame(), std::string(text) == "Go"; })) << text;
    EXPECT_TRUE(window.input.was_pressed('G'));
}

TEST_F(WindowTest, TheUiPointerFollowsTheMouseFromOneClickToTheNext) {
    open();
    const auto device = create_device(DeviceKind::d3d11);
    ASSERT_TRUE(device->init(window.native_handle(), window.width(), window.height(), {.vsync = false}));
    UiLayer ui;
    ASSERT_TRUE(ui.init(window, *device));

    // Two buttons, each half of the window; the screen's centre is the window's, give or take its title bar.
    std::vector<int> clicks;
    const auto frame = [&] {
        constexpr float black[4] = {};
        device->begin_frame(black);
        ui.begin(1);
        const ImVec2 size = ImGui::GetIO().DisplaySize;
        ImGui::SetNextWindowPos({0, 0});
        ImGui::SetNextWindowSize(size);
        // Without padding or spacing the buttons meet at exactly half the width, 400.
        ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
        ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {0, 0});
        ImGui::Begin("halves", nullptr, ImGuiWindowFlags_NoDecoration);
        if (ImGui::Button("left", {size.x / 2, size.y})) clicks.push_back(0);
        ImGui::SameLine();
        if (ImGui::Button("right", {size.x / 2, size.y})) clicks.push_back(1);
        ImGui::End();
        ImGui::PopStyleVar(2);
        ui.end();
        device->present();
    };
    // No button is held while it moves: only its motion tells the UI where it went.
    const auto move_and_click = [&](const char* place, bool right) {
        hand(place);
        // The click waits until the UI's pointer is on the wanted side, so a stale position cannot
        // send it to the other button.
        EXPECT_TRUE(pump_until([&] { return frame(), (ImGui::GetIO().MousePos.x > client.width / 2) == right; }))
            << place << ": the UI's pointer stayed at " << ImGui::GetIO().MousePos.x;
        // The wait ends on a new click of either button; which one it was is checked at the end of
        // the test.
        const std::size_t before = clicks.size();
        hand("click 1");
        EXPECT_TRUE(pump_until([&] { return frame(), clicks.size() > before; })) << place;
    };
    frame();
    frame();
    // The window is centred, so its left edge is near 240: 440 on the screen is about 200 inside
    // it and 840 about 600, well to either side of 400.
    move_and_click("mousemove 440 480", false);
    move_and_click("mousemove 840 480", true);
    move_and_click("mousemove 440 480", false);
    EXPECT_EQ(clicks, (std::vector<int>{0, 1, 0}));
}

}  // namespace
}  // namespace eng
