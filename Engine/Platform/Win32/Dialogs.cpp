// Dialogs on Windows.
#include "Engine/Platform/Dialogs.h"

#include <windows.h>

#include <shobjidl.h>
#include <wrl/client.h>

#include "Engine/Core/Text.h"
#include "Engine/Platform/Win32/Owners.h"
#include "Engine/Platform/Window.h"

namespace eng {
namespace {

using Microsoft::WRL::ComPtr;

// An error leaves the switch, so a value outside the enum also gets the error icon.
UINT box_flags(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::information: return MB_OK | MB_ICONINFORMATION;
        case MessageIcon::warning: return MB_OK | MB_ICONWARNING;
        case MessageIcon::error: break;
    }
    return MB_OK | MB_ICONERROR;
}

}  // namespace

void message_box(const std::string& caption, const std::string& text, const Window* owner, MessageIcon icon) {
    const auto parent = owner ? static_cast<HWND>(owner->native_handle()) : nullptr;
    MessageBoxW(parent, utf8_to_wide(text).c_str(), utf8_to_wide(caption).c_str(), box_flags(icon));
}

bool can_pick_folder() {
    return true;
}

std::filesystem::path pick_folder(const std::string& title) {
    // Declared before the COM pointers so that it is destroyed after them: they must release their
    // objects while COM is still initialised. Shell dialogs need a single-threaded apartment.
    const ComScope com(COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    ComPtr<IFileOpenDialog> dialog;
    if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&dialog)))) return {};

    FILEOPENDIALOGOPTIONS options = 0;
    dialog->GetOptions(&options);
    // Adds to the dialog's default options. Without FOS_FORCEFILESYSTEM the user could choose a
    // virtual folder, which has no path for SIGDN_FILESYSPATH to return.
    dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST);
    dialog->SetTitle(utf8_to_wide(title).c_str());

    ComPtr<IShellItem> item;
    wchar_t* path = nullptr;
    // Show also fails when the user cancels, so the caller gets an empty path for a cancel and for
    // an error alike.
    if (FAILED(dialog->Show(nullptr)) || FAILED(dialog->GetResult(&item))) return {};
    if (FAILED(item->GetDisplayName(SIGDN_FILESYSPATH, &path))) return {};
    const TaskMemory<wchar_t> owned(path);
    return path;
}

}  // namespace eng
