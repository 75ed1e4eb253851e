// The title picture, the loader's step and its bar, until the lobby's data is open.
#include "Game/Client/FrameClock.h"
#include "Game/Screens/Boot/Boot.h"
#include "Game/Screens/Context/Actions.h"
#include "Game/Screens/Context/ScreenContext.h"
#include "Game/Ui/Client.h"
#include "Game/Ui/ImageStore.h"

namespace brn {
namespace {

constexpr ui::Area panel = {500, 760, 600, 70};
constexpr ui::Area bar = {520, 800, 560, 14};
constexpr float title_x = 520;
constexpr float title_y = 770;
constexpr float title_size = 18;
constexpr float spinner_x = 1060;
constexpr float spinner_y = 780;
constexpr float spinner_radius = 9;
// The step's text ends short of the spinner, which would otherwise turn over its last letters.
constexpr float step_x = spinner_x - spinner_radius - 8;
constexpr float step_y = 772;
constexpr float step_size = 14;

constexpr float backdrop_darkness = 0.15f;
constexpr float bar_seconds = 0.35f;
// The title stays up this long even when the data opens sooner.
constexpr double shortest_stay = 1;

}  // namespace

void boot_screen(ScreenContext& context) {
    const LoadingStatus status = context.program.loading_status();
    ui::draw_backdrop(context.images.image(qv1::data::LibraryKind::lobby, "qv.jpg"), backdrop_darkness);

    const float shown = ui::tween("bootbar", status.progress, bar_seconds);
    // Behind the windows, so that the spinner's own shows over the panel.
    ImDrawList* list = ImGui::GetBackgroundDrawList();
    ui::draw_frame(list, panel);
    ui::draw_text(list, ui::font_display(), title_size, title_x, title_y, ui::color_u32(ui::palette().light_gold),
                  "BRANNOCH", ui::Align::left, true);
    ui::draw_text(list, ui::font_regular(), step_size, step_x, step_y, ui::color_u32(ui::palette().muted), status.text,
                  ui::Align::right, true);
    ui::draw_progress_bar(list, shown, bar);
    ui::spinner_at("##bootspin", spinner_x, spinner_y, spinner_radius, ui::palette().gold);

    if (status.ready && context.clock.now - context.navigation.screen_since() > shortest_stay)
        context.navigation.go(Screen::servers);
}

}  // namespace brn
