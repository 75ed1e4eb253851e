// The toasts and their timing, apart from how they look.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Ui/Toasts.h"

namespace eng::ui {

struct Toast {
    int id = 0;
    ToastKind kind = ToastKind::info;
    std::string text;
    float duration = 0;  // seconds
    float shown_for = 0;
    float presence = 0;  // 0 out of sight .. 1 fully in
    bool closing = false;
    std::optional<float> progress;
};

class ToastList {
public:
    static constexpr int capacity = 64;
    static constexpr size_t longest_text = 255;  // bytes

    int push(ToastKind kind, float milliseconds, std::string_view text);
    void dismiss(int id);
    void set_progress(int id, float progress);
    void clear() { toasts_.clear(); }
    void set_limit(int limit);

    void advance(float seconds);

    // Oldest first.
    std::span<const Toast> on_show() const { return std::span(toasts_).first(show_count()); }

private:
    size_t show_count() const;
    Toast* find(int id);

    std::vector<Toast> toasts_;
    int limit_ = 5;
    int next_id_ = 1;
};

}  // namespace eng::ui
