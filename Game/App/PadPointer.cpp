/*
 * Turns the pad's state into mouse and Escape input, given both to the window's input and to
 * ImGui. Each update() first settles the buttons, sending only what differs from the latches, and
 * then moves and scrolls if the menus have the pad. The mouse may move the same cursor in between,
 * so each move first decides whether to start from pad_cursor or from where the cursor is now.
 */
#include "Game/App/PadPointer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Engine/Platform/Window.h"
#include "Engine/Ui/UiLayer.h"
#include "Game/Client/Controller.h"
#include "Game/Ui/Kit/LayoutSpace.h"

namespace brn {
namespace {

constexpr float stick_at_rest = 0.01f;
constexpr float window_heights_per_second = 1500.0f / 900;
constexpr float wheel_notches_per_second = 14;
// Further than this from where the pad left it, the cursor has been moved by the mouse.
constexpr float mouse_moved_pixels = 1.5f;

constexpr float arrived_pixels = 2.5f;
constexpr float full_stick_pixels = 160;
constexpr float gentlest_stick = 0.06f;

}  // namespace

void PadPointer::update(Rivals rivals, float dt) {
    const eng::PadState& pad = controller_.state();
    const bool available = controller_.pad_active && !rivals.binding;
    const bool pointing = available && !rivals.playing;

    // These run even when the pad is not pointing: `down` is then false, so a button held while a
    // match begins is released rather than left stuck. Start asks only for `available`, and so
    // works as Escape during play too.
    send_escape(start_down_, available && pad.is_down(eng::pad::start));
    send_escape(back_down_, pointing && pad.is_down(eng::pad::b));
    send_click(left_down_, eng::MouseButton::left, pointing && pad.is_down(eng::pad::a));
    send_click(right_down_, eng::MouseButton::right, pointing && pad.is_down(eng::pad::x));
    if (!pointing) return;

    move(dt);
    if (std::fabs(pad.ry) > stick_at_rest) ImGui::GetIO().AddMouseWheelEvent(0, pad.ry * wheel_notches_per_second * dt);
}

void PadPointer::send_escape(bool& latch, bool down) {
    if (std::exchange(latch, down) == down) return;
    window_.input.set_key(eng::key::escape, down);
    ImGui::GetIO().AddKeyEvent(ImGuiKey_Escape, down);
}

void PadPointer::send_click(bool& latch, eng::MouseButton button, bool down) {
    if (std::exchange(latch, down) == down) return;
    window_.input.set_mouse_button(button, down);
    ImGui::GetIO().AddMouseButtonEvent(static_cast<int>(button), down);
}

void PadPointer::move(float dt) {
    const eng::PadState& pad = controller_.state();
    const float push = std::hypot(pad.lx, pad.ly);
    if (push <= stick_at_rest) return;

    const auto width = static_cast<float>(std::max(window_.width(), 1));
    const auto height = static_cast<float>(std::max(window_.height(), 1));
    const float pixels = height * window_heights_per_second * std::min(push, 1.0f) * dt;
    // Dividing by push leaves the direction alone, as the speed is already in `pixels`. At height
    // 900, a full push for 0.01 s moves 15 pixels. The pad's y points up and the screen's down,
    // hence the minus.
    const ImVec2 moved = starting_point() + ImVec2(pad.lx, -pad.ly) * (pixels / push);
    pad_cursor = {std::clamp(moved.x, 0.0f, width - 1), std::clamp(moved.y, 0.0f, height - 1)};
    if (window_.passive()) {
        ui_.test_pointer = pad_cursor;
    } else {
        window_.set_cursor_pos(pad_cursor.x, pad_cursor.y);
    }
}

ImVec2 PadPointer::position() const {
    return placed() ? pad_cursor
                    : ImVec2(static_cast<float>(window_.width()), static_cast<float>(window_.height())) / 2;
}

ImVec2 PadPointer::starting_point() const {
    if (window_.passive()) return position();
    ImVec2 cursor = position();
    window_.cursor_pos(cursor.x, cursor.y);
    // Rounding keeps the fractions of slow pushes: with pad_cursor.x at 100.4 and the cursor read
    // as 100, the drift is 0 and the move goes on from 100.4.
    const float drift =
        std::max(std::fabs(cursor.x - std::round(pad_cursor.x)), std::fabs(cursor.y - std::round(pad_cursor.y)));
    return !placed() || drift > mouse_moved_pixels ? cursor : pad_cursor;
}

bool PadPointer::steer_test_pad(float x, float y) {
    const ImVec2 way = ui::kit::to_screen(x, y) - position();
    const float distance = std::hypot(way.x, way.y);
    test_pad = {.buttons = test_pad.buttons};
    if (distance > arrived_pixels) {
        // Slows down on approach: 80 pixels away gives a push of 0.5. At 5 pixels 0.03 is raised
        // to 0.06, still above stick_at_rest.
        const float push = std::clamp(distance / full_stick_pixels, gentlest_stick, 1.0f);
        test_pad.lx = way.x / distance * push;
        test_pad.ly = -way.y / distance * push;
    }
    controller_.pads.set_test_state(&test_pad);
    return distance <= arrived_pixels;
}

}  // namespace brn
