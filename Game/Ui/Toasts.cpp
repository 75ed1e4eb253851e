// The game's toasts on the UI layer's list.
#include "Game/Ui/Toasts.h"

#include <cstdarg>
#include <cstdio>

#include "Engine/Ui/Toasts.h"

namespace brn::ui {
namespace {

constexpr float toast_milliseconds = 4000;
constexpr float error_milliseconds = 6000;
constexpr float progress_milliseconds = 60000;

// One handler for the whole game; empty until `set_toast_handler` is called.
ToastHandler toast_handler;

eng::ui::ToastKind list_kind(Toast kind) {
    switch (kind) {
        case Toast::success: return eng::ui::ToastKind::success;
        case Toast::warning: return eng::ui::ToastKind::warning;
        case Toast::error: return eng::ui::ToastKind::error;
        default: return eng::ui::ToastKind::info;
    }
}

}  // namespace

void show_toast(Toast kind, const char* format, ...) {
    char text[512] = {};
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);

    // The handler gets the text already formatted, along with the kind, and decides itself how
    // long to show it.
    if (toast_handler) {
        toast_handler(kind, text);
    } else {
        // The finished text goes through "%s", since a percent sign in it would otherwise be read
        // as a format again.
        eng::ui::notify_push(list_kind(kind), kind == Toast::error ? error_milliseconds : toast_milliseconds, "%s",
                             text);
    }
}

void set_toast_handler(ToastHandler handler) {
    toast_handler = std::move(handler);
}

int progress_toast(const char* text) {
    // Goes to the list directly and not through `show_toast`, because the caller needs the id to
    // end it with.
    const int id = eng::ui::notify_push(eng::ui::ToastKind::info, progress_milliseconds, "%s", text);
    eng::ui::notify_set_progress(id, 0);
    return id;
}

void end_progress_toast(int id, bool ok, const std::string& text) {
    // The spinner goes first, so that it does not stand beside its own outcome. With a handler
    // set, the outcome goes there.
    eng::ui::notify_dismiss(id);
    show_toast(ok ? Toast::success : Toast::error, "%s", text.c_str());
}

const char* device_name() {
    return "this PC";
}

}  // namespace brn::ui
