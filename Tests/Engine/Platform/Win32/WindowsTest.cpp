// What only the Windows build has: window messages, overlapped I/O, resources and the pad scanner's thread.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <array>

#include "Engine/Platform/GamePads.h"
#include "Engine/Platform/SystemServices.h"
#include "Engine/Platform/Win32/OverlappedIo.h"
#include "Engine/Platform/Window.h"

namespace eng {
namespace {

// Sends a real window the messages that Windows would, then looks at its state, its input and the
// system's cursor clip. SendMessageW returns after the window has handled the message, so most
// results can be checked at once; pump_messages tells whether the program should go on. The
// remaining tests cover a read given up while it waits, resources found by name, and the pad code
// with whatever hardware is there.
TEST(WindowMessages, APassiveWindowIgnoresTheUserButCanBeClosed) {
    Window window;
    ASSERT_TRUE(window.create({.title = "Passive", .passive = true}));
    const auto hwnd = static_cast<HWND>(window.native_handle());
    bool hook_saw_key = false;
    window.message_hook = [&](void*, uint32_t message, uint64_t, int64_t) {
        hook_saw_key |= message == WM_KEYDOWN;
        return false;
    };
    SendMessageW(hwnd, WM_KEYDOWN, 'W', 0);
    SendMessageW(hwnd, WM_CLOSE, 0, 0);
    EXPECT_FALSE(window.pump_messages());
    EXPECT_FALSE(hook_saw_key || window.input.was_pressed('W'));
    // The default handling of WM_CLOSE would destroy the window. Here closing is a request that
    // makes the pump return false, and the handle stays valid.
    EXPECT_TRUE(IsWindow(hwnd));
}

TEST(WindowMessages, MinimisingKeepsTheSizeAndTheHookCanConsume) {
    Window window;
    ASSERT_TRUE(window.create({.title = "Messages", .width = 800, .height = 600}));
    const auto hwnd = static_cast<HWND>(window.native_handle());
    // Takes any resize left over from creation, so that the check below sees just what minimising
    // and restoring do.
    window.take_resized();
    SendMessageW(hwnd, WM_SIZE, SIZE_MINIMIZED, 0);
    EXPECT_TRUE(window.minimized());
    SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(800, 600));
    // The window comes back with the 800 x 600 it had, which is no resize. Had the size of 0 x 0
    // been kept while minimised, it would look like one.
    EXPECT_FALSE(window.minimized() || window.take_resized());

    window.message_hook = [](void*, uint32_t message, uint64_t, int64_t) { return message == WM_KEYDOWN; };
    // The 1 is the hook's true, and a message that the hook consumes does not reach the input.
    EXPECT_EQ(SendMessageW(hwnd, WM_KEYDOWN, 'W', 0), 1);
    EXPECT_FALSE(window.input.is_down('W'));
}

TEST(WindowMessages, ModifiersAreDownUnderBothCodesAndButtonsUnderTheirs) {
    Window window;
    ASSERT_TRUE(window.create({.title = "Keys"}));
    const auto hwnd = static_cast<HWND>(window.native_handle());
    // Windows sends one code for both Control keys and one for both Alt keys, and sets bit 24 of
    // lparam for the right one. The Shift keys do not get that bit and are told apart by the scan
    // code in bits 16 to 23.
    constexpr LPARAM extended = LPARAM{1} << 24;
    constexpr LPARAM left_shift_scan = LPARAM{0x2A} << 16;
    constexpr LPARAM right_shift_scan = LPARAM{0x36} << 16;
    struct Case {
        UINT message;
        WPARAM wparam;
        LPARAM lparam;
        int generic, sided;
        // Windows expects TRUE from a program that handles WM_XBUTTONDOWN, and 0 for the other
        // messages here.
        LRESULT result;
    };
    const Case cases[] = {
        {WM_KEYDOWN, VK_CONTROL, 0, key::control, key::left_control, 0},
        {WM_KEYDOWN, VK_CONTROL, extended, key::control, key::right_control, 0},
        {WM_SYSKEYDOWN, VK_MENU, 0, key::alt, key::left_alt, 0},
        {WM_SYSKEYDOWN, VK_MENU, extended, key::alt, key::right_alt, 0},
        {WM_KEYDOWN, VK_SHIFT, left_shift_scan, key::shift, key::left_shift, 0},
        {WM_KEYDOWN, VK_SHIFT, right_shift_scan, key::shift, key::right_shift, 0},
        {WM_KEYDOWN, 'W', 0, 'W', 'W', 0},
        {WM_MBUTTONDOWN, 0, 0, key::mouse_middle, key::mouse_middle, 0},
        {WM_XBUTTONDOWN, MAKEWPARAM(0, XBUTTON1), 0, key::mouse_extra_1, key::mouse_extra_1, TRUE},
        {WM_XBUTTONDOWN, MAKEWPARAM(0, XBUTTON2), 0, key::mouse_extra_2, key::mouse_extra_2, TRUE},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << "message " << test.message << ", wparam " << test.wparam);
        EXPECT_EQ(SendMessageW(hwnd, test.message, test.wparam, test.lparam), test.result);
        EXPECT_TRUE(window.input.is_down(test.generic) && window.input.is_down(test.sided));
        // A modifier presses two codes at once, and the lower is returned. For W and the mouse
        // buttons both columns hold the same code.
        EXPECT_EQ(window.input.first_pressed(), std::min(test.generic, test.sided));
        // Losing the focus lets everything go, though this frame's presses still count.
        SendMessageW(hwnd, WM_KILLFOCUS, 0, 0);
        EXPECT_FALSE(window.input.is_down(test.generic) || window.input.is_down(test.sided));
        EXPECT_TRUE(window.input.was_pressed(test.sided));
        // Drops this case's presses, which would otherwise show up in first_pressed for the next
        // one.
        window.input.end_frame();
    }

    // F10 arrives as a system key too but must not close anything. The F4 after it does end the
    // pump.
    SendMessageW(hwnd, WM_SYSKEYDOWN, VK_F10, 0);
    EXPECT_TRUE(window.pump_messages());
    SendMessageW(hwnd, WM_SYSKEYDOWN, VK_F4, 0);
    EXPECT_FALSE(window.pump_messages());
    EXPECT_TRUE(IsWindow(hwnd));
}

TEST(WindowMessages, BorderlessAndBackKeepsTheFramesPlaceWithTheNewSize) {
    Window window;
    ASSERT_TRUE(window.create({.title = "Modes", .width = 800, .height = 600}));
    const auto hwnd = static_cast<HWND>(window.native_handle());
    // SWP_NOSIZE makes the two zeros for the size count for nothing, so the window just moves.
    SetWindowPos(hwnd, nullptr, 40, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    RECT framed{};
    GetWindowRect(hwnd, &framed);

    // Clears any earlier resize, so that the one found below comes from the change of mode.
    window.take_resized();
    window.set_display_mode(DisplayMode::borderless, 800, 600);
    EXPECT_TRUE(window.take_resized());
    // Borderless covers the monitor, whatever size is passed with it.
    EXPECT_EQ(window.size(), window.monitor_size());

    window.set_display_mode(DisplayMode::windowed, 1024, 640);
    RECT again{};
    GetWindowRect(hwnd, &again);
    EXPECT_EQ(window.size(), (PixelSize{1024, 640}));
    // The corner goes back to where it was before borderless, although the size is a new one.
    EXPECT_EQ(again.left, framed.left);
    EXPECT_EQ(again.top, framed.top);
}

TEST(WindowMessages, TheHeldCursorIsLetGoWithTheFocusAndTakenBackWithIt) {
    Window window;
    ASSERT_TRUE(window.create({.title = "Capture", .width = 800, .height = 600}));
    const auto hwnd = static_cast<HWND>(window.native_handle());
    // Nothing holds the cursor yet, so this is the free area to compare with once it has been let
    // go.
    RECT screen{};
    GetClipCursor(&screen);
    const auto clipped_to = [](const RECT& wanted) {
        RECT rect{};
        GetClipCursor(&rect);
        return EqualRect(&rect, &wanted) != 0;
    };
    // The middle of the 800 x 600 client area, moved to screen coordinates because clip rectangles
    // use them. The held cursor is kept in a box of 8 x 8 pixels around it.
    POINT centre{400, 300};
    ClientToScreen(hwnd, &centre);
    const RECT box{centre.x - 4, centre.y - 4, centre.x + 4, centre.y + 4};

    window.set_captured(true);
    EXPECT_TRUE(clipped_to(box));
    SendMessageW(hwnd, WM_KILLFOCUS, 0, 0);
    EXPECT_FALSE(window.holds_mouse());
    EXPECT_TRUE(clipped_to(screen));
    // set_captured is not called again: the wish to hold the mouse outlives the loss of focus, and
    // getting the focus back is enough.
    SendMessageW(hwnd, WM_SETFOCUS, 0, 0);
    EXPECT_TRUE(clipped_to(box));
    // Hiding must free the cursor too, or it would stay shut in a box with no window to be seen.
    window.hide();
    EXPECT_TRUE(clipped_to(screen));
}

TEST(OverlappedIo, AnAbandonedReadNeverTouchesItsBufferAgain) {
    // The process id keeps two runs at the same time from meeting in one pipe.
    const std::wstring name = L"\\\\.\\pipe\\overlapped-" + std::to_wstring(GetCurrentProcessId());
    // The pipe plays the pad: the test writes at this end, and the other end is opened for
    // overlapped reads as a device would be.
    const Handle pad(CreateNamedPipeW(name.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE, 1, 64, 64, 0, nullptr));
    const Handle device(
        CreateFileW(name.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr));
    ASSERT_TRUE(pad && device);

    // Declared outside the block so that it can still be examined after its read was given up.
    std::array<uint8_t, 4> abandoned{};
    {
        OverlappedIo io(device.get());
        ASSERT_TRUE(io.start_read(abandoned));
        // Nothing has been written yet, so the read is still waiting when io is destroyed at the
        // end of the block.
        EXPECT_FALSE(io.wait(1));
    }
    DWORD written = 0;
    // A first read that was still alive would take these bytes, and the second would find nothing.
    ASSERT_TRUE(WriteFile(pad.get(), "abc", 3, &written, nullptr));

    std::array<uint8_t, 4> next{};
    OverlappedIo io(device.get());
    ASSERT_TRUE(io.start_read(next) && io.wait(60'000));
    // Three bytes end the read although the buffer has room for four.
    EXPECT_EQ(io.finish(), 3u);
    EXPECT_EQ(next[0], 'a');
    EXPECT_EQ(abandoned[0], 0);
}

TEST(Resources, AreFoundByName) {
    EXPECT_TRUE(text_of(os::find_resource("TEST_PACK").bytes).starts_with("carried inside"));
    EXPECT_FALSE(os::find_resource("ANGLE_PACK").found);
}

TEST(WindowsPads, StartAndStopWithWhateverIsPluggedIn) {
    GamePads pads;
    pads.poll();
    pads.rumble(0, 0);
    // What is plugged in cannot be known, so the test checks a rule that holds either way: a pad
    // has a name exactly when one is connected.
    EXPECT_EQ(pads.state().connected, !pads.state().name.empty());
}

}  // namespace
}  // namespace eng
