// The program's one top-level window: the surface that is drawn into, the source of keyboard, mouse and touch input,
// and the place where a quit is asked for. Win32 on Windows, SDL over X11 on Linux. Main thread only.
#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Platform/InputState.h"
#include "Engine/Platform/TouchList.h"

namespace eng {

enum class DisplayMode { windowed, borderless };

struct PixelSize {
    int width = 0;
    int height = 0;

    auto operator<=>(const PixelSize&) const = default;
};

struct WindowDesc {
    std::string title;
    int width = 1280;  // of the client area
    int height = 720;
    DisplayMode mode = DisplayMode::windowed;
    bool passive = false;  // for test runs: takes no focus and ignores the user's keyboard and mouse
};

// Call before the first window is made, so that sizes are real pixels on a scaled display.
void enable_dpi_awareness();

class Window {
public:
    // Sees every message before the window does; true consumes it. Under SDL `handle` is the SDL_Window, `message` the
    // event's type and `lparam` the address of the SDL_Event.
    using MessageHook = std::function<bool(void* handle, uint32_t message, uint64_t wparam, int64_t lparam)>;

    MessageHook message_hook;
    InputState input;

    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool create(const WindowDesc& desc);

    // Handles everything that is waiting. False once the player has asked to close the window.
    bool pump_messages();

    // Lets the mouse go and takes the window off the screen; it is destroyed with this object.
    void hide();

    // What a render device draws into: the HWND, or the X11 window's id. Null before create().
    void* native_handle() const;
    // The X11 Display that the window lives on; null on Windows.
    void* native_display() const;
    // What the UI library's platform back end is started on: the HWND, or the SDL_Window.
    void* toolkit_handle() const;

    int width() const { return size_.width; }  // of the client area, in pixels
    int height() const { return size_.height; }
    PixelSize size() const { return size_; }
    bool focused() const { return focused_; }
    bool minimized() const { return minimized_; }
    bool passive() const { return passive_; }
    const std::vector<Touch>& touches() const { return touches_.current(); }

    // Whether the client size has changed since the last call.
    bool take_resized();

    // While captured and focused the cursor is hidden and held in place; the game reads input.dx and input.dy.
    void set_captured(bool captured);
    bool captured() const { return captured_; }
    bool holds_mouse() const { return captured_ && focused_ && !passive_; }

    // Writes the cursor's client position when it can be read; true when that lies inside the client area.
    bool cursor_pos(float& x, float& y) const;
    // Moves the system cursor, kept inside the client area. Only while the window has the focus and is not passive.
    void set_cursor_pos(float x, float y);

    DisplayMode display_mode() const { return display_mode_; }
    // The size is that of the client area in a window; borderless always covers the monitor.
    void set_display_mode(DisplayMode mode, int width, int height);

    // These ask about the monitor that holds the window, or the primary one before create().
    PixelSize monitor_size() const;
    PixelSize max_client_size() const;             // the largest framed window that fits the work area
    std::vector<PixelSize> display_modes() const;  // landscape only, ascending, no repeats

private:
    class Native;  // the system's half, in Win32/ or Sdl/

    static constexpr PixelSize minimum_size{640, 480};

    void on_size(PixelSize size);
    void on_focus(bool focused);

    // One of each a system.
    void apply_cursor_state();
    bool read_cursor(int& x, int& y) const;
    void move_cursor(int x, int y);
    void place(DisplayMode mode, PixelSize size);
    std::vector<PixelSize> monitor_modes() const;

    std::unique_ptr<Native> native_;
    TouchList touches_;
    PixelSize size_;
    DisplayMode display_mode_ = DisplayMode::windowed;
    bool focused_ = true;
    bool minimized_ = false;
    bool resized_ = false;
    bool quit_ = false;
    bool captured_ = false;
    bool passive_ = false;
};

}  // namespace eng
