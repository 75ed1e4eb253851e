// The window on Linux: SDL over X11.
#include "Engine/Platform/Window.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <optional>

#include "Engine/Core/Log.h"
#include "Engine/Platform/Sdl/Keyboard.h"
#include "Engine/Platform/Sdl/Subsystem.h"

namespace eng {
namespace {

// Runs the game's window on SDL's event queue. pump_messages empties the queue into
// Native::handle_event, which drops unwanted events, offers the rest to the message hook and
// writes what remains into the owner's input, touches, size, focus and quit flag. The window
// manager adds its frame some time after a window appears or leaves the whole screen, so
// finish_placing and fit_frame_once run after the events and correct place and size once the
// borders are known. place switches between borderless and windowed and remembers the outer corner
// of the frame for the way back.
struct Modifier {
    int generic, left, right;
};

constexpr Modifier modifiers[] = {
    {key::shift, key::left_shift, key::right_shift},
    {key::control, key::left_control, key::right_control},
    {key::alt, key::left_alt, key::right_alt},
};

// Buttons beyond these five give nothing, and handle_event then leaves the input alone.
std::optional<MouseButton> mouse_button_of(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return MouseButton::left;
        case SDL_BUTTON_RIGHT: return MouseButton::right;
        case SDL_BUTTON_MIDDLE: return MouseButton::middle;
        case SDL_BUTTON_X1: return MouseButton::extra_1;
        case SDL_BUTTON_X2: return MouseButton::extra_2;
        default: return std::nullopt;
    }
}

bool is_user_input(const SDL_Event& event) {
    if (event.type == SDL_WINDOWEVENT) {
        // Of the window's own events only the focus counts as input; resizing and closing still
        // reach a passive window.
        return event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || event.window.event == SDL_WINDOWEVENT_FOCUS_LOST;
    }
    // SDL numbers the events of keyboards, mice, pads and touch screens in one block.
    return event.type >= SDL_KEYDOWN && event.type < SDL_CLIPBOARDUPDATE;
}

// SDL repeats a finger as a mouse, which suits the menus but would fire the gun.
bool is_finger_as_mouse(const SDL_Event& event) {
    if (event.type == SDL_MOUSEMOTION) return event.motion.which == SDL_TOUCH_MOUSEID;
    // A finger's button-up is let through, so that a press from before the mouse was captured
    // still gets its release.
    return event.type == SDL_MOUSEBUTTONDOWN && event.button.which == SDL_TOUCH_MOUSEID;
}

}  // namespace

class Window::Native {
public:
    explicit Native(Window& owner) : owner_(owner) {}

    ~Native() {
        // Runs before the members are destroyed, so the window goes while the video subsystem is
        // still up.
        if (window) SDL_DestroyWindow(window);
    }

    void handle_event(const SDL_Event& event);
    void place_frame(SDL_Point frame);
    void finish_placing();
    void fit_frame_once();

    // Display 0 stands in when there is no window yet or SDL cannot tell, so sizes can be asked
    // for before create.
    int display() const { return window ? std::max(SDL_GetWindowDisplayIndex(window), 0) : 0; }

    SdlSubsystem video{SDL_INIT_VIDEO};
    SDL_Window* window = nullptr;
    // Filled in by create; native_handle and native_display read from it.
    SDL_SysWMinfo system{};
    // Holds the centred marker until the window first goes borderless, when place stores a real
    // position.
    SDL_Point windowed_position{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED};  // of the frame, outside the borders
    std::optional<SDL_Point> frame_to_place;  // until the window manager has framed the window again
    // Set once and not cleared here, so that a size the player chooses later is not undone.
    bool frame_fitted = false;

private:
    void on_window_event(const SDL_WindowEvent& event);
    void on_key(const SDL_KeyboardEvent& event);
    void on_finger(const SDL_TouchFingerEvent& event);

    Window& owner_;
};

void Window::Native::handle_event(const SDL_Event& event) {
    if (owner_.passive_ && is_user_input(event)) return;
    if (owner_.captured_ && is_finger_as_mouse(event)) return;
    // The hook gets the event's address as its last argument, good only during the call. If it
    // returns true the event ends here and the input does not see it.
    if (owner_.message_hook && owner_.message_hook(window, event.type, 0, reinterpret_cast<intptr_t>(&event))) return;

    InputState& input = owner_.input;
    switch (event.type) {
        case SDL_QUIT: owner_.quit_ = true; break;
        case SDL_WINDOWEVENT: on_window_event(event.window); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: on_key(event.key); break;
        case SDL_MOUSEMOTION:
            // Several motions may come in one pump, so they are added up.
            input.dx += static_cast<float>(event.motion.xrel);
            input.dy += static_cast<float>(event.motion.yrel);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (const auto button = mouse_button_of(event.button.button)) {
                input.set_mouse_button(*button, event.type == SDL_MOUSEBUTTONDOWN);
            }
            break;
        case SDL_MOUSEWHEEL: input.wheel += event.wheel.preciseY; break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: on_finger(event.tfinger); break;
        default: break;
    }
}

void Window::Native::on_window_event(const SDL_WindowEvent& event) {
    // All of the program's SDL windows share one queue.
    if (event.windowID != SDL_GetWindowID(window)) return;
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: owner_.on_size({event.data1, event.data2}); break;
        case SDL_WINDOWEVENT_MINIMIZED: owner_.minimized_ = true; break;
        // A minimized window may come back maximized, so both events end that state.
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: owner_.minimized_ = false; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: owner_.on_focus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: owner_.on_focus(false); break;
        case SDL_WINDOWEVENT_CLOSE: owner_.quit_ = true; break;
        default: break;
    }
}

void Window::Native::on_key(const SDL_KeyboardEvent& event) {
    const int code = key_code_of(event.keysym);
    if (code == key::none) return;
    const bool down = event.type == SDL_KEYDOWN;
    InputState& input = owner_.input;
    input.set_key(code, down);
    // Either side also sets the common code, so a test for key::shift need not ask for both keys.
    for (const Modifier& modifier : modifiers) {
        if (code == modifier.left || code == modifier.right) input.set_key(modifier.generic, down);
    }
    // Relies on the common code that an earlier event of either Alt key has set.
    if (down && code == key::f4 && input.is_down(key::alt)) owner_.quit_ = true;
}

void Window::Native::on_finger(const SDL_TouchFingerEvent& event) {
    const int id = static_cast<int>(event.fingerId);
    // SDL gives the place as a share of the window: 0.5 in a window 1280 wide is 640.
    const float x = event.x * static_cast<float>(owner_.width());
    const float y = event.y * static_cast<float>(owner_.height());
    switch (event.type) {
        case SDL_FINGERDOWN: owner_.touches_.press(id, x, y); break;
        case SDL_FINGERMOTION: owner_.touches_.move(id, x, y); break;
        default: owner_.touches_.release(id); break;
    }
}

void enable_dpi_awareness() {
    // X11 always speaks in real pixels.
}

Window::Window() : native_(std::make_unique<Native>(*this)) {}

Window::~Window() {
    // Has to come while native_ still exists, since letting go of the mouse works on its window.
    set_captured(false);
}

bool Window::create(const WindowDesc& desc) {
    if (native_->video.running()) {
        // Read when the window is created and shown, so it comes first. It is written in both
        // cases, or the value for an earlier passive window would still hold.
        SDL_SetHint(SDL_HINT_WINDOW_NO_ACTIVATION_WHEN_SHOWN, desc.passive ? "1" : "0");
        native_->window = SDL_CreateWindow(desc.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                           desc.width, desc.height, SDL_WINDOW_RESIZABLE);
    }
    // SDL_GetWindowWMInfo refuses a structure whose version is not filled in.
    SDL_VERSION(&native_->system.version);
    // Also reached when the video subsystem did not start, as window is then still null.
    if (!native_->window || !SDL_GetWindowWMInfo(native_->window, &native_->system)) {
        log_print(LogLevel::error, "Window: %s", SDL_GetError());
        return false;
    }
    passive_ = desc.passive;
    SDL_SetWindowMinimumSize(native_->window, minimum_size.width, minimum_size.height);
    // Read back because the minimum size may just have enlarged the window.
    SDL_GetWindowSize(native_->window, &size_.width, &size_.height);
    if (desc.mode != DisplayMode::windowed) set_display_mode(desc.mode, desc.width, desc.height);
    return true;
}

bool Window::pump_messages() {
    touches_.begin_frame();
    SDL_Event event;
    while (native_->window && SDL_PollEvent(&event)) {
        native_->handle_event(event);
    }
    // Neither call waits for a particular event; each is tried again at every pump until the
    // borders are known.
    native_->finish_placing();
    native_->fit_frame_once();
    return !quit_;
}

namespace {

// The window manager's frame round the client area; none without a window manager.
SDL_Point border_offset(SDL_Window* window) {
    int top = 0;
    int left = 0;
    // Zeros are also what comes back while the frame is not there yet, and finish_placing takes
    // them that way.
    if (SDL_GetWindowBordersSize(window, &top, &left, nullptr, nullptr) != 0) return {0, 0};
    return {left, top};
}

}  // namespace

// SDL places the client area. Leaving the whole screen, the window has no frame until the window manager has drawn
// one again, so the frame's place is asked for once more when its borders are known.
void Window::Native::place_frame(SDL_Point frame) {
    if (frame.x == SDL_WINDOWPOS_CENTERED) {  // never framed before: in the middle, as at the start
        SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        return;
    }
    const SDL_Point borders = border_offset(window);
    // A frame wanted at (100, 80) with borders of 4 on the left and 30 on top puts the client area
    // at (104, 110). Negative places become 0, so that the title bar does not end up beyond the
    // top or left edge.
    SDL_SetWindowPosition(window, std::max(frame.x, 0) + borders.x, std::max(frame.y, 0) + borders.y);
    frame_to_place = frame;
}

void Window::Native::finish_placing() {
    if (!frame_to_place) return;
    const SDL_Point borders = border_offset(window);
    // Not framed yet, so the request stays for the next pump. Without a window manager it simply
    // stays open.
    if (borders.x == 0 && borders.y == 0) return;
    // The same sum as in place_frame, now with real borders. If they were still unknown there, the
    // client area went to (100, 80) and now moves on to (104, 110).
    const SDL_Point wanted{std::max(frame_to_place->x, 0) + borders.x, std::max(frame_to_place->y, 0) + borders.y};
    SDL_Point now;
    SDL_GetWindowPosition(window, &now.x, &now.y);
    if (now.x != wanted.x || now.y != wanted.y) SDL_SetWindowPosition(window, wanted.x, wanted.y);
    // Dropped even if nothing had to move, or the window would be pulled back whenever the player
    // drags it.
    frame_to_place.reset();
}

// The size asked for is fitted to the work area before the window exists, when its frame is not known yet. Once the
// window manager has framed it, a window that with its frame is larger than the work area is made as large as fits.
void Window::Native::fit_frame_once() {
    if (frame_fitted || owner_.passive_ || owner_.display_mode_ != DisplayMode::windowed) return;
    int top = 0, left = 0, bottom = 0, right = 0;
    // Borders that add up to 0 mean that there is no frame yet; frame_fitted stays false and the
    // next pump tries again.
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0 || top + left + bottom + right == 0) return;
    // Set before the remaining checks, so the fitting is tried only once, even if the work area
    // cannot be read.
    frame_fitted = true;
    SDL_Rect work_area;
    if (SDL_GetDisplayUsableBounds(display(), &work_area) != 0) return;
    // With a work area of 1366x728 and borders of 1 left, 1 right, 30 top and 1 bottom, the room
    // is 1364x697, and a client area of 1280x720 becomes 1280x697.
    const PixelSize room{work_area.w - left - right, work_area.h - top - bottom};
    const PixelSize now = owner_.size_;
    if (now.width <= room.width && now.height <= room.height) return;
    const PixelSize fitted{std::min(now.width, room.width), std::min(now.height, room.height)};
    SDL_SetWindowSize(window, fitted.width, fitted.height);
    // Puts the corner of the frame, not of the client area, into the corner of the work area.
    SDL_SetWindowPosition(window, work_area.x + left, work_area.y + top);
    log_print(LogLevel::info, "Window: %dx%d with its frame does not fit the screen; it is %dx%d", now.width,
              now.height, fitted.width, fitted.height);
}

void Window::hide() {
    if (!native_->window) return;
    set_captured(false);
    SDL_HideWindow(native_->window);
}

void* Window::native_handle() const {
    // An X11 window is a number, carried here in a pointer and not to be followed. The x11 member
    // applies because SDL is started with its X11 driver.
    return reinterpret_cast<void*>(native_->system.info.x11.window);
}

void* Window::native_display() const {
    return native_->system.info.x11.display;
}

void* Window::toolkit_handle() const {
    return native_->window;
}

void Window::apply_cursor_state() {
    // In relative mode SDL hides the cursor and reports movement alone, so turning is not stopped
    // by the edge of the screen.
    if (native_->window) SDL_SetRelativeMouseMode(holds_mouse() ? SDL_TRUE : SDL_FALSE);
}

bool Window::read_cursor(int& x, int& y) const {
    SDL_Point origin;
    SDL_GetWindowPosition(native_->window, &origin.x, &origin.y);
    // Asks for the place on the whole desktop and takes off the client area's corner: a mouse at
    // (500, 300) over a window at (100, 80) gives (400, 220). Outside the window the result may be
    // negative or beyond its size.
    SDL_GetGlobalMouseState(&x, &y);
    x -= origin.x;
    y -= origin.y;
    return true;
}

void Window::move_cursor(int x, int y) {
    SDL_WarpMouseInWindow(native_->window, x, y);
}

void Window::place(DisplayMode mode, PixelSize size) {
    SDL_Window* window = native_->window;
    SDL_Point& windowed = native_->windowed_position;
    if (mode == DisplayMode::borderless) {
        // Needs display_mode_ to hold the old mode still. Without this test, a second call for
        // borderless would store the corner of the screen as the windowed place.
        if (display_mode_ == DisplayMode::windowed) {
            SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
            const SDL_Point borders = border_offset(window);
            // The reverse of the sum in place_frame: a client area at (104, 110) is stored as a
            // frame at (100, 80).
            windowed = {windowed.x - borders.x, windowed.y - borders.y};
        }
        // Placed by hand first, for a display without a window manager to grant the request.
        SDL_Rect monitor;
        if (SDL_GetDisplayBounds(native_->display(), &monitor) == 0) {
            SDL_SetWindowPosition(window, monitor.x, monitor.y);
            SDL_SetWindowSize(window, monitor.w, monitor.h);
        }
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        // The whole screen is left and a maximized window restored first, so that size and place
        // apply to a normal window.
        SDL_SetWindowFullscreen(window, 0);
        SDL_RestoreWindow(window);
        SDL_SetWindowSize(window, size.width, size.height);
        native_->place_frame(windowed);
    }
    // What the window really has now, which may differ from what was asked for.
    SDL_GetWindowSize(window, &size_.width, &size_.height);
}

PixelSize Window::monitor_size() const {
    SDL_Rect monitor;
    if (SDL_GetDisplayBounds(native_->display(), &monitor) != 0) return {};
    return {monitor.w, monitor.h};
}

PixelSize Window::max_client_size() const {
    SDL_Rect work_area;
    // Without a known work area the whole monitor has to do.
    if (SDL_GetDisplayUsableBounds(native_->display(), &work_area) != 0) return monitor_size();
    int top = 0, left = 0, bottom = 0, right = 0;
    // Before create the borders count as 0, so the answer may be too large by the frame, which
    // fit_frame_once later makes up for.
    if (native_->window) SDL_GetWindowBordersSize(native_->window, &top, &left, &bottom, &right);
    return {work_area.w - left - right, work_area.h - top - bottom};
}

std::vector<PixelSize> Window::monitor_modes() const {
    std::vector<PixelSize> modes;
    const int display = native_->display();
    // A failed count is negative, so the loop does not run and the list stays empty.
    for (int index = 0; index < SDL_GetNumDisplayModes(display); ++index) {
        SDL_DisplayMode mode;
        // SDL lists a size once for each refresh rate, so the same size may appear several times.
        if (SDL_GetDisplayMode(display, index, &mode) == 0) modes.push_back({mode.w, mode.h});
    }
    return modes;
}

}  // namespace eng
