// How toasts look: a stack of cards in a corner, over everything else.
#pragma once

#include "Engine/Ui/ToastList.h"

namespace eng::ui {

struct ToastPlacement {
    ImVec2 area_min, area_max;  // the part of the window that they may use
    Corner corner;
    float scale;
    ImFont* font;
};

void draw_toast_cards(ImDrawList& list, std::span<const Toast> toasts, const ToastPlacement& placement);

}  // namespace eng::ui
