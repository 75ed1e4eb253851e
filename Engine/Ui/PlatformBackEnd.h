// Dear ImGui's own platform back end for this system: input, the cursor's shape, the clipboard.
#pragma once

#include <cstdint>

namespace eng::ui::platform_back_end {

bool init(void* toolkit_handle);
void shutdown();
void new_frame();

// A Window::MessageHook.
bool handle_message(void* handle, uint32_t message, uint64_t wparam, int64_t lparam);

}  // namespace eng::ui::platform_back_end
