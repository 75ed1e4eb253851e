// What the image store hands out. Both are small values that stay good for as long as the store keeps the texture.
#pragma once

#include <imgui.h>

namespace brn::ui {

struct ImageRef {
    ImTextureID texture = 0;  // 0 when there is no picture
    float width = 0;          // pixels
    float height = 0;

    explicit operator bool() const { return texture != 0; }
};

// One frame of a sprite on a lobby sheet.
struct Sprite {
    ImTextureID texture = 0;
    ImVec2 uv0{0, 0};
    ImVec2 uv1{1, 1};
    float width = 0;  // pixels of the sheet
    float height = 0;

    explicit operator bool() const { return texture != 0; }
};

}  // namespace brn::ui
