// The UI's eight faces. Each can be drawn at any size, and none is null once loaded: a Windows face that is missing is
// replaced by a free one of like width and weight, then by another of the eight, at last by Dear ImGui's own.
#pragma once

struct ImFont;
struct ImFontAtlas;

namespace eng {

struct UiFonts {
    ImFont* regular = nullptr;
    ImFont* semibold = nullptr;
    ImFont* display = nullptr;
    ImFont* mono = nullptr;
    ImFont* black = nullptr;
    ImFont* tahoma = nullptr;
    ImFont* tahoma_bold = nullptr;
    ImFont* malgun_bold = nullptr;
};

UiFonts load_ui_fonts(ImFontAtlas& atlas);

}  // namespace eng
