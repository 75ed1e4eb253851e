// The kit's plain shapes.
#include "Game/Ui/Kit/Frames.h"

#include <algorithm>
#include <cmath>

#include "Game/Ui/Kit/Text.h"

namespace brn::ui::kit {

// The colour goes straight to the window's draw list, in the order of the calls, so a fill made
// later covers what stands there.
void fill_rect(Box box, ImU32 colour) {
    ImGui::GetWindowDrawList()->AddRectFilled(top_left(box), bottom_right(box), colour);
}

void outline_rect(ImDrawList* list, Box box, ImU32 colour, float thickness) {
    // AddRect itself moves the line half a pixel inwards, onto the middle of these pixels.
    const ImVec2 min = top_left(box);
    const ImVec2 max = bottom_right(box);
    // Flooring both corners puts the frame on whole pixels under an uneven stretch: corners at
    // 10.6 and 20.3 become 10 and 20, so the lines cover pixels 10 and 19.
    list->AddRect({std::floor(min.x), std::floor(min.y)}, {std::floor(max.x), std::floor(max.y)}, colour, 0, 0,
                  thickness);
}

void outline_rect(Box box, ImU32 colour) {
    outline_rect(ImGui::GetWindowDrawList(), box, colour);
}

void line(float from_x, float from_y, float to_x, float to_y, ImU32 colour) {
    ImGui::GetWindowDrawList()->AddLine(to_screen(from_x, from_y), to_screen(to_x, to_y), colour);
}

void dark_box(Box box) {
    fill_rect(box, colours::panel);
    // The border comes after the fill, which covers the same outermost pixels and would hide it.
    outline_rect(box, colours::border);
}

void section_title(float left, float top, float right, std::string_view title) {
    const Box words = {left + 11, top, right, top + 16};
    ImDrawList* list = ImGui::GetWindowDrawList();
    const ImVec2 dot = to_screen(left + 5, words.centre_y());
    // Both radii follow the height's scale, so the dot stays round when the two axes stretch
    // differently.
    list->AddCircleFilled(dot, scale_y(3.5f), colours::accent);
    list->AddCircle(dot, scale_y(4.5f), black(220));
    text(words, title, colours::accent);
    const float rule_start = words.left + text_width(title) + 4;
    // Without this test a title that reaches the right edge would get a rule running backwards
    // over its own end.
    if (right > rule_start) line(rule_start, words.centre_y(), right, words.centre_y(), colours::border);
}

void image(const ImageRef& picture, Box box, ImU32 tint, bool fit) {
    if (!picture) return;
    // A picture of unknown size is stretched over the box instead, which also keeps the divisions
    // below from a zero.
    if (fit && picture.width > 0 && picture.height > 0) {
        // The smaller ratio makes both sides fit. A 200 x 100 picture in a 100 x 100 box gets 0.5,
        // becomes 100 x 50, and the box is inset by 0 and 25.
        const float factor = std::min(box.width() / picture.width, box.height() / picture.height);
        box = box.inset((box.width() - picture.width * factor) / 2, (box.height() - picture.height * factor) / 2);
    }
    ImGui::GetWindowDrawList()->AddImage(picture.texture, top_left(box), bottom_right(box), {0, 0}, {1, 1}, tint);
}

void push_clip(Box box) {
    // The clip stack belongs to this window's draw list, so pop_clip has to follow in the same
    // window.
    ImGui::GetWindowDrawList()->PushClipRect(top_left(box), bottom_right(box), true);
}

void pop_clip() {
    ImGui::GetWindowDrawList()->PopClipRect();
}

}  // namespace brn::ui::kit
