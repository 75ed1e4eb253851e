// Offered after a new renderer is confirmed outside a match: the renderer is chosen only when the program starts.
#include "Engine/Core/Text.h"
#include "Game/Screens/Context/Actions.h"
#include "Game/Screens/Context/ScreenState.h"
#include "Game/Screens/Options/OptionsWindow.h"
#include "Game/Ui/Kit.h"
#include "Game/Ui/Toasts.h"

namespace brn {
namespace {

constexpr ui::kit::Box window_box{302, 290, 722, 462};
constexpr ImU32 note_colour = ui::rgb(0x80807A);

}  // namespace

void restart_dialog(ScreenContext& context) {
    OptionsState& options = context.state.options;
    if (!ui::kit::begin_window("Restart", window_box, "RENDERER", &options.restart_open)) {
        options.restart_open = false;
        return;
    }
    const Renderer renderer = context.settings.renderer;
    ui::kit::text({320, 328, 704, 346},
                  eng::stringf("%s is used from the next time the game starts.", renderer_label(renderer)),
                  ui::kit::colours::label);
    ui::kit::text({320, 348, 704, 366}, "Restart now? You will sign in again afterwards.", ui::kit::colours::label);
    if (renderer != Renderer::automatic) {
        ui::kit::text({320, 372, 704, 388}, "If this card cannot run it, the game falls back to one it can.",
                      note_colour, ui::Align::left, true, 11);
    }
    if (ui::kit::text_button(9950, {472, 416, 584, 446}, "Restart now")) {
        options.restart_open = false;
        ui::kit::close_window();
        ui::kit::end_window();
        context.program.restart();
        return;
    }
    if (ui::kit::text_button(9951, {594, 416, 706, 446}, "Later")) {
        options.restart_open = false;
        ui::kit::close_window();
        // When settings.cfg could not be written, Confirm has said so, and the next start would not have it.
        if (options.confirm_saved)
            ui::show_toast(ui::Toast::success, "Options saved. The new renderer is used from the next start.");
    }
    ui::kit::end_window();
}

}  // namespace brn
