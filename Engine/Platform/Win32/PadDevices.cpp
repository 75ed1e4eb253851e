// Pads on Windows: XInput, polled on the caller's thread, and Sony pads as HID devices.
#include <windows.h>
#include <xinput.h>

#include "Engine/Core/Log.h"
#include "Engine/Platform/GamePads.h"
#include "Engine/Platform/PadReadings.h"
#include "Engine/Platform/Win32/HidPadScanner.h"
#include "Engine/Platform/Win32/Owners.h"

namespace eng {
namespace {

// Asking an empty XInput slot is slow.
constexpr int polls_between_searches = 60;
constexpr const wchar_t* xinput_library = L"xinput1_4.dll";

// Remembers one XInput slot and polls that alone; when it stops answering, the slot is forgotten
// and searches resume. Sony pads need no polling here, as the scanner keeps their readings on
// other threads.
class WindowsPads final : public PadDevices {
public:
    Readings read() override { return {read_xinput(), scanner_.latest_reading()}; }

    bool rumble_xbox(float low, float high) override {
        // The slot is found by read(), so this returns false until a read has found a pad.
        if (!user_ || !set_state_) return false;
        // Both strengths must lie within 0 to 1 to fit a WORD; 0.5 becomes 32767.
        XINPUT_VIBRATION motors{static_cast<WORD>(low * UINT16_MAX), static_cast<WORD>(high * UINT16_MAX)};
        set_state_(*user_, &motors);
        return true;
    }

    void rumble_sony(float low, float high) override { scanner_.rumble(low, high); }

private:
    std::optional<PadInput> read_xinput() {
        if (!get_state_) return std::nullopt;
        // The countdown moves only while no pad is known. After a search sets it to 60, the next
        // 60 reads skip the search and the one after them searches again.
        if (!user_ && rescan_countdown_-- <= 0) search();
        XINPUT_STATE state{};
        if (!user_ || get_state_(*user_, &state) != ERROR_SUCCESS) {
            // The countdown still stands at 60 from the search that found this pad, so a lost pad
            // is not looked for at once.
            user_.reset();
            return std::nullopt;
        }
        const XINPUT_GAMEPAD& pad = state.Gamepad;
        return xbox_reading({pad.wButtons, pad.sThumbLX, pad.sThumbLY, pad.sThumbRX, pad.sThumbRY, pad.bLeftTrigger,
                             pad.bRightTrigger});
    }

    void search() {
        rescan_countdown_ = polls_between_searches;
        for (int user = 0; user < XUSER_MAX_COUNT; ++user) {
            XINPUT_STATE state{};
            // The lowest slot that answers wins; further XInput pads are ignored.
            if (get_state_(user, &state) != ERROR_SUCCESS) continue;
            user_ = user;
            log_print(LogLevel::info, "Pad: XInput pad %d", user);
            return;
        }
    }

    using GetState = DWORD WINAPI(DWORD, XINPUT_STATE*);
    using SetState = DWORD WINAPI(DWORD, XINPUT_VIBRATION*);

    GetState* get_state_ = system_function<GetState>(xinput_library, "XInputGetState");
    SetState* set_state_ = system_function<SetState>(xinput_library, "XInputSetState");
    std::optional<DWORD> user_;
    // Zero makes the very first read search.
    int rescan_countdown_ = 0;
    HidPadScanner scanner_;
};

}  // namespace

std::unique_ptr<PadDevices> open_pad_devices() {
    return std::make_unique<WindowsPads>();
}

}  // namespace eng
