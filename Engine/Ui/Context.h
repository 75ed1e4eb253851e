// What the tweens and toasts keep from frame to frame. It belongs to the UI layer and hangs on Dear ImGui's context,
// which is how the free functions of this library find it.
#pragma once

#include <imgui.h>

#include "Engine/Ui/ToastList.h"
#include "Engine/Ui/TweenTable.h"

namespace eng::ui {

struct Context {
    TweenTable tweens;
    ToastList toasts;
    Corner toast_corner = Corner::bottom_right;
    bool animating = false;  // during this frame
    bool was_animating = false;

    // Null while no UI layer is running.
    static Context* current() {
        return ImGui::GetCurrentContext() ? static_cast<Context*>(ImGui::GetIO().UserData) : nullptr;
    }
};

}  // namespace eng::ui
