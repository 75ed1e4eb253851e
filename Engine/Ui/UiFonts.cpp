// Finds the UI's font files.
#include "Engine/Ui/UiFonts.h"

#include <imgui.h>

#include <array>

#include "Engine/Core/Files.h"
#include "Engine/Platform/Desktop.h"

namespace eng {
namespace {

struct Face {
    ImFont* UiFonts::*font;
    std::array<const char*, 3> files;  // Windows' own and free ones; the first folder that has any decides
    ImFont* UiFonts::*replacement;     // a face further up; none for Dear ImGui's own
    float size = 16;
};

// The first face loaded is Dear ImGui's default. Wine's two Tahomas have the names and the widths of Windows' own, but
// its bold one is only spaced as bold, so a face that is bold and no wider comes before it.
constexpr Face faces[] = {
    {&UiFonts::regular, {"segoeui.ttf", "OpenSans-Regular.ttf", "tahoma.ttf"}, nullptr},
    {&UiFonts::semibold, {"seguisb.ttf", "segoeuib.ttf", "OpenSans-Semibold.ttf"}, &UiFonts::regular},
    {&UiFonts::display, {"bahnschrift.ttf", "OpenSans-Bold.ttf"}, &UiFonts::semibold},
    {&UiFonts::mono, {"consola.ttf", "DejaVuSansMono.ttf"}, &UiFonts::regular, 14},
    {&UiFonts::black, {"seguibl.ttf", "segoeuib.ttf", "OpenSans-ExtraBold.ttf"}, &UiFonts::semibold},
    {&UiFonts::tahoma, {"tahoma.ttf"}, &UiFonts::regular},
    {&UiFonts::tahoma_bold, {"tahomabd.ttf", "OpenSans-Bold.ttf"}, &UiFonts::semibold},
    {&UiFonts::malgun_bold, {"malgunbd.ttf", "OpenSans-Bold.ttf"}, &UiFonts::tahoma_bold},
};

ImFont* load_face(ImFontAtlas& atlas, const Face& face, const std::vector<std::filesystem::path>& folders) {
    ImFontConfig config;
    config.Flags |= ImFontFlags_NoLoadError;  // a missing file is expected
    for (const std::filesystem::path& folder : folders) {
        for (const char* file : face.files) {
            if (!file) break;
            const std::string path = path_to_utf8(folder / file);
            if (ImFont* font = atlas.AddFontFromFileTTF(path.c_str(), face.size, &config)) return font;
        }
    }
    return nullptr;
}

}  // namespace

UiFonts load_ui_fonts(ImFontAtlas& atlas) {
    const std::vector<std::filesystem::path> folders = font_folders();
    UiFonts fonts;
    for (const Face& face : faces) {
        ImFont* font = load_face(atlas, face, folders);
        if (!font) font = face.replacement ? fonts.*face.replacement : atlas.AddFontDefault();
        fonts.*face.font = font;
    }
    return fonts;
}

}  // namespace eng
