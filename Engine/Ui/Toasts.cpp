// Hands the toast calls to the running UI layer's list.
#include "Engine/Ui/Toasts.h"

#include <cstdarg>
#include <cstdio>

#include "Engine/Ui/Context.h"

namespace eng::ui {

int notify_push(ToastKind kind, float milliseconds, const char* format, ...) {
    Context* context = Context::current();
    if (!context) return 0;
    // A byte more than is kept, so that the list sees whether its cut falls inside a character.
    char text[ToastList::longest_text + 2];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    return context->toasts.push(kind, milliseconds, text);
}

void notify_dismiss(int id) {
    if (Context* context = Context::current()) context->toasts.dismiss(id);
}

void notify_set_progress(int id, float progress) {
    if (Context* context = Context::current()) context->toasts.set_progress(id, progress);
}

void notify_clear() {
    if (Context* context = Context::current()) context->toasts.clear();
}

void notify_set_corner(Corner corner) {
    if (Context* context = Context::current()) context->toast_corner = corner;
}

void notify_set_limit(int limit) {
    if (Context* context = Context::current()) context->toasts.set_limit(limit);
}

}  // namespace eng::ui
