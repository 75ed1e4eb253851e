// Dear ImGui's SDL back end.
#include "Engine/Ui/PlatformBackEnd.h"

#include <SDL.h>
#include <imgui_impl_sdl2.h>

namespace eng::ui::platform_back_end {
namespace {

// The back end also hands the UI SDL's global pointer position, which SDL refreshes only on raw motion. A pointer
// moved through the X test extension (a remote desktop, a script) sends none, so that position would pull the UI's
// pointer back to where it stood at the last click. Over the window, its own motion events tell where it is.
void keep_pointer_where_the_window_saw_it() {
    // The back end keeps its window's id in the main viewport.
    const auto window_id = static_cast<Uint32>(reinterpret_cast<intptr_t>(ImGui::GetMainViewport()->PlatformHandle));
    SDL_Window* hovered = SDL_GetMouseFocus();
    if (!hovered || SDL_GetWindowID(hovered) != window_id || SDL_GetRelativeMouseMode()) return;
    int x = 0;
    int y = 0;
    SDL_GetMouseState(&x, &y);
    ImGui::GetIO().AddMousePosEvent(static_cast<float>(x), static_cast<float>(y));
}

}  // namespace

bool init(void* toolkit_handle) {
    if (!ImGui_ImplSDL2_InitForOther(static_cast<SDL_Window*>(toolkit_handle))) return false;
    // The game reads the pads itself and steers a pointer with them.
    ImGui_ImplSDL2_SetGamepadMode(ImGui_ImplSDL2_GamepadMode_Manual);
    return true;
}

void shutdown() {
    ImGui_ImplSDL2_Shutdown();
}

void new_frame() {
    ImGui_ImplSDL2_NewFrame();
    keep_pointer_where_the_window_saw_it();
}

bool handle_message(void*, uint32_t, uint64_t, int64_t lparam) {
    // Its result means "seen", not "consumed": the game needs the same keys and buttons.
    ImGui_ImplSDL2_ProcessEvent(reinterpret_cast<const SDL_Event*>(lparam));
    return false;
}

}  // namespace eng::ui::platform_back_end
