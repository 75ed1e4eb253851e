// Toasts: short notices that slide in at a corner of the window and leave by themselves. They take no input.
// The UI layer keeps and draws them; while none is running, these calls do nothing.
#pragma once

#include <imgui.h>

namespace eng::ui {

enum class ToastKind { info = 1, success, warning, error };
enum class Corner { bottom_right, bottom_left, top_right, top_left };

// Returns the toast's id. A duration that is not above 0 means 3 s, and it only runs while the toast is on show. The
// text is cut to 255 bytes. The list holds 64 toasts and drops the oldest for a new one.
int notify_push(ToastKind kind, float milliseconds, const char* format, ...) IM_FMTARGS(3);

// An id of 0, or of a toast that has gone, is ignored.
void notify_dismiss(int id);
// Gives the toast a spinner and a bar filled to `progress`, 0..1.
void notify_set_progress(int id, float progress);

void notify_clear();
void notify_set_corner(Corner corner);
// How many are on show at once, 1..64; the others wait their turn.
void notify_set_limit(int limit);

}  // namespace eng::ui
