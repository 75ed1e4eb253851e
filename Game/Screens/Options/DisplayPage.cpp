// The Display tab: the window or the whole screen, its size and shape, the renderer and the frame rate.
#include <algorithm>
#include <cmath>

#include "Engine/Core/Text.h"
#include "Engine/Gfx/Device.h"
#include "Engine/Gfx/DeviceKind.h"
#include "Engine/Platform/Window.h"
#include "Game/Screens/Context/Actions.h"
#include "Game/Screens/Options/OptionPages.h"
#include "Game/Screens/Options/OptionRows.h"
#include "Game/Screens/Options/Resolutions.h"

namespace brn {
namespace {

constexpr int display_id = 9100;
constexpr int shape_id = 9101;
constexpr int resolution_id = 9102;
constexpr int picture_id = 9103;
constexpr int renderer_id = 9104;
constexpr int vsync_id = 9105;
constexpr int max_fps_id = 9106;
constexpr int brightness_id = 9107;
constexpr int fov_id = 9108;

constexpr float note_gap = 26;
// The largest difference in width over height that still counts as one shape. 1366 x 768 (1.779)
// passes for 1920 x 1080 (1.778), while 1280 x 960 (1.333) does not.
constexpr float same_shape = 0.01f;

// The choices depend on the display mode, the shape filter and the monitor, so the list is worked
// out afresh from the copy at each call.
std::vector<eng::PixelSize> offered_sizes(ScreenContext& context, const Settings& copy) {
    return resolution_choices(context.program.screen_sizes(copy.display, copy.aspect), copy.display,
                              context.window.monitor_size());
}

std::string size_text(eng::PixelSize size, eng::PixelSize monitor) {
    // A width below 1 means that no fixed size is set and the monitor's own is used, so that is
    // the one shown.
    if (size.width < 1) return eng::stringf("This screen's (%d x %d)", monitor.width, monitor.height);
    return eng::stringf("%d x %d", size.width, size.height);
}

// The Resolution row shows the size asked for; a window that came out otherwise says what it is, and why.
std::string window_note(ScreenContext& context, const Settings& copy) {
    // The whole screen has no window size to explain. An empty text tells the caller to draw no
    // note.
    if (copy.display) return {};
    const eng::PixelSize asked = current_size(copy);
    const eng::PixelSize window = context.window.size();
    if (asked == window) return {};
    const eng::PixelSize room = context.window.max_client_size();
    // One side too large is enough: on a screen with room for 1920 x 1017, a request for 1280 x
    // 1024 gets this note because of its height.
    if (asked.width > room.width || asked.height > room.height) {
        return eng::stringf("The window is %d x %d: %d x %d does not fit on this screen.", window.width, window.height,
                            asked.width, asked.height);
    }
    return eng::stringf("The window is %d x %d now; Confirm gives it the size above.", window.width, window.height);
}

// Draws the left column from top to bottom, each row working on what the rows above have just
// changed. The notes at the end come and go, so y moves on by the ones drawn, and the result is
// the height below the last.
float display_column(ScreenContext& context, Settings& copy, float x0, float x1, float y) {
    const eng::PixelSize monitor = context.window.monitor_size();
    ui::kit::section_title(x0, y, x1, "DISPLAY");
    y += first_row_below_heading;

    // There are two choices, so a step in either direction flips the setting.
    if (selector_row(display_id, x0, y, x1, "Display", copy.display ? "The whole screen" : "In a window", true,
                     "In a window, or the whole screen (borderless: no mode change, Alt+Tab is instant).") != 0) {
        copy.display = !copy.display;
        // The sizes on offer differ between a window and the whole screen, so the chosen size is
        // fitted to the new list at once. The Shape row does the same after its change.
        fit_resolution(context, copy);
    }
    y += row_pitch;

    // Brought into range before it is used to look up a label and to step, so a stored value
    // outside the list cannot reach either.
    copy.aspect = std::clamp(copy.aspect, 0, aspect_count - 1);
    if (const int step = selector_row(shape_id, x0, y, x1, "Shape", aspect_choice(copy.aspect).label, true,
                                      "Which sizes the Resolution row offers. Not a setting of its own.")) {
        // Adding the count keeps the remainder from going negative: a step of -1 from 0 gives the
        // last shape.
        copy.aspect = (copy.aspect + step + aspect_count) % aspect_count;
        fit_resolution(context, copy);
    }
    y += row_pitch;

    // Built after the Display and Shape rows, so it already follows a change made in this frame.
    const std::vector<eng::PixelSize> offered = offered_sizes(context, copy);
    const eng::PixelSize current = current_size(copy);
    const bool listed = std::ranges::find(offered, current) != offered.end();
    // The arrows need somewhere to go: two sizes or more, or a single one that differs from the
    // present size. With an empty list the row is disabled.
    const bool resolution_live = offered.size() >= 2 || (!listed && !offered.empty());
    const char* resolution_help = copy.display ? "The size the match is drawn at. The lobby and the HUD are always "
                                                 "drawn at the screen's own size."
                                               : "The window's size.";
    if (const int step = selector_row(resolution_id, x0, y, x1, "Resolution", size_text(current, monitor),
                                      resolution_live, resolution_help)) {
        set_current_size(copy, step_resolution(offered, current, step));
    }
    y += row_pitch;

    // Read again, since the Resolution row may just have changed it; the picture row and the notes
    // below must go by the new size.
    const eng::PixelSize chosen = current_size(copy);
    const bool chosen_size = copy.display && chosen.width >= 1;
    // The max guards the division against a monitor height of 0; the chosen height gets the same
    // guard below.
    const float monitor_shape = static_cast<float>(monitor.width) / static_cast<float>(std::max(monitor.height, 1));
    const float chosen_shape = chosen_size ? static_cast<float>(chosen.width) / std::max(chosen.height, 1) : 0;
    // Bars or stretching matter just when a fixed size on the whole screen has another shape than
    // the monitor. The 0 used above when there is no such size is not compared, as chosen_size is
    // tested first.
    const bool picture_live = chosen_size && std::fabs(chosen_shape - monitor_shape) > same_shape;
    const bool bars = copy.scaling == Scaling::bars;
    if (selector_row(picture_id, x0, y, x1, "Picture", bars ? "Black bars" : "Stretched to fill", picture_live,
                     "A picture of another shape than the screen: pulled over all of it, as the original looked on a "
                     "wide screen, or kept in shape between black bars.") != 0) {
        copy.scaling = bars ? Scaling::stretch : Scaling::bars;
    }
    y += note_gap;

    // Names the monitor's own shape, not the one picked in the Shape row; a monitor that fits none
    // of the listed shapes is called "its own shape".
    const int monitor_class = aspect_of(monitor.width, monitor.height);
    note(x0, y, x1,
         eng::stringf("This screen is %d x %d (%s).", monitor.width, monitor.height,
                      monitor_class == any_aspect ? "its own shape" : aspect_choice(monitor_class).label));
    y += note_pitch;
    if (picture_live) {
        // Reads the setting again instead of using bars, which was taken before the row could flip
        // it.
        if (copy.scaling == Scaling::bars) {
            note(x0, y, x1, "The picture keeps its shape, black at its sides.");
            y += note_pitch;
        } else {
            note(x0, y, x1, "The picture is pulled over the whole screen,");
            note(x0, y + note_pitch, x1, "as the original looked on a wide one.");
            y += 2 * note_pitch;
        }
    }
    // Either side smaller than the monitor's is enough, so a size of the same width but less
    // height gets the note too.
    if (chosen_size && (chosen.width < monitor.width || chosen.height < monitor.height)) {
        note(x0, y, x1, "The match is drawn at this size; the menus stay sharp.");
        y += note_pitch;
    }
    if (const std::string text = window_note(context, copy); !text.empty()) {
        note(x0, y, x1, text);
        y += note_pitch;
    }
    return y;
}

void picture_column(ScreenContext& context, Settings& copy, float x0, float x1, float y) {
    ui::kit::section_title(x0, y, x1, "PICTURE");
    y += first_row_below_heading;

    // The stored number is clamped and written back before it is used for a label or a step, so
    // the row starts from a listed renderer.
    const int renderer = std::clamp(static_cast<int>(copy.renderer), 0, renderer_count - 1);
    copy.renderer = static_cast<Renderer>(renderer);
    if (const int step = selector_row(renderer_id, x0, y, x1, "Renderer", renderer_label(copy.renderer), true,
                                      "What draws the game. Automatic: DirectX 12 where the card has it. Taken when "
                                      "the game starts.")) {
        copy.renderer = stepped(copy.renderer, step, renderer_count);
    }
    y += row_pitch;
    // Compares the copy with the settings in force, not with the device: the device reports what
    // is drawing now, which under the automatic choice need not carry the same name.
    const bool other_renderer = copy.renderer != context.settings.renderer;
    note(x0, y, x1,
         eng::stringf("Drawing with %s now.%s", eng::renderer_name(context.device.kind()),
                      other_renderer ? " Another one needs a restart." : ""));
    y += row_pitch;

    ui::kit::checkbox(vsync_id, x0, y, "Vertical sync", &copy.vsync, true,
                      "The frame rate follows the screen's own: no tearing, a frame or so more delay.");
    y += row_pitch;

    // The slider needs a float, and the limit is stored as a whole number, rounded when the row
    // reports a change. With vertical sync on the slider is disabled, and the stored limit is
    // kept.
    float frame_limit = static_cast<float>(copy.max_fps);
    if (slider_row(max_fps_id, x0, y, x1, "Frame limit", &frame_limit, 30, 360, "%.0f", !copy.vsync,
                   "The most frames a second the game draws, without vertical sync.")) {
        copy.max_fps = static_cast<int>(std::lround(frame_limit));
    }
    y += row_pitch;
    slider_row(brightness_id, x0, y, x1, "Brightness", &copy.brightness, 0.5f, 2.0f, "%.2f", true,
               "The original's gamma: the whole match lighter or darker. A map's own light is left as it was made.");
    y += row_pitch;
    slider_row(fov_id, x0, y, x1, "Field of view", &copy.fov, 60, 110, "%.0f", true,
               "How wide you see, in degrees across a 16:9 screen (a wider screen sees more at the sides).");
    y += note_gap;
    note(x0, y, x1, context.device.adapter_name);
}

}  // namespace

// Builds the list for the copy's present mode and shape, then hands it to the overload that takes
// a list. Call it after changing either of the two, not before.
void fit_resolution(ScreenContext& context, Settings& copy) {
    fit_resolution(copy, offered_sizes(context, copy));
}

void display_page(ScreenContext& context, Settings& copy, const PageColumns& columns) {
    display_column(context, copy, columns.left_x0, columns.left_x1, columns.top);
    picture_column(context, copy, columns.right_x0, columns.right_x1, columns.top);
}

}  // namespace brn
