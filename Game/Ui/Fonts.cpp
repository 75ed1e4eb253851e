// The registered font set and its fallbacks.
#include "Game/Ui/Fonts.h"

#include <cfloat>
#include <initializer_list>

namespace brn::ui {
namespace {

using eng::UiFonts;

// Chooses a face by walking a list from the wanted one to plainer ones, and passes string views to
// Dear ImGui's text calls by their two ends. The set is looked at anew at each call, so set_fonts
// takes effect from the next one.
const UiFonts* registered = nullptr;

ImFont* first_of(std::initializer_list<ImFont * UiFonts::*> faces) {
    for (const auto face : faces) {
        if (registered && registered->*face) return registered->*face;
    }
    // Reached when no set is registered or each listed face is null. It is ImGui's current font,
    // so a context must exist.
    return ImGui::GetFont();
}

}  // namespace

void set_fonts(const UiFonts* fonts) {
    registered = fonts;
}

ImFont* font_regular() {
    return first_of({&UiFonts::regular});
}

ImFont* font_semibold() {
    return first_of({&UiFonts::semibold, &UiFonts::regular});
}

ImFont* font_black() {
    return first_of({&UiFonts::black, &UiFonts::semibold, &UiFonts::regular});
}

ImFont* font_display() {
    return first_of({&UiFonts::display, &UiFonts::semibold, &UiFonts::regular});
}

ImFont* font_malgun_bold() {
    return first_of({&UiFonts::malgun_bold, &UiFonts::regular});
}

ImFont* font_tahoma() {
    return first_of({&UiFonts::tahoma, &UiFonts::regular});
}

ImFont* font_tahoma_bold() {
    return first_of({&UiFonts::tahoma_bold, &UiFonts::semibold, &UiFonts::regular});
}

ImVec2 measure_text(ImFont* font, float size, std::string_view text) {
    // Empty text has no width but still reports `size` as its height.
    if (text.empty() || size < 1) return {0, size};
    return font->CalcTextSizeA(size, FLT_MAX, 0, text.data(), text.data() + text.size());
}

void add_text(ImDrawList* list, ImFont* font, float size, ImVec2 position, ImU32 colour, std::string_view text,
              float wrap_width) {
    if (text.empty() || size < 1) return;
    list->AddText(font, size, position, colour, text.data(), text.data() + text.size(), wrap_width);
}

}  // namespace brn::ui
