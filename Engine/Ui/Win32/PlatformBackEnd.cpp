// Dear ImGui's Win32 back end.
#include "Engine/Ui/PlatformBackEnd.h"

#include <imgui_impl_win32.h>
#include <windows.h>

// The back end's header leaves this out so as not to need <windows.h>.
extern LRESULT ImGui_ImplWin32_WndProcHandler(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

namespace eng::ui::platform_back_end {

bool init(void* toolkit_handle) {
    return ImGui_ImplWin32_Init(toolkit_handle);
}

void shutdown() {
    ImGui_ImplWin32_Shutdown();
}

void new_frame() {
    ImGui_ImplWin32_NewFrame();
}

bool handle_message(void* handle, uint32_t message, uint64_t wparam, int64_t lparam) {
    return ImGui_ImplWin32_WndProcHandler(static_cast<HWND>(handle), message, wparam, lparam) != 0;
}

}  // namespace eng::ui::platform_back_end
