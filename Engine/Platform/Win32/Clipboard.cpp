// The clipboard on Windows.
#include <windows.h>

#include <cstring>

#include "Engine/Core/Text.h"
#include "Engine/Platform/Desktop.h"

namespace eng {
namespace {

// Holds the clipboard open for one scope. Both functions below declare it first, so the destructor
// closes it on each way out, but only if the opening succeeded: it fails while another window has
// the clipboard open.
struct OpenedClipboard {
    const bool is_open = OpenClipboard(nullptr);

    ~OpenedClipboard() {
        if (is_open) CloseClipboard();
    }
};

}  // namespace

bool set_clipboard_text(const std::string& text) {
    const OpenedClipboard clipboard;
    if (!clipboard.is_open || !EmptyClipboard()) return false;
    const std::wstring wide = utf8_to_wide(text);
    // One more character for the closing zero that CF_UNICODETEXT needs: "abc" takes 8 bytes.
    const size_t size = (wide.size() + 1) * sizeof(wchar_t);
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!memory) return false;
    std::memcpy(GlobalLock(memory), wide.c_str(), size);
    GlobalUnlock(memory);
    if (SetClipboardData(CF_UNICODETEXT, memory)) return true;  // the system owns the memory now
    GlobalFree(memory);
    return false;
}

std::string clipboard_text() {
    const OpenedClipboard clipboard;
    const HANDLE memory = clipboard.is_open ? GetClipboardData(CF_UNICODETEXT) : nullptr;
    const auto* wide = memory ? static_cast<const wchar_t*>(GlobalLock(memory)) : nullptr;
    if (!wide) return {};
    // The search for the closing zero ends with the block, as another program may have left it
    // out.
    std::string text = wide_to_utf8({wide, wcsnlen(wide, GlobalSize(memory) / sizeof(wchar_t))});
    GlobalUnlock(memory);
    return text;
}

}  // namespace eng
