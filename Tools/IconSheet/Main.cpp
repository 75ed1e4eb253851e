// IconSheet FILE.png: a picture of every icon, toast and font of the UI layer, for whoever changes one. Needs a
// display.
#include <cstdio>

#include "Data/Images/Png.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Files.h"
#include "Engine/Gfx/Device.h"
#include "Engine/Platform/Process.h"
#include "Engine/Platform/Window.h"
#include "Engine/Ui/Icons.h"
#include "Engine/Ui/Toasts.h"
#include "Engine/Ui/UiLayer.h"

namespace {

using namespace eng;

// Draws the icons, eight fonts and five sample toasts in a real window for about a second, then
// reads the last frame back and writes it as a PNG. The frame loop in photograph() drives it:
// icons and fonts are drawn anew for each frame, while the toasts are pushed once beforehand and
// move by themselves.
constexpr PixelSize sheet_size{1660, 900};
constexpr float background[4] = {0.13f, 0.14f, 0.13f, 1};
constexpr ImU32 ink = IM_COL32(232, 230, 220, 255);
constexpr ImU32 gold = IM_COL32(214, 172, 86, 255);

constexpr int columns = 7;
constexpr ImVec2 cell{178, 110};
constexpr float large = 64;
constexpr float small = 18;
constexpr ImVec2 font_samples{1270, 480};
constexpr double settling_seconds = 1;  // for the toasts to slide in

void draw_icons(ImDrawList* list) {
    int index = 0;
    for (const ui::Icon code : ui::all_icons()) {
        // Seven icons to a row. Index 9 is column 2 of row 1: 2 x 178 and 1 x 110, plus the inset
        // of 48 and 64, gives the point (404, 174).
        const ImVec2 first = cell * ImVec2(index % columns, index / columns) + ImVec2(large * 0.75f, large);
        ui::icon_ex(list, code, first, large, {.primary = ink, .stroke_width = 3.5f});
        ui::icon_ex(list, code, first + ImVec2(large + 6, 0), large,
                    {.primary = gold, .stroke_width = 3.5f, .variant = ui::IconVariant::filled});
        ui::icon(list, code, first + ImVec2(large * 1.85f, -small), small, ink);
        list->AddText(first + ImVec2(large * 1.65f, small), ink, std::to_string(static_cast<int>(code)).c_str());
        ++index;
    }
}

void draw_fonts(ImDrawList* list, const UiFonts& fonts) {
    ImVec2 position = font_samples;
    for (ImFont* font : {fonts.regular, fonts.semibold, fonts.display, fonts.mono, fonts.black, fonts.tahoma,
                         fonts.tahoma_bold, fonts.malgun_bold}) {
        list->AddText(position, gold, font->GetDebugName());
        // The two escaped bytes are a middle dot in UTF-8. The space after them ends the hex
        // escape, which would otherwise take in the digits that follow.
        list->AddText(font, 22, position + ImVec2(0, 16), ink, "Team Battle \xC2\xB7 12/16 soldiers");
        position.y += 50;
    }
}

void push_toasts() {
    // In milliseconds, and far longer than the settling time, so that no toast runs out before the
    // picture is taken.
    constexpr float minute = 60000;
    ui::notify_set_corner(ui::Corner::top_right);
    ui::notify_push(ui::ToastKind::info, minute, "A friend has come online.");
    ui::notify_push(ui::ToastKind::success, minute, "Options saved.");
    ui::notify_push(ui::ToastKind::warning, minute,
                    "The game could not start itself again. The new renderer is used from the next start.");
    ui::notify_push(ui::ToastKind::error, minute, "The server is full.");
    ui::notify_set_progress(ui::notify_push(ui::ToastKind::info, minute, "Downloading the server's content..."), 0.4f);
}

bool photograph(Image& picture) {
    Window window;
    if (!window.create({.title = "Icons", .width = sheet_size.width, .height = sheet_size.height, .passive = true})) {
        return false;
    }
    const auto device = create_device(DeviceKind::automatic);
    UiLayer layer;
    if (!device->init(window.native_handle(), window.width(), window.height(), {}) || !layer.init(window, *device)) {
        return false;
    }
    push_toasts();
    // The clock starts before the first frame. If pump_messages() gives false before the time is
    // up, the loop ends and no picture is made.
    for (const double until = now_seconds() + settling_seconds; window.pump_messages(); device->present()) {
        device->begin_frame(background);
        layer.begin(1);
        draw_icons(ImGui::GetBackgroundDrawList());
        draw_fonts(ImGui::GetBackgroundDrawList(), layer.fonts());
        layer.end();
        // Returning here skips the present() of the loop's step, so the finished frame is read
        // while it is still in the back buffer; after presenting, the buffer's contents need not
        // be kept.
        if (now_seconds() > until) return device->read_back_buffer(picture);
    }
    return false;
}

}  // namespace

int main() {
    const std::vector<std::string> arguments = command_line_arguments();
    if (arguments.size() != 1) {
        std::fputs("usage: IconSheet FILE.png\n", stderr);
        return 2;
    }
    Image picture;
    // Empty bytes stand for a failed picture, so failures in drawing, encoding and writing all end
    // in the same message and exit code 1.
    const Bytes file = photograph(picture) ? encode_png(picture) : Bytes();
    if (!file.empty() && write_file_atomic(path_from_utf8(arguments[0]), file.data(), file.size())) return 0;
    std::fputs("IconSheet: the picture could not be drawn or written.\n", stderr);
    return 1;
}
