// Known folders and the shell on Windows.
#include "Engine/Platform/Desktop.h"

#include <windows.h>

#include <shellapi.h>
#include <shlobj.h>

#include "Engine/Core/Text.h"
#include "Engine/Platform/SystemServices.h"
#include "Engine/Platform/Win32/Owners.h"

namespace eng {
namespace {

std::filesystem::path known_folder(REFKNOWNFOLDERID id) {
    wchar_t* text = nullptr;
    const HRESULT result = SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &text);
    // Takes the text before the result is checked, since it has to be freed on failure too. The
    // returned path is built before this goes out of scope.
    const TaskMemory<wchar_t> owned(text);
    return SUCCEEDED(result) ? text : L"";
}

}  // namespace

std::filesystem::path local_data_folder() {
    return known_folder(FOLDERID_LocalAppData);
}

bool os::shell_open(const std::string& target) {
    // ShellExecuteW returns a number dressed as a handle: 2 means file not found, 33 is a success.
    constexpr INT_PTR highest_error = 32;
    const HINSTANCE result = ShellExecuteW(nullptr, L"open", utf8_to_wide(target).c_str(), nullptr, nullptr, SW_SHOW);
    return reinterpret_cast<INT_PTR>(result) > highest_error;
}

std::filesystem::path os::own_font_folder() {
    return known_folder(FOLDERID_Fonts);
}

std::filesystem::path os::linux_root() {
    // Wine's ntdll.dll exports this name and that of Windows does not, so finding it is enough.
    const bool under_wine = system_function<void()>(L"ntdll.dll", "wine_get_version") != nullptr;
    return under_wine ? L"Z:\\" : L"";
}

}  // namespace eng
