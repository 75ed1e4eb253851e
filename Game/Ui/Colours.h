// Packed colours, and the palette of the client's own look.
#pragma once

#include <imgui.h>

#include <cstdint>

#include "Common/Rules/Sides.h"

namespace brn::ui {

// From 0xRRGGBB, as colours are usually written; an ImU32 itself has red in its lowest byte.
constexpr ImU32 rgb(uint32_t code, uint32_t alpha = 255) {
    return IM_COL32(code >> 16 & 0xFF, code >> 8 & 0xFF, code & 0xFF, alpha);
}

constexpr ImU32 white(uint32_t alpha = 255) {
    return rgb(0xFFFFFF, alpha);
}
constexpr ImU32 black(uint32_t alpha = 255) {
    return rgb(0x000000, alpha);
}

constexpr uint32_t alpha_of(ImU32 colour) {
    return colour >> IM_COL32_A_SHIFT;
}

constexpr ImU32 with_alpha(ImU32 colour, uint32_t alpha) {
    return (colour & ~IM_COL32_A_MASK) | alpha << IM_COL32_A_SHIFT;
}

// The colour with its alpha multiplied by an opacity of 0..1, rounding down.
ImU32 faded(ImU32 colour, float opacity);

// Packs a colour, with its alpha multiplied; every channel is clamped and rounded down.
ImU32 color_u32(const ImVec4& colour, float alpha_factor = 1);

struct Palette {
    ImVec4 backdrop{0.031f, 0.035f, 0.027f, 1};
    ImVec4 frame{0.118f, 0.118f, 0.11f, 0.86f};
    ImVec4 accent_frame{0.184f, 0.165f, 0.106f, 0.88f};
    ImVec4 title_band{0.243f, 0.243f, 0.22f, 0.95f};
    ImVec4 outline{0, 0, 0, 1};
    ImVec4 bevel{0.31f, 0.3f, 0.22f, 0.55f};
    ImVec4 selection{0.251f, 0.294f, 0.11f, 0.9f};
    ImVec4 hover{0.3f, 0.3f, 0.23f, 0.45f};
    ImVec4 khaki{0.302f, 0.29f, 0.247f, 1};
    ImVec4 gold{0.839f, 0.675f, 0.337f, 1};
    ImVec4 light_gold{0.953f, 0.827f, 0.557f, 1};
    ImVec4 yellow{0.878f, 0.867f, 0.369f, 1};
    ImVec4 text{0.886f, 0.89f, 0.863f, 1};
    ImVec4 muted{0.588f, 0.588f, 0.55f, 1};
    ImVec4 dim{0.388f, 0.388f, 0.36f, 1};
    ImVec4 red_side{0.8f, 0.137f, 0.059f, 1};
    ImVec4 blue_side{0.169f, 0.263f, 0.827f, 1};
    ImVec4 good{0.439f, 0.753f, 0.478f, 1};
    ImVec4 bad{0.886f, 0.424f, 0.424f, 1};
    ImVec4 warning{0.941f, 0.745f, 0.275f, 1};
    ImVec4 marquee{0.984f, 0.29f, 0.29f, 1};
};

const Palette& palette();

// Red, blue, or the muted grey for anyone on no team.
ImVec4 team_color(Side side);

// Gives a default style the client's sizes and colours; pass it to eng::UiLayer::init.
void apply_client_theme(ImGuiStyle& style);

}  // namespace brn::ui
