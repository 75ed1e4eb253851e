// The Graphics tab: anti-aliasing, texture filtering, shadows and the match's optional effects. Its heading, clicked
// seven times, is the way into Fidelity.
#include "Engine/Core/Text.h"
#include "Game/Screens/Context/Actions.h"
#include "Game/Screens/Context/ScreenState.h"
#include "Game/Screens/Options/OptionPages.h"
#include "Game/Screens/Options/OptionRows.h"
#include "Game/Ui/Toasts.h"

namespace brn {
namespace {

constexpr int heading_id = 9150;
constexpr int antialiasing_id = 9151;
constexpr int filter_id = 9152;
constexpr int shadows_id = 9153;
constexpr int bullet_marks_id = 9154;
constexpr int spent_cases_id = 9155;
constexpr int blood_id = 9156;
constexpr int impact_dust_id = 9157;
constexpr int footsteps_id = 9158;

constexpr int clicks_to_find_fidelity = 7;
constexpr float heading_hit_width = 96;
constexpr float note_gap = 26;

// Indexed by the Shadows value, so the order must follow that enum and there must be shadows_count
// entries.
constexpr const char* shadow_labels[] = {"Off", "Under the feet", "From the sun"};

// Runs once for a click on the heading. The count lives in the options state, because the page is
// drawn afresh each time and keeps nothing itself.
void find_fidelity(ScreenContext& context, Settings& copy) {
    OptionsState& options = context.state.options;
    if (copy.fidelity_found) return;
    // Counted before it is compared: the sixth click makes 6 and leaves here, the seventh makes 7
    // and goes on.
    if (++options.heading_clicks < clicks_to_find_fidelity) return;
    copy.fidelity = true;
    copy.fidelity_found = true;
    // Kept at once, so that a Cancel does not hide the tab again.
    context.settings.fidelity_found = true;
    // Of this function's changes, only fidelity_found has gone into context.settings by now.
    // copy.fidelity waits in the copy with the page's other edits.
    context.program.save_settings();
    options.system_tab = static_cast<int>(SystemTab::fidelity);
    ui::show_toast(ui::Toast::success, "Fidelity. You found it.");
}

void quality_column(ScreenContext& context, Settings& copy, float x0, float x1, float y) {
    sprite_heading("graphic_text", x0, y, x1);
    // The clickable box is 96 by 19 units whatever the sprite's own size, and it is placed before
    // y moves on from the heading.
    if (ui::kit::hit_region(heading_id, {x0, y - 2, x0 + heading_hit_width, y + 17})) find_fidelity(context, copy);
    y += first_row_below_heading;

    const std::vector<int> antialiasing(antialiasing_levels.begin(), antialiasing_levels.end());
    // Levels of 1 and below read "Off", and 4 reads "4x". If the copy holds a level that is not on
    // the list, the row shows the first one and leaves the copy alone until an arrow is clicked.
    value_choice_row(
        antialiasing_id, x0, y, x1, "Anti-aliasing", &copy.antialiasing, antialiasing,
        [](int value) { return value > 1 ? eng::stringf("%dx", value) : std::string("Off"); },
        "Smooths the stairs on the edges of the world (multisampling). Off, as the original was.");
    y += row_pitch;

    const std::vector<int> filters(texture_filter_levels.begin(), texture_filter_levels.end());
    value_choice_row(
        filter_id, x0, y, x1, "Texture filter", &copy.texture_filter, filters,
        [](int value) { return value > 1 ? eng::stringf("Anisotropic %dx", value) : std::string("Trilinear"); },
        "How sharp a floor or a wall stays when seen at a slant. 8x, as the original had it.");
    y += row_pitch;

    // Clamped because it indexes shadow_labels, where a stored value out of range would read
    // outside the array. The copy itself is not corrected by this: it changes when an arrow is
    // clicked, and the step then counts from the clamped value.
    const int shadows = std::clamp(static_cast<int>(copy.shadows), 0, shadows_count - 1);
    if (const int step = selector_row(shadows_id, x0, y, x1, "Shadows", shadow_labels[shadows], true,
                                      "Soldiers' shadows. Under the feet: the original's soft shade. From the sun: "
                                      "each soldier also casts his own from the map's sun.")) {
        copy.shadows = stepped(static_cast<Shadows>(shadows), step, shadows_count);
    }
    y += note_gap;
    note(x0, y, x1, "A map's light, hour and sky are always its own.");
}

// A row here can hold two checkboxes: both are drawn at the same y, the second at x_second, and
// only then does y move on.
void effects_column(Settings& copy, float x0, float x1, float y) {
    sprite_heading("advanced_text", x0, y, x1);
    y += first_row_below_heading;
    const float x_second = x0 + second_checkbox_offset;
    ui::kit::checkbox(bullet_marks_id, x0, y, "Bullet marks", &copy.bullet_marks, true,
                      "Holes where shots strike the map. Yours alone to see.");
    ui::kit::checkbox(spent_cases_id, x_second, y, "Spent cases", &copy.spent_cases, true,
                      "Cases thrown out of every gun that fires, lying where they land a while.");
    y += row_pitch;
    ui::kit::checkbox(blood_id, x0, y, "Blood", &copy.blood, true,
                      "The original's blood setting: a hit soldier bleeds, and splashes the wall or floor behind him.");
    ui::kit::checkbox(impact_dust_id, x_second, y, "Impact dust", &copy.impact_dust, true,
                      "The chips and dust a shot knocks off what it strikes.");
    y += row_pitch;
    ui::kit::checkbox(footsteps_id, x0, y, "Footsteps", &copy.step_effects, true,
                      "Dust off soil and sand, grass, snow and splashes in water where soldiers run and land. The "
                      "steps are always heard.");
    y += note_gap;
    // One sentence broken by hand over two notes, since a note's box is a single note_pitch high.
    note(x0, y, x1, "Smoke and flash grenades are always drawn in");
    note(x0, y + note_pitch, x1, "full: they are the same fight for everyone.");
}

}  // namespace

// Only the left column gets the context: its seventh click reaches beyond the copy, to the
// settings in use, the save and the chosen tab.
void graphics_page(ScreenContext& context, Settings& copy, const PageColumns& columns) {
    quality_column(context, copy, columns.left_x0, columns.left_x1, columns.top);
    effects_column(copy, columns.right_x0, columns.right_x1, columns.top);
}

}  // namespace brn
