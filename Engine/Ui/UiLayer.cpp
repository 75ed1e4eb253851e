// Starts Dear ImGui and its back ends, and frames the game's UI with the scale and the toasts.
#include "Engine/Ui/UiLayer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Engine/Core/Clock.h"
#include "Engine/Core/Log.h"
#include "Engine/Gfx/Device.h"
#include "Engine/Platform/Window.h"
#include "Engine/Ui/Context.h"
#include "Engine/Ui/PlatformBackEnd.h"
#include "Engine/Ui/ToastCards.h"

namespace eng {
namespace {

constexpr float least_scale = 0.5f;
constexpr float greatest_scale = 4;
// A window 1000 pixels high asks for 1000 / 900 = 1.111; times 40 that is 44.4, so the UI is drawn
// at 44 / 40 = 1.1.
constexpr float scale_steps = 40;  // so that dragging the window's edge does not make fonts of every size
// A threshold rather than a test for equality: no_pointer is about -3.4e38 and falls below it,
// while a real pixel position lies far above.
constexpr float no_pointer_below = -1e37f;
// Dear ImGui wants a time step above zero, and two readings of the clock can be equal.
constexpr double shortest_frame_seconds = 1e-6;
constexpr float longest_toast_step_seconds = 0.25f;  // a stalled frame must not use up a toast's time

}  // namespace

UiLayer::UiLayer() = default;

UiLayer::~UiLayer() {
    shutdown();
}

// Gives true once both back ends run. window_ and device_ are set only after their own back end
// has started, so the shutdown() on failure undoes just the parts that succeeded.
bool UiLayer::init(Window& window, Device& device, StyleFunction style) {
    shutdown();
    ImGui::CreateContext();
    context_ = std::make_unique<ui::Context>();
    ImGuiIO& io = ImGui::GetIO();
    io.UserData = context_.get();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    fonts_ = load_ui_fonts(*io.Fonts);
    style_ = std::move(style);
    frame_started_at_ = now_seconds();

    if (ui::platform_back_end::init(window.toolkit_handle())) {
        window_ = &window;
        // A passive window gets no hook, so real messages do not mix with the events of a test
        // run.
        if (!window.passive()) window.message_hook = ui::platform_back_end::handle_message;
        if (device.ui_init()) device_ = &device;
    }
    if (device_) return true;
    log_print(LogLevel::error, "UI: Dear ImGui's back ends could not start");
    shutdown();
    return false;
}

// Undoes init() in reverse. The hook goes before the back end that it calls, and both back ends go
// before the ImGui context they work on. Calling it twice is harmless, as the second call finds no
// context_.
void UiLayer::shutdown() {
    if (!context_) return;
    if (device_) device_->ui_shutdown();
    if (window_) {
        window_->message_hook = nullptr;
        ui::platform_back_end::shutdown();
    }
    ImGui::DestroyContext();
    context_.reset();
    device_ = nullptr;
    window_ = nullptr;
    fonts_ = {};
    scale_ = 0;
}

// Needs a successful init(), since device_ and window_ are used unchecked. Style, window size,
// time step and mouse events must all be in place before NewFrame(), which reads them.
void UiLayer::begin(float scale) {
    apply_scale(scale);
    device_->ui_new_frame();
    gather_input();
    ImGui::NewFrame();
    context_->tweens.forget_unused(ImGui::GetTime());
}

void UiLayer::end() {
    // Comes before Render(), which closes the draw lists, and before the flag below is taken, so
    // that a toast on show counts as movement in this same frame.
    draw_toasts();
    context_->was_animating = std::exchange(context_->animating, false);
    ImGui::Render();
    // The device draws the UI into the current target, and this layer's UI belongs in the window.
    device_->set_render_target(device_->back_buffer());
    device_->ui_render();
}

bool UiLayer::wants_text_input() const {
    return context_ && ImGui::GetIO().WantTextInput;
}

bool UiLayer::has_pointer() const {
    return context_ && (ImGui::IsWindowHovered(ImGuiHoveredFlags_AnyWindow) || ImGui::IsAnyItemActive());
}

bool UiLayer::has_keyboard() const {
    return context_ && ImGui::GetIO().WantCaptureKeyboard;
}

bool UiLayer::animating() const {
    return context_ && context_->was_animating;
}

void UiLayer::apply_scale(float scale) {
    scale = std::round(std::clamp(scale, least_scale, greatest_scale) * scale_steps) / scale_steps;
    // scale_ is 0 after construction and after shutdown(), which no clamped scale can equal, so
    // the first begin() always applies the style.
    if (scale == scale_) return;
    scale_ = scale;
    // ScaleAllSizes() multiplies the sizes in place; starting from the live style would scale them
    // again at each change.
    ImGuiStyle style;
    if (style_) style_(style);
    style.ScaleAllSizes(scale);
    style.FontScaleMain = scale;
    ImGui::GetStyle() = style;
}

void UiLayer::gather_input() {
    ImGuiIO& io = ImGui::GetIO();
    const double previous_start = std::exchange(frame_started_at_, now_seconds());
    // The back end polls the real mouse and keys, which would cancel the events that a test run has queued.
    if (window_->passive()) {
        io.DisplaySize = {static_cast<float>(window_->width()), static_cast<float>(window_->height())};
        io.DeltaTime = static_cast<float>(std::max(frame_started_at_ - previous_start, shortest_frame_seconds));
    } else {
        ui::platform_back_end::new_frame();
    }
    // A test pointer that is set wins on any window. Without one, a passive window reports that
    // there is no mouse, and otherwise the back end's own reading stands.
    if (test_pointer.x >= no_pointer_below) {
        io.AddMousePosEvent(test_pointer.x, test_pointer.y);
    } else if (window_->passive()) {
        io.AddMousePosEvent(no_pointer.x, no_pointer.y);
    }
}

void UiLayer::draw_toasts() {
    const ImGuiIO& io = ImGui::GetIO();
    ui::ToastList& toasts = context_->toasts;
    toasts.advance(std::min(io.DeltaTime, longest_toast_step_seconds));
    if (toasts.on_show().empty()) return;
    context_->animating = true;
    ui::draw_toast_cards(*ImGui::GetForegroundDrawList(), toasts.on_show(),
                         {.area_min = {0, std::clamp(top_band, 0.0f, io.DisplaySize.y / 2)},
                          .area_max = io.DisplaySize,
                          .corner = context_->toast_corner,
                          .scale = scale_,
                          .font = fonts_.regular});
}

}  // namespace eng
