// Pads on Linux: SDL's game controllers, with the dead zones that each family has on Windows.
#include <SDL.h>

#include <algorithm>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Platform/GamePads.h"
#include "Engine/Platform/PadReadings.h"
#include "Engine/Platform/Sdl/Subsystem.h"
#include "Engine/Platform/SonyReports.h"

namespace eng {
namespace {

// Polls the pads that SDL knows and reports at most one Xbox pad and one Sony pad per read. Each
// read updates SDL, drops pads that were unplugged, opens new ones, and then stamps each pad whose
// input changed with the number of the read; last_changed picks a pad of one family by those
// stamps. A pad's kind is settled when it is added, and decides how its axes are converted and
// which rumble call reaches it. If SDL's subsystem did not start, no pad is opened and read
// returns empty readings.
constexpr Uint32 longest_rumble_ms = 0xFFFF;

struct MappedButton {
    SDL_GameControllerButton from;
    uint32_t to;
};

// Both the back button and the touch pad's click set pad::back, so a pad that has both can use
// either.
constexpr MappedButton mapped_buttons[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, pad::dpad_up},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, pad::dpad_down},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, pad::dpad_left},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, pad::dpad_right},
    {SDL_CONTROLLER_BUTTON_START, pad::start},
    {SDL_CONTROLLER_BUTTON_BACK, pad::back},
    {SDL_CONTROLLER_BUTTON_TOUCHPAD, pad::back},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, pad::left_stick},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, pad::right_stick},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, pad::left_shoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, pad::right_shoulder},
    {SDL_CONTROLLER_BUTTON_A, pad::a},
    {SDL_CONTROLLER_BUTTON_B, pad::b},
    {SDL_CONTROLLER_BUTTON_X, pad::x},
    {SDL_CONTROLLER_BUTTON_Y, pad::y},
};

PadInput read_controller(SDL_GameController* controller, PadKind kind) {
    uint32_t buttons = 0;
    for (const MappedButton& button : mapped_buttons) {
        if (SDL_GameControllerGetButton(controller, button.from)) buttons |= button.to;
    }
    const int16_t lx = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX);
    const int16_t ly = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY);
    const int16_t rx = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_RIGHTX);
    const int16_t ry = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_RIGHTY);
    // SDL's triggers run from 0 to 32767, and dropping 7 bits makes that 0 to 255: 32767 becomes
    // 255 and 16384 becomes 128.
    const auto lt = static_cast<uint8_t>(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERLEFT) >> 7);
    const auto rt = static_cast<uint8_t>(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) >> 7);

    if (kind == PadKind::xbox) {
        // SDL counts down as positive, XInput up. Subtracting from -1 turns -32768 into 32767,
        // where a plain minus would give 32768, too much for 16 bits.
        const auto upward = [](int16_t downward) { return static_cast<int16_t>(-1 - downward); };
        return xbox_reading({buttons, lx, upward(ly), rx, upward(ry), lt, rt});
    }
    // Makes the bytes that sony_reading takes, with 128 as the middle: -32768 gives 0, 0 gives 128
    // and 32767 gives 255. The y axes keep down as positive here.
    const auto byte = [](int16_t axis) { return static_cast<uint8_t>((axis >> 8) + 128); };
    return sony_reading({buttons, byte(lx), byte(ly), byte(rx), byte(ry), lt, rt}, kind);
}

struct ControllerCloser {
    void operator()(SDL_GameController* controller) const { SDL_GameControllerClose(controller); }
};

struct Controller {
    std::unique_ptr<SDL_GameController, ControllerCloser> handle;
    PadInput reading;
    uint64_t changed_at = 0;  // a count of reads

    bool is_sony() const { return reading.kind != PadKind::xbox; }

    // Both strengths have to lie within 0 to 1, as a larger product would not fit 16 bits; 0.5
    // gives 32767. A new call replaces the rumble that is running, and zeros stop it. Otherwise it
    // lasts 65535 ms, about a minute, unless it is asked for again.
    void rumble(float low, float high) const {
        SDL_GameControllerRumble(handle.get(), static_cast<Uint16>(low * UINT16_MAX),
                                 static_cast<Uint16>(high * UINT16_MAX), longest_rumble_ms);
    }
};

class SdlPads final : public PadDevices {
public:
    SdlPads() {
        // They are polled, so their events would only fill the queue.
        SDL_JoystickEventState(SDL_IGNORE);
        SDL_GameControllerEventState(SDL_IGNORE);
    }

    Readings read() override {
        if (!subsystem_.running()) return {};
        // With the events ignored, nothing else here brings the state of the pads up to date.
        SDL_GameControllerUpdate();
        close_unplugged();
        open_new();
        // Counted before the pads are read, so a stamp is at least 1 and 0 means that a pad has
        // not changed since it was added.
        ++reads_;
        for (Controller& controller : controllers_) {
            const PadInput reading = read_controller(controller.handle.get(), controller.reading.kind);
            if (has_changed(controller.reading, reading)) controller.changed_at = reads_;
            // Replaces the kind as well, which is stored nowhere else, so the conversions have to
            // hand back the kind that the pad had.
            controller.reading = reading;
        }
        Readings readings;
        if (const Controller* xbox = last_changed(false)) readings.xbox = xbox->reading;
        if (const Controller* sony = last_changed(true)) readings.sony = sony->reading;
        return readings;
    }

    // Reaches only the Xbox pad that read would report. The result says whether there is such a
    // pad, not whether it can rumble.
    bool rumble_xbox(float low, float high) override {
        const Controller* xbox = last_changed(false);
        if (xbox) xbox->rumble(low, high);
        return xbox != nullptr;
    }

    // Goes to all Sony pads, not just the one touched last.
    void rumble_sony(float low, float high) override {
        for (const Controller& controller : controllers_) {
            if (controller.is_sony()) controller.rumble(low, high);
        }
    }

private:
    void close_unplugged() {
        std::erase_if(controllers_, [](const Controller& controller) {
            if (SDL_GameControllerGetAttached(controller.handle.get())) return false;
            log_print(LogLevel::info, "Pad: %s let go", pad_kind_name(controller.reading.kind));
            return true;
        });
    }

    // Each device is tried once: SDL's instance ids only grow, and plugging it in again gives a new one.
    void open_new() {
        // Compared with the mark from before the loop, because devices need not come in the order
        // of their ids. If 5 and then 4 are new, a mark that moved along would skip 4.
        const SDL_JoystickID newest_before = newest_tried_;
        for (int index = 0; index < SDL_NumJoysticks(); ++index) {
            const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
            if (id <= newest_before) continue;
            // Moved on before opening, so a device that cannot be opened as a controller is not
            // tried again at each read.
            newest_tried_ = std::max(newest_tried_, id);
            if (SDL_GameController* handle = SDL_GameControllerOpen(index)) add(handle);
        }
    }

    // Takes over the handle, which is closed when its entry leaves the list. Growing the list may
    // move the entries, so a pointer from last_changed must not be kept across a read.
    void add(SDL_GameController* handle) {
        const auto model = sony_model(SDL_GameControllerGetVendor(handle), SDL_GameControllerGetProduct(handle));
        Controller& controller = controllers_.emplace_back();
        controller.handle.reset(handle);
        // A pad that sony_model does not know is treated as an Xbox pad.
        controller.reading.kind = model ? model->kind : PadKind::xbox;
        if (model) SDL_GameControllerSetLED(handle, sony_light_bar.red, sony_light_bar.green, sony_light_bar.blue);
        log_print(LogLevel::info, "Pad: %s through SDL", model ? model->name : pad_kind_name(PadKind::xbox));
    }

    const Controller* last_changed(bool sony) const {
        std::vector<std::optional<uint64_t>> changed_at;
        for (const Controller& controller : controllers_) {
            // Pads of the other family get an empty place instead of being left out, so that the
            // index chosen below fits controllers_ as well.
            changed_at.push_back(controller.is_sony() == sony ? std::optional(controller.changed_at) : std::nullopt);
        }
        const auto chosen = latest_changed(changed_at);
        return chosen ? &controllers_[*chosen] : nullptr;
    }

    // Declared before the controllers so that it is destroyed after them: they have to be closed
    // while SDL's subsystem still runs.
    SdlSubsystem subsystem_{SDL_INIT_GAMECONTROLLER};
    std::vector<Controller> controllers_;
    // Starts below SDL's first id, 0, and equal to the -1 that SDL gives for an index that is no
    // longer valid, which is thereby skipped.
    SDL_JoystickID newest_tried_ = -1;
    uint64_t reads_ = 0;
};

}  // namespace

std::unique_ptr<PadDevices> open_pad_devices() {
    return std::make_unique<SdlPads>();
}

}  // namespace eng
