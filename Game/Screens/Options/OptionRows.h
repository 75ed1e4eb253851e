// The rows that every options page is made of. A row is 18 units high, its label 102 units wide, and its control
// runs from 104 units in to the column's right edge; rows follow each other 22 units apart.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "Game/Ui/Kit.h"

namespace brn {

constexpr float row_height = 18;
constexpr float row_pitch = 22;
constexpr float label_width = 102;
constexpr float control_offset = 104;
constexpr float second_checkbox_offset = 150;
constexpr float note_pitch = 15;
constexpr float first_row_below_heading = 24;

namespace options_colours {
constexpr ImU32 rule = ui::rgb(0x50504E);
constexpr ImU32 note = ui::rgb(0x80807A);
}  // namespace options_colours

// A heading that is a sprite at its own size, followed by a rule to x1.
void sprite_heading(const char* sprite, float x0, float y, float x1);

void row_label(float x0, float y, const char* label, bool live = true);
// While the mouse is over the row's band, the text is the hint line's.
void row_hint(float x0, float y, float x1, const char* text);
void note(float x0, float y, float x1, std::string_view text);

// A label and a selector. Answers the arrow's step, or 0.
int selector_row(int id, float x0, float y, float x1, const char* label, std::string_view value, bool live = true,
                 const char* help = nullptr);

// Clamps the index into the texts, writes it back, and steps it round on an arrow click.
bool choice_row(int id, float x0, float y, float x1, const char* label, int* index, std::span<const std::string> texts,
                bool live = true, const char* help = nullptr);

// Shows the text of the last of the values equal to *value, or of the first; an arrow click steps round the values.
bool value_choice_row(int id, float x0, float y, float x1, const char* label, int* value,
                      const std::vector<int>& values, const std::function<std::string(int)>& label_of,
                      const char* help = nullptr);

bool slider_row(int id, float x0, float y, float x1, const char* label, float* value, float min, float max,
                const char* format, bool live = true, const char* help = nullptr);

// A volume of 0..1, shown as a percentage.
bool volume_row(int id, float x0, float y, float x1, const char* label, float* volume, const char* help = nullptr);

// An enumerator stepped round its count.
template <class Enum>
Enum stepped(Enum value, int step, int count) {
    const int index = (static_cast<int>(value) + step + count) % count;
    return static_cast<Enum>(index);
}

}  // namespace brn
