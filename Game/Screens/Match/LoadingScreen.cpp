// The map's picture, its name and mission, and the loader's bar, while the match world loads.
#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "Game/Client/FrameClock.h"
#include "Game/Client/MapList.h"
#include "Game/Screens/Context/Actions.h"
#include "Game/Screens/Context/ScreenContext.h"
#include "Game/Screens/Match/Match.h"
#include "Game/Session/Session.h"
#include "Game/Ui/Client.h"
#include "Game/Ui/ImageStore.h"
#include "Game/World/GameWorld.h"

namespace brn {
namespace {

constexpr const char* tips[] = {
    "Crouch in the air as you jump to climb onto ledges.",
    "Headshots and knife kills score extra in Team Deathmatch.",
    "Press Tab for the scores, Enter to talk, Y for team chat.",
    "Z, X and C send radio messages to your team.",
    "The guns you buy wear with use: mend them in the inventory before they break.",
};
constexpr double tip_seconds = 5;

constexpr float backdrop_darkness = 0.1f;
constexpr float gradient_top = 700;
constexpr float margin = 60;
constexpr float bar_seconds = 0.25f;
constexpr float bar_top = 846;
constexpr float bar_height = 12;
constexpr float step_top = 818;     // the loader's step, over the bar's right end
constexpr float failure_top = 826;  // the way out of a world that cannot load

}  // namespace

std::string description_line(const qv::MapName& names) {
    // The table's texts are paragraphs for the lobby's boxes; here they run on in one line, and the mission's own
    // full stop gives way to the colon.
    const auto one_line = [](std::string text) {
        std::ranges::replace(text, '\n', ' ');
        while (!text.empty() && (text.back() == ' ' || text.back() == '.'))
            text.pop_back();
        return text;
    };
    std::string attack = names.attack;
    std::ranges::replace(attack, '\n', ' ');
    return one_line(names.mission) + ": " + attack;
}

const char* loading_tip(double clock) {
    const auto index =
        static_cast<long long>(std::floor(clock / tip_seconds)) % static_cast<long long>(std::size(tips));
    return tips[index < 0 ? index + std::size(tips) : index];
}

void loading_screen(ScreenContext& context) {
    ui::FluidLayoutScope fluid;
    const float width = ui::design_width();
    const float height = ui::design_height();
    GameWorld* world = context.match.world();
    // Everything but the tip comes from the match world; before it exists the title is empty.
    const proto::RoomSettings* settings = world ? &world->state().room : nullptr;
    const std::string map = settings ? settings->map : std::string();

    ui::ImageRef picture = context.images.loading_picture(world ? world->loading_picture() : std::string(), map);
    if (!picture) picture = context.images.image(qv1::data::LibraryKind::lobby, "qv.jpg");
    ui::draw_backdrop(picture, backdrop_darkness);

    ImDrawList* list = ImGui::GetForegroundDrawList();
    ui::add_gradient(list, ui::to_screen(0, gradient_top), ui::to_screen(width, height), ui::black(0), ui::black(230));
    const ImU32 muted = ui::color_u32(ui::palette().muted);
    ui::draw_text(list, ui::font_black(), 40, margin, 730, ui::color_u32(ui::palette().light_gold),
                  map.empty() ? std::string() : context.maps.map_title(map), ui::Align::left, true);

    if (world) {
        const std::string mode =
            std::string(mode_info(settings->mode).name) + "  \u00b7  " + daytime_name(settings->time_of_day);
        ui::draw_text(list, ui::font_semibold(), 18, margin, 782, ui::color_u32(ui::palette().yellow), mode,
                      ui::Align::left, false);
        if (const qv::MapName* names = context.maps.find_map(map))
            ui::draw_text(list, ui::font_regular(), 16, margin, 808, muted, description_line(*names), ui::Align::left,
                          false);
        // A world that cannot load says why in the step's place, in red, and the way out over the bar's left end.
        const bool failed = world->load_failed();
        const float shown = ui::tween("loadbar", world->load_progress(), bar_seconds);
        ui::draw_text(list, ui::font_regular(), 14, width - margin, step_top,
                      failed ? ui::color_u32(ui::palette().bad) : muted, world->load_step(), ui::Align::right, false);
        ui::draw_progress_bar(list, shown, {margin, bar_top, width - 2 * margin, bar_height});
        ui::spinner_at("##loadspin", width - 76, 760, 16, ui::palette().gold);
        if (failed)
            ui::draw_text(list, ui::font_regular(), 14, margin, failure_top, muted, "Press Esc to leave.",
                          ui::Align::left, false);
        if (world->ready()) context.navigation.go(Screen::match);
    }
    ui::draw_text(list, ui::font_regular(), 15, width / 2, 875, ui::color_u32(ui::palette().muted, 0.8f),
                  loading_tip(context.clock.now), ui::Align::centre, true);

    // A world that cannot load takes no input: Esc is the way out.
    if (world && world->load_failed() && ImGui::IsKeyPressed(ImGuiKey_Escape, false)) context.match.leave_match();
}

}  // namespace brn
