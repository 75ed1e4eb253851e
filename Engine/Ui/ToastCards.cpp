// A card is a coloured stripe, an icon or a spinner, the wrapped text, and a bar along its foot that shows the progress
// or the time left. Its plate, border and text take the style's colours.
#include "Engine/Ui/ToastCards.h"

#include <algorithm>
#include <cmath>

#include "Engine/Ui/Animation.h"
#include "Engine/Ui/Colours.h"
#include "Engine/Ui/Icons.h"

namespace eng::ui {
namespace {

// Pixels at a UI scale of 1.
constexpr float card_width = 380;
constexpr float margin = 16;
constexpr float gap = 8;
constexpr float padding = 13;
constexpr float stripe_width = 4;
constexpr float icon_size = 22;
constexpr float text_size = 18;
constexpr float bar_height = 2;
constexpr float shadow_drop = 3;
constexpr float slide_distance = 60;
// Where the text begins: 4 + 13 + 22 + 13 = 52 pixels from the card's left side at a scale of 1.
constexpr float text_inset = stripe_width + padding + icon_size + padding;

constexpr float smallest_scale = 0.8f;  // below this the text is hard to read
constexpr ImU32 shadow_colour = IM_COL32(0, 0, 0, 80);
constexpr float time_bar_opacity = 0.55f;

struct Look {
    Icon icon;
    ImU32 accent;
};

Look look_of(ToastKind kind) {
    switch (kind) {
        case ToastKind::success: return {Icon::ready, IM_COL32(116, 196, 104, 255)};
        case ToastKind::warning: return {Icon::warning, IM_COL32(236, 184, 72, 255)};
        case ToastKind::error: return {Icon::error, IM_COL32(232, 92, 76, 255)};
        // Leaves for the return below, which also serves a value that names no kind.
        case ToastKind::info: break;
    }
    return {Icon::info, IM_COL32(112, 172, 228, 255)};
}

// Measures itself when built and paints in draw, because a card at the bottom can only be placed
// once its height is known. It refers to the toast without copying it, so the toast must outlive
// the card.
class Card {
public:
    // px reads scale_, so scale_ has to stay declared ahead of wrap_width_. A card 380 wide at a
    // scale of 1 wraps its text at 315.
    Card(const Toast& toast, ImFont* font, float scale, float width)
        : toast_(toast), font_(font), scale_(scale), wrap_width_(width - px(text_inset + padding)) {
        text_height_ = font->CalcTextSizeA(px(text_size), FLT_MAX, wrap_width_, toast.text.c_str()).y;
        // The icon sets the least height: one line of 18 gives 22 + 26 = 48, three lines give 54 +
        // 26 = 80.
        size_ = {width, std::max(text_height_, px(icon_size)) + 2 * px(padding)};
    }

    ImVec2 size() const { return size_; }

    void draw(ImDrawList& list, ImVec2 min, float opacity) const {
        const ImVec2 max = min + size_;
        const Look look = look_of(toast_.kind);
        const ImU32 accent = faded(look.accent, opacity);
        const ImVec2 drop(px(shadow_drop), px(shadow_drop));
        list.AddRectFilled(min + drop, max + drop, faded(shadow_colour, opacity));
        // The alpha is set to full before the fade, so the plate is opaque once the card is in,
        // even if the style's popups are translucent.
        list.AddRectFilled(min, max, faded(ImGui::GetColorU32(ImGuiCol_PopupBg) | IM_COL32_A_MASK, opacity));
        list.AddRect(min, max, ImGui::GetColorU32(ImGuiCol_Border, opacity));
        // Drawn after the border, so the stripe covers its left edge.
        list.AddRectFilled(min, {min.x + px(stripe_width), max.y}, accent);

        const ImVec2 icon_centre = min + ImVec2(px(stripe_width + padding + icon_size / 2), size_.y / 2);
        if (toast_.progress) {
            draw_spinner(&list, icon_centre, px(icon_size) / 2, px(icon_size) / 8, accent);
        } else {
            icon(&list, look.icon, icon_centre, px(icon_size), accent);
        }
        list.AddText(font_, px(text_size), min + ImVec2(px(text_inset), (size_.y - text_height_) / 2),
                     ImGui::GetColorU32(ImGuiCol_Text, opacity), toast_.text.c_str(), nullptr, wrap_width_);

        // Without progress the bar shows the time left: 0.75 s into 3 s it is 0.75 full. A closing
        // toast goes on ageing past its duration, hence the floor of 0.
        const float filled = toast_.progress.value_or(std::max(1 - toast_.shown_for / toast_.duration, 0.0f));
        const float bar_start = min.x + px(stripe_width);
        list.AddRectFilled({bar_start, max.y - px(bar_height)}, {std::lerp(bar_start, max.x, filled), max.y},
                           toast_.progress ? accent : faded(accent, time_bar_opacity));
    }

private:
    // Whole pixels keep edges sharp: at a scale of 1.25 a padding of 13 becomes 16. A sum is
    // rounded once, so it can differ from the sum of its rounded parts.
    float px(float unscaled) const { return std::round(unscaled * scale_); }

    const Toast& toast_;
    ImFont* font_;
    float scale_;
    float wrap_width_;
    float text_height_;
    ImVec2 size_;
};

}  // namespace

void draw_toast_cards(ImDrawList& list, std::span<const Toast> toasts, const ToastPlacement& placement) {
    const float scale = std::max(placement.scale, smallest_scale);
    const ImVec2 inset(margin * scale, margin * scale);
    const ImVec2 min = placement.area_min + inset;
    const ImVec2 max = placement.area_max - inset;
    // A narrow area shrinks the cards: 300 pixels at a scale of 1 leave 268 between the margins.
    const float width = std::round(std::min(card_width * scale, max.x - min.x));
    const bool at_top = placement.corner == Corner::top_left || placement.corner == Corner::top_right;
    const bool at_left = placement.corner == Corner::top_left || placement.corner == Corner::bottom_left;

    const float spacing = gap * scale;
    const float resting_x = at_left ? min.x : max.x - width;

    // The distance from the corner's edge of the area to the next card, which grows upward or
    // downward with the corner.
    float stacked = 0;
    for (const Toast& toast : toasts) {
        const Card card(toast, placement.font, scale, width);
        const float presence = ease(Curve::cubic_out, toast.presence);
        // The eased presence drives both the slide and the opacity: at 0.75 the card is 15 pixels
        // short of its place at a scale of 1.
        const float slid_out = (1 - presence) * slide_distance * scale;
        const float x = at_left ? resting_x - slid_out : resting_x + slid_out;
        const float y = at_top ? min.y + stacked : max.y - stacked - card.size().y;
        card.draw(list, {std::round(x), std::round(y)}, presence);
        // A card that is leaving gives up its room bit by bit, so that the others close up smoothly.
        stacked += (card.size().y + spacing) * (toast.closing ? presence : 1);
    }
}

}  // namespace eng::ui
