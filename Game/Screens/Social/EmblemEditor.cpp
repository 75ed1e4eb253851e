/*
 * Changes the list of shapes in SocialState's emblem_work, where a later place in the list means
 * nearer the top. The edits act on the shape at emblem_selected and do nothing when that index
 * points at none. A mouse gesture starts in emblem_press, which sets the kind of drag and the grab
 * offset, and goes on through emblem_drag_to on each frame until the caller sets emblem_drag back
 * to 0. The edits record no history themselves: the caller keeps a copy of the shapes from the
 * frame's start and hands it to emblem_note_change at the end.
 */
#include "Game/Screens/Social/EmblemEditor.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "Engine/Core/Text.h"
#include "Engine/Math/Angles.h"
#include "Game/Screens/Context/SocialState.h"
#include "Game/Ui/Emblem.h"

namespace brn {
namespace {

constexpr float canvas_size = 200;
constexpr float ring_distance = 16;
constexpr float ring_reach = 8;
constexpr float corner_reach = 7;
constexpr float copy_offset = 10;
constexpr int min_scale = 2;
constexpr int max_scale = 250;

std::vector<EmblemShape>& shapes_of(SocialState& state) {
    return state.emblem_work.emblem;
}

// Null for -1 and for an index past the end. The pointer goes stale once a shape is added or
// removed.
EmblemShape* selected(SocialState& state) {
    std::vector<EmblemShape>& shapes = shapes_of(state);
    if (state.emblem_selected < 0 || state.emblem_selected >= static_cast<int>(shapes.size())) return nullptr;
    return &shapes[static_cast<size_t>(state.emblem_selected)];
}

// The nearest whole number, halves away from zero, within the bounds.
int nearest(float value, int low, int high) {
    return std::clamp(static_cast<int>(std::lround(value)), low, high);
}

float distance(ImVec2 a, ImVec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

void emblem_clamp_selection(SocialState& state) {
    const int count = static_cast<int>(shapes_of(state).size());
    // With no shapes both bounds are -1, which std::clamp accepts, and the result is "none
    // selected".
    state.emblem_selected = std::clamp(state.emblem_selected, -1, count - 1);
}

bool emblem_add(SocialState& state, uint8_t type) {
    std::vector<EmblemShape>& shapes = shapes_of(state);
    if (shapes.size() >= max_emblem_shapes) return false;
    EmblemShape shape{.type = type, .scale_x = 90, .scale_y = 90};
    // The colour is copied before push_back, which may move the vector's storage and leave current
    // dangling.
    if (const EmblemShape* current = selected(state)) {
        shape.r = current->r;
        shape.g = current->g;
        shape.b = current->b;
    }
    shapes.push_back(shape);
    state.emblem_selected = static_cast<int>(shapes.size()) - 1;
    return true;
}

void emblem_raise(SocialState& state) {
    std::vector<EmblemShape>& shapes = shapes_of(state);
    const int s = state.emblem_selected;
    // The last shape has nothing above it. After the swap the selection moves along, so that
    // repeated calls carry the same shape upward.
    if (!selected(state) || s + 1 >= static_cast<int>(shapes.size())) return;
    std::swap(shapes[static_cast<size_t>(s)], shapes[static_cast<size_t>(s + 1)]);
    state.emblem_selected = s + 1;
}

void emblem_lower(SocialState& state) {
    std::vector<EmblemShape>& shapes = shapes_of(state);
    const int s = state.emblem_selected;
    if (!selected(state) || s < 1) return;
    std::swap(shapes[static_cast<size_t>(s)], shapes[static_cast<size_t>(s - 1)]);
    state.emblem_selected = s - 1;
}

void emblem_copy(SocialState& state) {
    std::vector<EmblemShape>& shapes = shapes_of(state);
    const EmblemShape* current = selected(state);
    if (!current || shapes.size() >= max_emblem_shapes) return;
    // Copied by value, since the insert below may reallocate and invalidate current. The offset
    // stops at the canvas edge: a shape at 195 gives a copy at 200, not 205.
    EmblemShape copy = *current;
    copy.x = static_cast<uint8_t>(std::min(copy.x + copy_offset, canvas_size));
    copy.y = static_cast<uint8_t>(std::min(copy.y + copy_offset, canvas_size));
    const auto at = static_cast<size_t>(state.emblem_selected + 1);
    shapes.insert(shapes.begin() + static_cast<std::ptrdiff_t>(at), copy);
    state.emblem_selected = static_cast<int>(at);
}

void emblem_remove(SocialState& state) {
    std::vector<EmblemShape>& shapes = shapes_of(state);
    if (!selected(state)) return;
    shapes.erase(shapes.begin() + state.emblem_selected);
    // The index stays, so the shape that was next above becomes selected. Taking off the last of
    // three moves it from 2 to 1, and taking off the only one gives -1.
    state.emblem_selected = std::min(state.emblem_selected, static_cast<int>(shapes.size()) - 1);
}

void emblem_nudge(SocialState& state, int dx, int dy) {
    EmblemShape* shape = selected(state);
    if (!shape) return;
    shape->x = static_cast<uint8_t>(std::clamp(shape->x + dx, 0, static_cast<int>(canvas_size)));
    shape->y = static_cast<uint8_t>(std::clamp(shape->y + dy, 0, static_cast<int>(canvas_size)));
}

EmblemHandles emblem_handles(const EmblemShape& shape) {
    EmblemHandles handles{};
    constexpr float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < 4; ++i) {
        handles.corners[i] = ui::emblem_shape_point(shape, corners[i][0], corners[i][1]);
    }
    handles.top = ui::emblem_shape_point(shape, 0, -1);
    const ImVec2 centre(shape.x, shape.y);
    const ImVec2 away(handles.top.x - centre.x, handles.top.y - centre.y);
    // The ring sits ring_distance past the top middle, on the line from the centre. With the
    // centre at (100, 100) and the top at (100, 55), it lands at (100, 39). The floor of 1 avoids
    // dividing by zero for a shape with no height.
    const float length = std::max(std::hypot(away.x, away.y), 1.0f);
    handles.ring =
        ImVec2(handles.top.x + away.x / length * ring_distance, handles.top.y + away.y / length * ring_distance);
    return handles;
}

void emblem_press(SocialState& state, ImVec2 mouse) {
    // Handles are tried before any shape, so a handle lying over another shape still works. The
    // ring comes before the corners.
    if (const EmblemShape* current = selected(state)) {
        const EmblemHandles handles = emblem_handles(*current);
        if (distance(mouse, handles.ring) <= ring_reach) {
            state.emblem_drag = static_cast<int>(EmblemDrag::turning);
            return;
        }
        for (const ImVec2& corner : handles.corners) {
            if (distance(mouse, corner) <= corner_reach) {
                state.emblem_drag = static_cast<int>(EmblemDrag::sizing);
                return;
            }
        }
    }
    const std::vector<EmblemShape>& shapes = shapes_of(state);
    // Backwards, so the topmost shape wins. The test is made in the shape's own frame, where its
    // box spans -1 to 1, so a press in an empty corner of that box also picks it.
    for (int i = static_cast<int>(shapes.size()) - 1; i >= 0; --i) {
        const EmblemShape& shape = shapes[static_cast<size_t>(i)];
        const ImVec2 local = ui::emblem_canvas_point(shape, mouse.x, mouse.y);
        if (std::abs(local.x) <= 1 && std::abs(local.y) <= 1) {
            state.emblem_selected = i;
            state.emblem_drag = static_cast<int>(EmblemDrag::moving);
            // The offset from mouse to centre keeps the shape from jumping under the pointer:
            // emblem_drag_to adds it back to each new position.
            state.emblem_grab[0] = shape.x - mouse.x;
            state.emblem_grab[1] = shape.y - mouse.y;
            return;
        }
    }
    state.emblem_selected = -1;
}

void emblem_drag_to(SocialState& state, ImVec2 mouse, bool shift) {
    EmblemShape* shape = selected(state);
    if (!shape) return;
    switch (static_cast<EmblemDrag>(state.emblem_drag)) {
        case EmblemDrag::moving:
            shape->x = static_cast<uint8_t>(nearest(mouse.x + state.emblem_grab[0], 0, 200));
            shape->y = static_cast<uint8_t>(nearest(mouse.y + state.emblem_grab[1], 0, 200));
            break;
        case EmblemDrag::sizing: {
            // The mouse offset is turned back by the shape's angle and doubled, as the centre
            // stays put while the corner moves. Unturned at (100, 100) with the mouse at (130,
            // 120), this gives 60 by 40.
            const float t = eng::radians(static_cast<float>(shape->turn));
            const float dx = mouse.x - shape->x;
            const float dy = mouse.y - shape->y;
            float width = 2 * std::abs(dx * std::cos(t) + dy * std::sin(t));
            float height = 2 * std::abs(dy * std::cos(t) - dx * std::sin(t));
            // Shift keeps the old proportions by growing the side that lags behind. For a 90 by 90
            // shape dragged to 60 by 40, k is 1, below 1.5, so the height becomes 60.
            if (shift && shape->scale_y != 0) {
                const float k = static_cast<float>(shape->scale_x) / static_cast<float>(shape->scale_y);
                if (k < width / std::max(height, 1.0f)) {
                    height = width / k;
                } else {
                    width = height * k;
                }
            }
            shape->scale_x = static_cast<uint8_t>(nearest(width, min_scale, max_scale));
            shape->scale_y = static_cast<uint8_t>(nearest(height, min_scale, max_scale));
            break;
        }
        case EmblemDrag::turning: {
            // atan2 gives -90 for straight up, as y grows downward; adding 90 makes up 0 and right
            // 90. Up and to the left comes out as -45, which the wrap below turns into 315. With
            // Shift, 52 snaps to 45.
            float angle = eng::degrees(std::atan2(mouse.y - shape->y, mouse.x - shape->x)) + 90;
            if (shift) angle = std::round(angle / 15) * 15;
            const long degrees = std::lround(angle);
            shape->turn = static_cast<uint16_t>(((degrees % 360) + 360) % 360);
            break;
        }
        case EmblemDrag::none: break;
    }
}

void emblem_wheel(SocialState& state, float notches) {
    EmblemShape* shape = selected(state);
    if (!shape || notches == 0) return;
    // One notch gives step -5, so 0 becomes 725 % 360 = 5; a notch the other way gives 355. Adding
    // 720 keeps the remainder from going negative. Less than a fifth of a notch truncates to no
    // turn.
    const int step = static_cast<int>(std::trunc(notches * -5));
    shape->turn = static_cast<uint16_t>((shape->turn - step + 720) % 360);
}

std::optional<uint32_t> read_colour_code(std::string_view text) {
    text = eng::trim_view(text);
    if (text.starts_with('#')) text.remove_prefix(1);
    if (text.size() != 6) return std::nullopt;
    uint32_t value = 0;
    for (const char digit : text) {
        // The cast matters: the ctype functions are undefined for negative char values. One "#" at
        // most has been removed, so a second one fails here.
        if (!std::isxdigit(static_cast<unsigned char>(digit))) return std::nullopt;
        const int lower = std::tolower(static_cast<unsigned char>(digit));
        value = value * 16 + static_cast<uint32_t>(lower <= '9' ? lower - '0' : lower - 'a' + 10);
    }
    return value;
}

bool emblem_undo_step(SocialState& state) {
    if (state.emblem_undo.empty()) return false;
    // The present shapes are saved to the other stack before being replaced, which is what lets
    // the two steps reverse each other.
    state.emblem_redo.push_back(shapes_of(state));
    shapes_of(state) = std::move(state.emblem_undo.back());
    state.emblem_undo.pop_back();
    return true;
}

bool emblem_redo_step(SocialState& state) {
    if (state.emblem_redo.empty()) return false;
    state.emblem_undo.push_back(shapes_of(state));
    shapes_of(state) = std::move(state.emblem_redo.back());
    state.emblem_redo.pop_back();
    return true;
}

void emblem_note_change(SocialState& state, const std::vector<EmblemShape>& before, bool from_history,
                        bool mouse_down) {
    if (shapes_of(state) != before && !from_history) {
        // The first changed frame of a gesture stores the shapes from before it; later frames find
        // emblem_changing set and store nothing. A drag over 30 frames thus takes one undo step.
        if (!state.emblem_changing) {
            state.emblem_undo.push_back(before);
            while (state.emblem_undo.size() > emblem_undo_depth) {
                state.emblem_undo.erase(state.emblem_undo.begin());
            }
            // A new edit starts from the present shapes, so the undone states no longer follow
            // from them.
            state.emblem_redo.clear();
        }
        state.emblem_changing = true;
    }
    // With the mouse up, each changed frame is a step of its own, such as each repeat of a held
    // arrow key.
    if (!mouse_down) state.emblem_changing = false;
}

}  // namespace brn
