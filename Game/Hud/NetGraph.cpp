/*
 * Samples ping and frame rate as it draws, then shows the kept pings as bars with the latest
 * figures above them. The samples live outside, behind the view's pointer, and grow only while the
 * setting is on.
 */
#include "Game/Hud/NetGraph.h"

#include <cstdio>

#include "Game/Hud/HudView.h"
#include "Game/Ui/Colours.h"
#include "Game/Ui/DesignSpace.h"
#include "Game/Ui/Drawing.h"

namespace brn {
namespace {

constexpr float plate_width = 240;
constexpr float plate_height = 44;
constexpr float bar_step = 4;
constexpr float full_ping_ms = 200;

}  // namespace

unsigned ping_bar_colour(float ping_ms) {
    // Each limit belongs to the next colour: 80 is already the second, 160 the third.
    if (ping_ms < 80) return IM_COL32(110, 200, 70, 220);
    if (ping_ms < 160) return IM_COL32(230, 170, 60, 220);
    return IM_COL32(230, 80, 60, 220);
}

float ping_bar_rise(float ping_ms) {
    // A ping of 100 rises 22 of the 44 units.
    return std::min(ping_ms / full_ping_ms, 1.0f) * plate_height;
}

void draw_net_graph(const HudView& view) {
    if (!view.settings.show_netgraph || !view.net_graph) return;
    NetGraphSamples& samples = *view.net_graph;
    samples.sample(view.now, view.ping_ms, view.frame_rate);
    // The text below reads the last entry of both lists, which needs at least one sample.
    if (samples.pings.empty()) return;
    ImDrawList* list = ImGui::GetForegroundDrawList();
    const float x0 = ui::design_width() - 270;
    const float y0 = ui::design_height() - 250;
    list->AddRectFilled(ui::to_screen(x0, y0), ui::to_screen(x0 + plate_width, y0 + plate_height), ui::black(120));
    const size_t n = samples.pings.size();
    for (size_t i = 0; i < n; ++i) {
        const float ping = samples.pings[i];
        // The newest bar stands at the right edge and older ones to its left; sixty steps of 4
        // fill the 240 exactly. Bars are 3 wide, leaving a gap of 1.
        const float left = x0 + plate_width - bar_step * static_cast<float>(n - i);
        const float rise = ping_bar_rise(ping);
        list->AddRectFilled(ui::to_screen(left, y0 + plate_height - rise), ui::to_screen(left + 3, y0 + plate_height),
                            ping_bar_colour(ping));
    }
    char line[96];
    std::snprintf(line, sizeof line, "ping %.0f ms   %.0f fps (low %.0f)", samples.pings.back(), samples.rates.back(),
                  samples.lowest_rate());
    ui::draw_text(list, ui::font_regular(), 12, x0, y0 - 18, ui::color_u32(ui::palette().muted), line, ui::Align::left,
                  false);
}

}  // namespace brn
