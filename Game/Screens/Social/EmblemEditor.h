// What the emblem maker does to the shapes it edits, apart from drawing: adding, ordering, copying and taking off
// shapes, moving, sizing and turning them with the mouse or the keys, the colour code, and undo and redo. All of it
// works on SocialState's emblem fields, in canvas units (0 to 200 each way).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <imgui.h>

#include "Common/Rules/ClanMark.h"

namespace brn {

struct SocialState;

enum class EmblemDrag { none, moving, sizing, turning };

constexpr size_t emblem_undo_depth = 64;

// Keeps the selection within -1 .. count - 1.
void emblem_clamp_selection(SocialState& state);

// On top, selected, in the selected shape's colour; false with the emblem full.
bool emblem_add(SocialState& state, uint8_t type);
void emblem_raise(SocialState& state);
void emblem_lower(SocialState& state);
// A little to the side of the selected one, above it.
void emblem_copy(SocialState& state);
void emblem_remove(SocialState& state);
// By 1 canvas unit, or 5 with Shift.
void emblem_nudge(SocialState& state, int dx, int dy);

// A press on the canvas: the selected shape's ring turns it, a corner sizes it; else the topmost shape under the
// mouse is picked and moved, or nothing is selected.
void emblem_press(SocialState& state, ImVec2 mouse);
void emblem_drag_to(SocialState& state, ImVec2 mouse, bool shift);
// 5 degrees a notch.
void emblem_wheel(SocialState& state, float notches);

// The handles of a shape: four corners, the top middle and the ring.
struct EmblemHandles {
    ImVec2 corners[4];
    ImVec2 top;
    ImVec2 ring;
};
EmblemHandles emblem_handles(const EmblemShape& shape);

// Six hexadecimal digits, with or without "#", in either case; anything else is nothing.
std::optional<uint32_t> read_colour_code(std::string_view text);

// Both answer false when there was nothing to take back or put back.
bool emblem_undo_step(SocialState& state);
bool emblem_redo_step(SocialState& state);

// At the end of a frame: a change that did not come from undo or redo becomes one undo step, however many frames
// the mouse keeps it going.
void emblem_note_change(SocialState& state, const std::vector<EmblemShape>& before, bool from_history, bool mouse_down);

}  // namespace brn
