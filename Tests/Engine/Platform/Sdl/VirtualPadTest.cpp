// The Linux pad path, with SDL's virtual controllers.
#include <SDL.h>
#include <gtest/gtest.h>

#include "Engine/Platform/GamePads.h"

namespace eng {
namespace {

// Attaches virtual SDL controllers, so that GamePads goes through finding, reading, rumbling and
// losing a pad without hardware. One GamePads object serves both models in turn, which also shows
// that a new pad is picked up after another has gone. What the rumble callback stores in motors
// tells the test what was sent.
TEST(SdlPads, AControllerIsFoundReadRumbledAndLetGo) {
    struct Model {
        Uint16 vendor, product;
        PadKind kind;
    };
    GamePads pads;
    for (const Model model : {Model{0x045E, 0x028E, PadKind::xbox}, {0x054C, 0x0CE6, PadKind::dualsense}}) {
        std::pair<int, int> motors;
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.vendor_id = model.vendor;
        desc.product_id = model.product;
        // SDL hands this pointer to Rumble as its first argument. The device is detached before
        // motors goes out of scope at the end of the loop body.
        desc.userdata = &motors;
        desc.Rumble = [](void* heard, Uint16 low, Uint16 high) {
            *static_cast<std::pair<int, int>*>(heard) = {low, high};
            return 0;
        };
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(index, 0) << SDL_GetError();
        pads.poll();
        pads.poll();
        // SDL finds a joystick by its instance id once it has been opened, so the polls must come
        // first.
        SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
        SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_Y, SDL_PRESSED);
        SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, INT16_MIN);
        SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_RIGHTX, 3000);  // within the dead zone
        SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, INT16_MAX);
        pads.poll();
        const PadState& state = pads.state();
        EXPECT_EQ(state.kind, model.kind);
        EXPECT_EQ(state.buttons, pad::y | pad::right_trigger);
        // SDL's vertical axis grows downwards: INT16_MIN is the stick pushed fully up, which reads
        // as +1.
        EXPECT_EQ(std::tuple(state.lx, state.ly, state.rx, state.lt, state.rt), std::tuple(0, 1, 0, 0, 1));

        pads.rumble(1, 0.5f);
        // Strengths are scaled to 16 bits and cut: 0.5 * 65535 = 32767.5 becomes 32767.
        EXPECT_EQ(motors, std::pair(65535, 32767));
        pads.rumble(0, 0);
        EXPECT_EQ(motors, std::pair(0, 0));

        SDL_JoystickDetachVirtual(index);
        pads.poll();
        EXPECT_FALSE(state.connected);
    }
}

}  // namespace
}  // namespace eng
