// Lets a game pad work the menus: the left stick moves the pointer, the right one scrolls, and buttons click.
#pragma once

#include <imgui.h>

#include "Engine/Platform/KeyCodes.h"
#include "Engine/Platform/PadState.h"

namespace eng {
class UiLayer;
class Window;
}  // namespace eng

namespace brn {

class Controller;

class PadPointer {
public:
    // What else wants the pad in this frame.
    struct Rivals {
        bool binding = false;  // the options wait for a button to bind
        bool playing = false;  // the match has the controls
    };

    PadPointer(Controller& controller, eng::Window& window, eng::UiLayer& ui)
        : controller_(controller), window_(window), ui_(ui) {}

    void update(Rivals rivals, float dt);

    // For the test run: pushes the test controller's stick towards a point of the layout space. True once it is there.
    bool steer_test_pad(float x, float y);

    eng::PadInput test_pad;

private:
    void send_escape(bool& latch, bool down);
    void send_click(bool& latch, eng::MouseButton button, bool down);
    void move(float dt);
    bool placed() const { return pad_cursor.x >= 0; }
    ImVec2 position() const;
    ImVec2 starting_point() const;

    Controller& controller_;
    eng::Window& window_;
    eng::UiLayer& ui_;
    ImVec2 pad_cursor{-1, -1};
    // What was last sent for each button.
    bool start_down_ = false;
    bool back_down_ = false;
    bool left_down_ = false;
    bool right_down_ = false;
};

}  // namespace brn
