// Colour packing and the client's Dear ImGui theme.
#include "Game/Ui/Colours.h"

#include <algorithm>
#include <utility>

namespace brn::ui {
namespace {

// Packs float colours into ImU32 and supplies the palette and the Dear ImGui theme. The theme
// table takes many of its entries from the same constant that palette() hands out, so a changed
// default in Palette reaches both the themed widgets and the code that draws by hand. Packing and
// fading share one helper, which clamps and rounds in one way.
constexpr Palette colours;

// A slot that is not listed keeps the colour that the style already had.
constexpr std::pair<ImGuiCol, ImVec4> theme[] = {
    {ImGuiCol_Text, colours.text},
    {ImGuiCol_TextDisabled, colours.dim},
    {ImGuiCol_WindowBg, {0.08f, 0.08f, 0.07f, 0.96f}},
    {ImGuiCol_ChildBg, {0, 0, 0, 0}},
    {ImGuiCol_PopupBg, {0.1f, 0.1f, 0.09f, 0.98f}},
    {ImGuiCol_Border, {0, 0, 0, 0.9f}},
    {ImGuiCol_BorderShadow, {0, 0, 0, 0}},
    {ImGuiCol_FrameBg, {0.05f, 0.05f, 0.045f, 0.95f}},
    {ImGuiCol_FrameBgHovered, {0.12f, 0.12f, 0.1f, 0.95f}},
    {ImGuiCol_FrameBgActive, {0.16f, 0.16f, 0.12f, 0.95f}},
    {ImGuiCol_TitleBg, colours.title_band},
    {ImGuiCol_TitleBgActive, colours.title_band},
    {ImGuiCol_TitleBgCollapsed, colours.title_band},
    {ImGuiCol_MenuBarBg, colours.frame},
    {ImGuiCol_ScrollbarBg, {0.02f, 0.02f, 0.02f, 0.6f}},
    {ImGuiCol_ScrollbarGrab, {0.36f, 0.34f, 0.25f, 1}},
    {ImGuiCol_ScrollbarGrabHovered, {0.5f, 0.46f, 0.3f, 1}},
    {ImGuiCol_ScrollbarGrabActive, colours.gold},
    {ImGuiCol_CheckMark, colours.yellow},
    {ImGuiCol_SliderGrab, colours.gold},
    {ImGuiCol_SliderGrabActive, colours.light_gold},
    {ImGuiCol_Button, {0.2f, 0.19f, 0.16f, 1}},
    {ImGuiCol_ButtonHovered, {0.33f, 0.3f, 0.2f, 1}},
    {ImGuiCol_ButtonActive, {0.45f, 0.39f, 0.22f, 1}},
    {ImGuiCol_Header, colours.selection},
    {ImGuiCol_HeaderHovered, colours.hover},
    {ImGuiCol_HeaderActive, {0.33f, 0.38f, 0.14f, 1}},
    {ImGuiCol_Separator, {0, 0, 0, 0.8f}},
    {ImGuiCol_TabHovered, {0.3f, 0.29f, 0.2f, 1}},
    {ImGuiCol_Tab, {0.16f, 0.16f, 0.14f, 1}},
    {ImGuiCol_TabSelected, colours.selection},
    {ImGuiCol_TableHeaderBg, colours.title_band},
    {ImGuiCol_TableBorderStrong, colours.outline},
    {ImGuiCol_TableBorderLight, {0.2f, 0.2f, 0.17f, 0.6f}},
    {ImGuiCol_TableRowBg, {0, 0, 0, 0}},
    {ImGuiCol_TableRowBgAlt, {1, 1, 1, 0.025f}},
    {ImGuiCol_TextSelectedBg, {0.45f, 0.39f, 0.22f, 0.6f}},
    {ImGuiCol_NavCursor, colours.gold},
    {ImGuiCol_ModalWindowDimBg, {0, 0, 0, 0.55f}},
};

// Written so that a NaN gives 0.
uint32_t share_of(uint32_t whole, float share) {
    // Shares of 0 or less never reach the cast, which is undefined for a negative float below -1.
    // The upper clamp keeps a channel from spilling into its neighbour's bits. Half of 255 is
    // 127.5 and gives 127.
    return share > 0 ? static_cast<uint32_t>(static_cast<float>(whole) * std::min(share, 1.0f)) : 0;
}

}  // namespace

ImU32 faded(ImU32 colour, float opacity) {
    // The opacity scales the alpha that the colour already has: 90 at 0.5 becomes 45, and an
    // opacity above 1 leaves 90.
    return with_alpha(colour, share_of(alpha_of(colour), opacity));
}

ImU32 color_u32(const ImVec4& colour, float alpha_factor) {
    // The alpha is clamped after the multiplication, so 0.5 with a factor of 3 is simply opaque.
    return IM_COL32(share_of(255, colour.x), share_of(255, colour.y), share_of(255, colour.z),
                    share_of(255, colour.w * alpha_factor));
}

const Palette& palette() {
    return colours;
}

ImVec4 team_color(Side side) {
    // This test must come first, because the next line takes every side but red for blue.
    if (!is_team(side)) return colours.muted;
    return side == Side::red ? colours.red_side : colours.blue_side;
}

void apply_client_theme(ImGuiStyle& style) {
    style.WindowPadding = {10, 10};
    style.WindowRounding = 0;
    style.WindowBorderSize = 1;
    style.ChildRounding = 0;
    style.PopupRounding = 2;
    style.PopupBorderSize = 1;
    style.FramePadding = {8, 5};
    style.FrameRounding = 2;
    style.FrameBorderSize = 1;
    style.ItemSpacing = {8, 6};
    style.ItemInnerSpacing = {6, 4};
    style.ScrollbarSize = 12;
    style.ScrollbarRounding = 2;
    style.GrabMinSize = 12;
    style.GrabRounding = 2;
    style.TabRounding = 0;
    for (const auto& [slot, colour] : theme) {
        style.Colors[slot] = colour;
    }
}

}  // namespace brn::ui
