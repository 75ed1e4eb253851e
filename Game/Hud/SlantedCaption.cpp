/*
 * Writes the text nine times into the draw list, eight dark copies around a white one, and then
 * shears the vertices those calls added. ImGui has no slanted text of its own, so the lean is made
 * by editing the vertex buffer after the fact.
 */
#include "Game/Hud/SlantedCaption.h"

#include <algorithm>

#include "Game/Ui/DesignSpace.h"
#include "Game/Ui/Fonts.h"

namespace brn {
namespace {

constexpr float lean = 0.22f;

}  // namespace

void draw_slanted_outlined_text(ImDrawList* list, std::string_view text, float x, float y, float size, float alpha) {
    ImFont* font = ui::font_black();
    if (!font || text.empty()) return;
    const float d = ui::scaled(size);
    const ImVec2 measured = font->CalcTextSizeA(d, FLT_MAX, 0, text.data(), text.data() + text.size());
    const ImVec2 centre = ui::to_screen(x, y);
    // The width is the measured one, but the height is taken as the font size d, and the shear
    // below counts from the same box.
    const ImVec2 place(centre.x - measured.x / 2, centre.y - d / 2);
    const float t = std::max(0.05f * d, 1.0f);
    const float a = std::clamp(alpha, 0.0f, 1.0f);
    // The list may already hold other drawing; starting from here keeps that upright.
    const int first_vertex = list->VtxBuffer.Size;
    const ImU32 outline = IM_COL32(0, 0, 0, static_cast<int>(a * 200));
    for (const ImVec2 offset : {ImVec2(-t, -t), ImVec2(0, -t), ImVec2(t, -t), ImVec2(-t, 0), ImVec2(t, 0),
                                ImVec2(-t, t), ImVec2(0, t), ImVec2(t, t)}) {
        list->AddText(font, d, {place.x + offset.x, place.y + offset.y}, outline, text.data(),
                      text.data() + text.size());
    }
    list->AddText(font, d, place, IM_COL32(255, 255, 255, static_cast<int>(a * 255)), text.data(),
                  text.data() + text.size());
    // The baseline stays put and the top leans right; the shift keeps the whole centred.
    for (int vertex = first_vertex; vertex < list->VtxBuffer.Size; ++vertex) {
        ImDrawVert& v = list->VtxBuffer[vertex];
        // At d = 50 a vertex at the top moves 5.5 pixels right, one at the bottom 5.5 left, and
        // one halfway up stays.
        v.pos.x += lean * (place.y + d - v.pos.y) - lean / 2 * d;
    }
}

}  // namespace brn
