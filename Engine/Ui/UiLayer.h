// Dear ImGui on a window and a render device, with the fonts, the UI scale, tweens and toasts.
// Like the library's own context, there is one at a time, used from the main thread.
#pragma once

#include <imgui.h>

#include <cfloat>
#include <functional>
#include <memory>

#include "Engine/Ui/UiFonts.h"

namespace eng {

class Device;
class Window;

namespace ui {
struct Context;
}

class UiLayer {
public:
    // Runs on a freshly defaulted style whenever the UI scale changes, before the sizes are scaled.
    using StyleFunction = std::function<void(ImGuiStyle&)>;

    static constexpr ImVec2 no_pointer{-FLT_MAX, -FLT_MAX};

    // Where the UI sees the mouse while the window is passive, as it is in a test run.
    ImVec2 test_pointer = no_pointer;
    // Pixels at the top of the window (half its height at most) that toasts keep clear of.
    float top_band = 0;

    UiLayer();
    ~UiLayer();

    // The window and the device must stay until shutdown().
    bool init(Window& window, Device& device, StyleFunction style = {});
    void shutdown();

    // Round every frame's UI. The scale is kept within 0.5..4 and rounded to a fortieth.
    void begin(float scale);
    void end();

    float scale() const { return scale_; }
    const UiFonts& fonts() const { return fonts_; }

    // A text field has the keyboard, so the game should read no keys.
    bool wants_text_input() const;
    // The pointer is over one of the UI's windows, or an item is being used: a click is the UI's.
    bool has_pointer() const;
    // An item is being used or a modal window is open: the keys are the UI's.
    bool has_keyboard() const;
    // Something was moving during the last frame.
    bool animating() const;

private:
    void apply_scale(float scale);
    void gather_input();
    void draw_toasts();

    Window* window_ = nullptr;
    Device* device_ = nullptr;
    StyleFunction style_;
    std::unique_ptr<ui::Context> context_;
    UiFonts fonts_;
    float scale_ = 0;
    double frame_started_at_ = 0;
};

}  // namespace eng
