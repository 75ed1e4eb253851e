/*
 * Builds the labelled rows of the options pages out of the kit's controls, keeping no state of its
 * own. A row draws its label, its control and its hint in one call and answers whether the player
 * changed it, or by which step. The two choice rows rest on selector_row and add the wrapping
 * round their lists, while volume_row puts a percentage in front of slider_row.
 */
#include "Game/Screens/Options/OptionRows.h"

#include <algorithm>
#include <cmath>

#include "Game/Ui/ImageStore.h"

namespace brn {
namespace {

using ui::kit::Box;

constexpr float rule_gap = 6;
constexpr float missing_sprite_width = 66;
constexpr float missing_sprite_half_height = 7.5f;
constexpr float note_size = 11;

}  // namespace

void sprite_heading(const char* sprite, float x0, float y, float x1) {
    const ui::ImageStore* store = ui::images();
    // With no image store, or a sprite it does not have, found is empty and the rule is drawn from
    // the fallback measures below. No heading is shown then, but the page keeps its line.
    const ui::Sprite found = store ? store->sprite(sprite) : ui::Sprite{};
    float rule_left = x0 + missing_sprite_width;
    float rule_y = y + missing_sprite_half_height;
    if (found) {
        const Box box = Box::sized(x0, y, found.width, found.height);
        ui::kit::sprite(sprite, box);
        rule_left = box.right + rule_gap;
        rule_y = box.centre_y();
    }
    ui::kit::fill_rect({rule_left, rule_y, x1, rule_y + 1}, options_colours::rule);
}

void row_label(float x0, float y, const char* label, bool live) {
    ui::kit::text({x0, y, x0 + label_width, y + row_height}, label,
                  live ? ui::kit::colours::label : ui::kit::colours::disabled_label);
}

void row_hint(float x0, float y, float x1, const char* text) {
    // Does not ask whether the row is live, so a dimmed row still explains itself. A null text
    // means no hint.
    if (text && Box{x0, y, x1, y + row_height}.contains(ui::kit::mouse_pos())) ui::kit::hint(text);
}

void note(float x0, float y, float x1, std::string_view text) {
    ui::kit::text({x0, y, x1, y + note_pitch}, text, options_colours::note, ui::Align::left, true, note_size);
}

int selector_row(int id, float x0, float y, float x1, const char* label, std::string_view value, bool live,
                 const char* help) {
    row_label(x0, y, label, live);
    const int step = ui::kit::arrow_selector(id, {x0 + control_offset, y, x1, y + row_height}, value, live);
    row_hint(x0, y, x1, help);
    // A dimmed row answers 0 whatever the control returned, so callers need not check live again.
    return live ? step : 0;
}

bool choice_row(int id, float x0, float y, float x1, const char* label, int* index, std::span<const std::string> texts,
                bool live, const char* help) {
    const int count = static_cast<int>(texts.size());
    // Leaves before anything is drawn: with no texts there is nothing to show, and both the clamp
    // and the remainder below need a count of at least 1.
    if (count == 0) return false;
    *index = std::clamp(*index, 0, count - 1);
    // Shows the text for the index before the step, so a new choice appears at the next draw.
    const int step = selector_row(id, x0, y, x1, label, texts[static_cast<size_t>(*index)], live, help);
    if (step == 0) return false;
    *index = (*index + step + count) % count;
    return true;
}

bool value_choice_row(int id, float x0, float y, float x1, const char* label, int* value,
                      const std::vector<int>& values, const std::function<std::string(int)>& label_of,
                      const char* help) {
    const int count = static_cast<int>(values.size());
    if (count == 0) return false;
    // A value that is not on the list is shown as the first entry, and stays as it is until an
    // arrow is clicked. The step then counts from that entry.
    int index = 0;
    for (int at = 0; at < count; ++at) {
        if (values[static_cast<size_t>(at)] == *value) index = at;
    }
    const int step = selector_row(id, x0, y, x1, label, label_of(values[static_cast<size_t>(index)]), true, help);
    // The count is added before the remainder so that a step back from the first entry wraps: with
    // 4 values, (4 - 1 + 0) % 4 gives 3.
    if (step == 0) return false;
    *value = values[static_cast<size_t>((count + step + index) % count)];
    return true;
}

bool slider_row(int id, float x0, float y, float x1, const char* label, float* value, float min, float max,
                const char* format, bool live, const char* help) {
    row_label(x0, y, label, live);
    const bool changed =
        ui::kit::track_bar(id, {x0 + control_offset, y, x1, y + row_height}, value, min, max, format, live);
    row_hint(x0, y, x1, help);
    return live && changed;
}

bool volume_row(int id, float x0, float y, float x1, const char* label, float* volume, const char* help) {
    constexpr float percent = 100;
    float shown = *volume * percent;
    // The slider moves a local percentage, 0.5 being shown as 50%. The volume is written only on a
    // change, so drawing the row never shifts it by rounding.
    if (!slider_row(id, x0, y, x1, label, &shown, 0, percent, "%.0f%%", true, help)) return false;
    *volume = std::clamp(shown / percent, 0.0f, 1.0f);
    return true;
}

}  // namespace brn
