// A toast waits its turn, slides in, stays for its duration and slides out.
#include "Engine/Ui/ToastList.h"

#include <algorithm>

namespace eng::ui {
namespace {

// Keeps the toasts in order of arrival and moves them on by the time given to advance. The ones at
// the front, up to the limit, age and slide, while those behind stand still until erasing makes
// room. Closing is just a flag, so a toast stays in the list until it has slid out.
constexpr float default_milliseconds = 3000;
constexpr float slide_seconds = 0.22f;

bool continues_a_character(char byte) {
    return (byte & 0xC0) == 0x80;
}

std::string_view cut_between_characters(std::string_view text, size_t most) {
    if (text.size() <= most) return text;
    // text[most] is the first byte to be dropped. If it continues a character, the cut moves back
    // to that character's first byte, so a two-byte letter is kept whole or not at all.
    while (most > 0 && continues_a_character(text[most])) {
        --most;
    }
    return text.substr(0, most);
}

}  // namespace

int ToastList::push(ToastKind kind, float milliseconds, std::string_view text) {
    if (toasts_.size() == capacity) toasts_.erase(toasts_.begin());
    toasts_.push_back({.id = next_id_,
                       .kind = kind,
                       .text = std::string(cut_between_characters(text, longest_text)),
                       .duration = (milliseconds > 0 ? milliseconds : default_milliseconds) / 1000});
    return next_id_++;
}

void ToastList::dismiss(int id) {
    if (Toast* toast = find(id)) toast->closing = true;
}

void ToastList::set_progress(int id, float progress) {
    if (Toast* toast = find(id)) toast->progress = std::clamp(progress, 0.0f, 1.0f);
}

void ToastList::set_limit(int limit) {
    limit_ = std::clamp(limit, 1, capacity);
}

void ToastList::advance(float seconds) {
    for (Toast& toast : std::span(toasts_).first(show_count())) {
        toast.shown_for += seconds;
        if (toast.shown_for >= toast.duration) toast.closing = true;
        const float slide = seconds / slide_seconds;
        toast.presence = std::clamp(toast.presence + (toast.closing ? -slide : slide), 0.0f, 1.0f);
    }
    // The clamp gives exactly 0, so the comparison is sound. A toast dismissed while still waiting
    // has no presence yet and goes without being shown.
    std::erase_if(toasts_, [](const Toast& toast) { return toast.closing && toast.presence == 0; });
}

size_t ToastList::show_count() const {
    return std::min(toasts_.size(), static_cast<size_t>(limit_));
}

Toast* ToastList::find(int id) {
    const auto found = std::ranges::find(toasts_, id, &Toast::id);
    return found == toasts_.end() ? nullptr : &*found;
}

}  // namespace eng::ui
