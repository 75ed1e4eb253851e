// The window on Windows.
#include "Engine/Platform/Window.h"

#include <windows.h>
#include <windowsx.h>

#include <algorithm>
#include <optional>

#include "Engine/Core/Text.h"
#include "Engine/Platform/Win32/AccessKeys.h"
#include "Engine/Platform/Win32/Owners.h"

namespace eng {
namespace {

// Creates the game window, turns its messages into input and window state, and switches it between
// framed and borderless. pump_messages dispatches on the calling thread to a static window
// procedure, which finds its Native through the window's user data; that in turn writes into the
// owning Window. Messages go to the owner's hook first, then to the window and input handlers, and
// what none of them answers goes to Windows. A passive window leaves user input to the default
// handler. The cursor's clip, position and visibility are all derived in one place,
// apply_cursor_state.
constexpr const wchar_t* window_class_name = L"KelvarinEngineWindow";
constexpr int program_icon_resource = 1;
constexpr int captured_cursor_reach = 4;  // pixels from the centre
constexpr USHORT generic_desktop_page = 1;
constexpr USHORT mouse_usage = 2;

// clang-format off
constexpr UINT user_input_messages[] = {
    WM_ACTIVATE, WM_SETFOCUS, WM_KILLFOCUS, WM_INPUT,
    WM_KEYDOWN, WM_KEYUP, WM_CHAR, WM_SYSKEYDOWN, WM_SYSKEYUP,
    WM_MOUSEMOVE, WM_MOUSEWHEEL, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP,
    WM_MBUTTONDOWN, WM_MBUTTONUP, WM_XBUTTONDOWN, WM_XBUTTONUP,
    WM_POINTERDOWN, WM_POINTERUPDATE, WM_POINTERUP, WM_POINTERCAPTURECHANGED,
};
// clang-format on

bool is_user_input(UINT message) {
    return std::ranges::find(user_input_messages, message) != std::end(user_input_messages);
}

PixelSize size_of(const RECT& rect) {
    return {rect.right - rect.left, rect.bottom - rect.top};
}

// The outer size that gives this client area. For a client of 0 by 0 it is the frame alone, which
// max_client_size uses.
PixelSize framed_size(PixelSize client) {
    RECT rect{0, 0, client.width, client.height};
    AdjustWindowRect(&rect, WS_OVERLAPPEDWINDOW, FALSE);
    return size_of(rect);
}

PixelSize client_size(HWND hwnd) {
    RECT rect{};
    GetClientRect(hwnd, &rect);
    return size_of(rect);
}

PixelSize primary_screen_size() {
    return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

POINT centred_position(PixelSize outer) {
    const PixelSize screen = primary_screen_size();
    // On a screen 1920 wide, a window 1296 wide starts at 312. One 2200 wide would start at -140
    // and is moved to 0, so its left edge stays visible.
    return {std::max((screen.width - outer.width) / 2, 0), std::max((screen.height - outer.height) / 2, 0)};
}

std::optional<MONITORINFOEXW> monitor_of(HWND hwnd) {
    // Before there is a window, the primary monitor stands in.
    const HMONITOR monitor =
        hwnd ? MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST) : MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFOEXW info{};
    // The size tells Windows that this is the extended record, whose device name monitor_modes
    // needs.
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(monitor, &info)) return std::nullopt;
    return info;
}

void register_window_class(WNDPROC window_proc) {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.style = CS_HREDRAW | CS_VREDRAW;
    window_class.lpfnWndProc = window_proc;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.hIcon = LoadIconW(window_class.hInstance, MAKEINTRESOURCEW(program_icon_resource));
    // A program without an icon of its own gets the system's.
    if (!window_class.hIcon) window_class.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window_class.lpszClassName = window_class_name;
    RegisterClassExW(&window_class);  // fails harmlessly for a second window
}

// The code of a modifier's side; 0 for any other key.
int sided_code(WPARAM code, LPARAM details) {
    // The right Ctrl and right Alt keys send extended scan codes, the left ones do not.
    const bool extended = (HIWORD(details) & KF_EXTENDED) != 0;
    switch (code) {
        case VK_CONTROL: return extended ? key::right_control : key::left_control;
        case VK_MENU: return extended ? key::right_alt : key::left_alt;
        case VK_SHIFT: {
            // Right Shift is not marked as extended, so the side comes from the scan code in bits
            // 16 to 23: 0x2A maps to left Shift and 0x36 to right Shift. A code that maps to
            // nothing counts as left.
            const UINT side = MapVirtualKeyW(LOBYTE(HIWORD(details)), MAPVK_VSC_TO_VK_EX);
            return side != 0 ? static_cast<int>(side) : key::left_shift;
        }
        default: return key::none;
    }
}

// Where a held cursor may go: a small box round the client area's centre, in screen pixels.
RECT held_cursor_box(HWND hwnd) {
    RECT client{};
    GetClientRect(hwnd, &client);
    POINT corners[] = {{client.left, client.top}, {client.right, client.bottom}};
    ClientToScreen(hwnd, &corners[0]);
    ClientToScreen(hwnd, &corners[1]);
    // For a client area from (100, 100) to (900, 700) on the screen the centre is (500, 400), and
    // the box runs from (496, 396) to (504, 404).
    const LONG x = (corners[0].x + corners[1].x) / 2;
    const LONG y = (corners[0].y + corners[1].y) / 2;
    return {x - captured_cursor_reach, y - captured_cursor_reach, x + captured_cursor_reach, y + captured_cursor_reach};
}

}  // namespace

// Keeps Windows types out of Window's header. As a nested class it may write Window's private
// state directly.
class Window::Native {
public:
    explicit Native(Window& owner) : owner_(owner) {}

    static LRESULT CALLBACK window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

    HWND hwnd = nullptr;
    AccessKeys access_keys;
    bool cursor_hidden = false;        // ShowCursor counts, so calls must stay balanced
    std::optional<POINT> saved_frame;  // where the framed window stood

private:
    LRESULT handle_message(UINT message, WPARAM wparam, LPARAM lparam);
    std::optional<LRESULT> handle_window_message(UINT message, WPARAM wparam, LPARAM lparam);
    std::optional<LRESULT> handle_input_message(UINT message, WPARAM wparam, LPARAM lparam);
    void on_raw_input(HRAWINPUT handle);
    void on_key(UINT message, WPARAM code, LPARAM details);
    bool on_pointer(UINT message, WPARAM wparam, LPARAM lparam);

    Window& owner_;
};

LRESULT CALLBACK Window::Native::window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    // Null while CreateWindowExW is still running and again once the destructor has cleared it;
    // messages sent then get the default handling.
    auto* native = reinterpret_cast<Native*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    return native ? native->handle_message(message, wparam, lparam) : DefWindowProcW(hwnd, message, wparam, lparam);
}

LRESULT Window::Native::handle_message(UINT message, WPARAM wparam, LPARAM lparam) {
    // A passive window skips even the hook for these messages, while others, such as size and
    // close, are handled as usual.
    if (!(owner_.passive_ && is_user_input(message))) {
        // A message the hook claims goes no further, so neither the input state nor Windows sees
        // it.
        if (owner_.message_hook && owner_.message_hook(hwnd, message, wparam, lparam)) return 1;
        if (const auto result = handle_window_message(message, wparam, lparam)) return *result;
        if (const auto result = handle_input_message(message, wparam, lparam)) return *result;
    }
    return DefWindowProcW(hwnd, message, wparam, lparam);
}

std::optional<LRESULT> Window::Native::handle_window_message(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_SIZE:
            // Set before on_size is called. A minimised window reports a size of 0 by 0, which is
            // passed on as well.
            owner_.minimized_ = wparam == SIZE_MINIMIZED;
            owner_.on_size({LOWORD(lparam), HIWORD(lparam)});
            return 0;
        // The high word of wparam holds the minimised state, so only the low word may be compared.
        case WM_ACTIVATE: owner_.on_focus(LOWORD(wparam) != WA_INACTIVE); return 0;
        case WM_SETFOCUS: owner_.on_focus(true); return 0;
        case WM_KILLFOCUS: owner_.on_focus(false); return 0;
        case WM_GETMINMAXINFO:
            // This limit is for the outer window, frame included, not the client area.
            reinterpret_cast<MINMAXINFO*>(lparam)->ptMinTrackSize = {minimum_size.width, minimum_size.height};
            return 0;
        // Answering here keeps Windows from destroying the window. pump_messages returns false
        // instead, and the window lives until its owner destroys it.
        case WM_CLOSE: owner_.quit_ = true; return 0;
        // No quit message: it would end the next window, when start-up tries another render device.
        case WM_DESTROY: return 0;
        default: return std::nullopt;
    }
}

std::optional<LRESULT> Window::Native::handle_input_message(UINT message, WPARAM wparam, LPARAM lparam) {
    InputState& input = owner_.input;
    switch (message) {
        // Left unanswered on purpose: the default handler must still see WM_INPUT to clean up
        // after it.
        case WM_INPUT: on_raw_input(reinterpret_cast<HRAWINPUT>(lparam)); return std::nullopt;
        // Keys never reach the default handler, so Alt and F10 do not open the system menu.
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_SYSKEYDOWN:
        case WM_SYSKEYUP: on_key(message, wparam, lparam); return 0;
        // Alt with a digit says a chat macro; the default handler would look for a menu and beep.
        case WM_SYSCHAR: return 0;
        case WM_LBUTTONDOWN:
            input.set_mouse_button(MouseButton::left, true);
            // With the mouse captured, a release outside the window still arrives here, so the
            // button cannot stay stuck down.
            SetCapture(hwnd);
            return 0;
        case WM_LBUTTONUP:
            input.set_mouse_button(MouseButton::left, false);
            ReleaseCapture();
            return 0;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP: input.set_mouse_button(MouseButton::right, message == WM_RBUTTONDOWN); return 0;
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP: input.set_mouse_button(MouseButton::middle, message == WM_MBUTTONDOWN); return 0;
        case WM_XBUTTONDOWN:
        case WM_XBUTTONUP:
            input.set_mouse_button(GET_XBUTTON_WPARAM(wparam) == XBUTTON1 ? MouseButton::extra_1 : MouseButton::extra_2,
                                   message == WM_XBUTTONDOWN);
            // Unlike the other buttons, the extra ones are to be answered with TRUE when handled.
            return TRUE;
        // One notch is 120, so a fine wheel's step of 60 adds 0.5. Dividing as float keeps such
        // parts, and several messages add up.
        case WM_MOUSEWHEEL: input.wheel += static_cast<float>(GET_WHEEL_DELTA_WPARAM(wparam)) / WHEEL_DELTA; return 0;
        // on_pointer is called first in the test below, so touches are tracked whether or not the
        // mouse is captured.
        case WM_POINTERDOWN:
        case WM_POINTERUPDATE:
        case WM_POINTERUP:
        case WM_POINTERCAPTURECHANGED:
            // The default handler repeats a finger as a mouse, which suits the menus but would fire the gun.
            if (on_pointer(message, wparam, lparam) && owner_.captured_) return 0;
            return std::nullopt;
        default: return std::nullopt;
    }
}

void Window::Native::on_raw_input(HRAWINPUT handle) {
    RAWINPUT raw{};
    UINT size = sizeof raw;
    const UINT read = GetRawInputData(handle, RID_INPUT, &raw, &size, sizeof(RAWINPUTHEADER));
    // A mouse record fits into RAWINPUT. A longer one from another kind of device makes the call
    // fail with -1 and is dropped here.
    if (read == static_cast<UINT>(-1) || read != raw.header.dwSize || raw.header.dwType != RIM_TYPEMOUSE) return;
    // Such devices, a remote desktop for instance, send positions; adding those up as movement
    // would fling the view.
    if (raw.data.mouse.usFlags & MOUSE_MOVE_ABSOLUTE) return;
    // Added rather than assigned, since many of these messages can arrive in one pump.
    owner_.input.dx += static_cast<float>(raw.data.mouse.lLastX);
    owner_.input.dy += static_cast<float>(raw.data.mouse.lLastY);
}

void Window::Native::on_key(UINT message, WPARAM code, LPARAM details) {
    const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
    InputState& input = owner_.input;
    // A modifier is recorded twice, under its general code and under its side, so either can be
    // asked for.
    input.set_key(static_cast<int>(code), down);
    if (const int side = sided_code(code, details)) input.set_key(side, down);
    // With both Shift keys held, Windows reports only the last release.
    if (code == VK_SHIFT && !down) {
        input.set_key(key::left_shift, false);
        input.set_key(key::right_shift, false);
    }
    // The default handler would turn Alt+F4 into a close, but it never sees the key, so that is
    // done here.
    if (message == WM_SYSKEYDOWN && code == VK_F4) owner_.quit_ = true;
}

// False for a pointer that is no finger.
bool Window::Native::on_pointer(UINT message, WPARAM wparam, LPARAM lparam) {
    const int id = GET_POINTERID_WPARAM(wparam);
    // Done before the type is asked for, so that a finger is let go even if Windows no longer
    // knows its pointer.
    if (message == WM_POINTERUP || message == WM_POINTERCAPTURECHANGED) owner_.touches_.release(id);

    POINTER_INPUT_TYPE type = PT_POINTER;
    if (!GetPointerType(id, &type) || type != PT_TOUCH) return false;
    // The coordinates are signed screen pixels: a monitor left of the primary one has negative x,
    // which LOWORD would turn into a large positive number.
    POINT point{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
    ScreenToClient(hwnd, &point);
    const auto x = static_cast<float>(point.x);
    const auto y = static_cast<float>(point.y);
    if (message == WM_POINTERDOWN) owner_.touches_.press(id, x, y);
    if (message == WM_POINTERUPDATE) owner_.touches_.move(id, x, y);
    return true;
}

void enable_dpi_awareness() {
    // Looked up at run time, as older versions of Windows lack it.
    const auto set_awareness = system_function<BOOL WINAPI(HANDLE)>(L"user32.dll", "SetProcessDpiAwarenessContext");
    const auto per_monitor_v2 = reinterpret_cast<HANDLE>(-4);
    const auto per_monitor = reinterpret_cast<HANDLE>(-3);
    // Tries the newer per-monitor mode first, then the older one. The last resort below makes the
    // process aware of a single system-wide DPI.
    if (set_awareness && (set_awareness(per_monitor_v2) || set_awareness(per_monitor))) return;
    SetProcessDPIAware();
}

Window::Window() : native_(std::make_unique<Native>(*this)) {}

Window::~Window() {
    if (!native_->hwnd) return;
    // Comes while the window still exists, as the cursor's clip and hidden state outlast a window.
    set_captured(false);
    // DestroyWindow sends messages before it returns. With the pointer cleared they no longer
    // reach this half-destroyed object.
    SetWindowLongPtrW(native_->hwnd, GWLP_USERDATA, 0);
    DestroyWindow(native_->hwnd);
}

bool Window::create(const WindowDesc& desc) {
    register_window_class(Native::window_proc);
    const PixelSize outer = framed_size({desc.width, desc.height});
    const POINT position = centred_position(outer);
    const HWND hwnd =
        CreateWindowExW(0, window_class_name, utf8_to_wide(desc.title).c_str(), WS_OVERLAPPEDWINDOW, position.x,
                        position.y, outer.width, outer.height, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!hwnd) return false;
    native_->hwnd = hwnd;
    // From here on messages reach Native. Those sent during creation did not, which is why size_
    // is read explicitly below.
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(native_.get()));

    // Must be set before ShowWindow, whose activation and focus messages are filtered by it.
    passive_ = desc.passive;
    if (!passive_) {
        // With no flags given, raw movement comes in addition to the ordinary mouse messages,
        // which the buttons and the wheel still need.
        const RAWINPUTDEVICE mouse{generic_desktop_page, mouse_usage, 0, hwnd};
        RegisterRawInputDevices(&mouse, 1, sizeof mouse);
    }
    size_ = client_size(hwnd);
    // A passive window appears without taking the focus from the program in use.
    ShowWindow(hwnd, passive_ ? SW_SHOWNOACTIVATE : SW_SHOW);
    UpdateWindow(hwnd);
    if (desc.mode != DisplayMode::windowed) set_display_mode(desc.mode, desc.width, desc.height);
    return true;
}

bool Window::pump_messages() {
    // Opens the new touch frame before the dispatch below, so that the touches which arrive now
    // belong to it.
    touches_.begin_frame();
    MSG message;
    // No window is named, so this takes messages for every window of the thread and also WM_QUIT,
    // which belongs to none.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) quit_ = true;
        // Makes WM_CHAR out of key presses; the handlers here ignore it, but the hook can use it.
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // The clip can be lost without a message to say so (under Wine, a focus change that races the window manager's
    // own grab): while the window holds the mouse, a cursor outside its box takes it back.
    if (native_->hwnd && holds_mouse()) {
        const RECT box = held_cursor_box(native_->hwnd);
        POINT at;
        if (GetCursorPos(&at) && !PtInRect(&box, at)) apply_cursor_state();
    }
    return !quit_;
}

void Window::hide() {
    if (!native_->hwnd) return;
    set_captured(false);
    ShowWindow(native_->hwnd, SW_HIDE);
}

void* Window::native_handle() const {
    return native_->hwnd;
}

void* Window::native_display() const {
    return nullptr;
}

void* Window::toolkit_handle() const {
    return native_->hwnd;
}

// Brings the cursor in line with holds_mouse() and may be called repeatedly: clip and position are
// simply set again, while ShowCursor is called on a change only.
void Window::apply_cursor_state() {
    const bool hold = native_->hwnd && holds_mouse();
    native_->access_keys.set_access_keys_off(hold);
    if (hold) {
        const RECT box = held_cursor_box(native_->hwnd);
        ClipCursor(&box);
        // Centring puts the cursor back inside the box at once, with equal room on every side.
        SetCursorPos((box.left + box.right) / 2, (box.top + box.bottom) / 2);
    } else {
        ClipCursor(nullptr);
    }
    if (hold != native_->cursor_hidden) {
        native_->cursor_hidden = hold;
        // ShowCursor changes a counter rather than a flag. Hiding twice would take two calls to
        // undo, hence the comparison with cursor_hidden.
        ShowCursor(!hold);
    }
}

bool Window::read_cursor(int& x, int& y) const {
    POINT point;
    // On failure x and y keep their old values.
    if (!GetCursorPos(&point) || !ScreenToClient(native_->hwnd, &point)) return false;
    x = point.x;
    y = point.y;
    return true;
}

void Window::move_cursor(int x, int y) {
    // Takes client coordinates, the same ones read_cursor gives.
    POINT point{x, y};
    ClientToScreen(native_->hwnd, &point);
    SetCursorPos(point.x, point.y);
}

// Expects display_mode_ to hold the old mode still, since that decides whether the present
// position is worth saving. The size is ignored for borderless, which covers the whole monitor.
void Window::place(DisplayMode mode, PixelSize size) {
    const HWND hwnd = native_->hwnd;
    const auto restyle = [hwnd](DWORD style, HWND order, POINT position, PixelSize outer) {
        // This replaces the entire style, so a window without WS_VISIBLE added here would count as
        // hidden.
        SetWindowLongPtrW(hwnd, GWL_STYLE, style | WS_VISIBLE);
        // Windows caches the frame; SWP_FRAMECHANGED makes it work the frame out again for the new
        // style.
        SetWindowPos(hwnd, order, position.x, position.y, outer.width, outer.height,
                     SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
    };
    if (mode == DisplayMode::borderless) {
        RECT frame;
        // Going from borderless to borderless must not save the monitor's corner as the framed
        // position.
        if (display_mode_ == DisplayMode::windowed && GetWindowRect(hwnd, &frame)) {
            native_->saved_frame = POINT{frame.left, frame.top};
        }
        // Asked before the restyle, so the window fills the monitor it is on now.
        const auto monitor = monitor_of(hwnd);
        const POINT origin = monitor ? POINT{monitor->rcMonitor.left, monitor->rcMonitor.top} : POINT{};
        restyle(WS_POPUP, HWND_TOP, origin, monitor_size());
    } else {
        const PixelSize outer = framed_size(size);
        const POINT position = native_->saved_frame.value_or(centred_position(outer));
        // A saved corner of (-8, -8), which a maximised window has, becomes (0, 0).
        restyle(WS_OVERLAPPEDWINDOW, HWND_NOTOPMOST, {std::max(position.x, 0L), std::max(position.y, 0L)}, outer);
    }
    // Read back rather than taken from the request, because Windows may limit a window's size.
    size_ = client_size(hwnd);
}

PixelSize Window::monitor_size() const {
    const auto monitor = monitor_of(native_->hwnd);
    return monitor ? size_of(monitor->rcMonitor) : primary_screen_size();
}

PixelSize Window::max_client_size() const {
    const auto monitor = monitor_of(native_->hwnd);
    if (!monitor) return monitor_size();
    // The work area leaves out the taskbar. With 1920 by 1040 of it and a frame of 16 by 39, the
    // largest client area is 1904 by 1001.
    const PixelSize work_area = size_of(monitor->rcWork);
    const PixelSize frame = framed_size({0, 0});
    return {work_area.width - frame.width, work_area.height - frame.height};
}

std::vector<PixelSize> Window::monitor_modes() const {
    std::vector<PixelSize> modes;
    const auto monitor = monitor_of(native_->hwnd);
    DEVMODEW mode{};
    mode.dmSize = sizeof mode;
    // Counts up until Windows has no further mode; without a monitor the list stays empty. Modes
    // that differ only in refresh rate or colour depth give the same size again, so callers must
    // expect duplicates.
    for (DWORD index = 0; monitor && EnumDisplaySettingsW(monitor->szDevice, index, &mode); ++index) {
        modes.push_back({static_cast<int>(mode.dmPelsWidth), static_cast<int>(mode.dmPelsHeight)});
    }
    return modes;
}

}  // namespace eng
