// Short notices for the player.
#pragma once

#include <functional>
#include <string>

#include "Engine/Core/Printf.h"

namespace brn::ui {

enum class Toast { info, success, warning, error };

// Shows for 4 s, an error for 6 s. The text is cut after 511 bytes.
void show_toast(Toast kind, const char* format, ...) ENG_PRINTF(2, 3);

// While there is a handler, show_toast gives it the text and shows nothing. An empty function removes it.
using ToastHandler = std::function<void(Toast, const std::string&)>;
void set_toast_handler(ToastHandler handler);

// A toast with a spinner that stays for up to a minute, and is never given to the handler. Returns its id.
int progress_toast(const char* text);

// Dismisses it, and reports the outcome through show_toast.
void end_progress_toast(int id, bool ok, const std::string& text);

// What the screens call the machine they run on, as in "Keep me signed in on this PC".
const char* device_name();

}  // namespace brn::ui
