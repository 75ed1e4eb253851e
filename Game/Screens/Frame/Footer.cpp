/*
 * Paints a full-window backdrop and a bar along the bottom edge, keeping nothing between calls.
 * footer_bar reads the session, settings and clock as they stand in that frame, and lays fill,
 * rule, title, ticker and readings on one draw list in that order, so that the fill stays beneath
 * the text.
 */
#include "Game/Screens/Frame/Footer.h"

#include <cstdio>
#include <string>

#include "Engine/Gfx/Device.h"
#include "Engine/Gfx/DeviceKind.h"
#include "Game/Client/FrameClock.h"
#include "Game/Screens/Context/ScreenContext.h"
#include "Game/Screens/Frame/LayoutPages.h"
#include "Game/Session/Session.h"
#include "Game/Settings/Settings.h"
#include "Game/Ui/Client.h"
#include "Game/Ui/ImageStore.h"

namespace brn {
namespace {

constexpr int backdrop_width = 1024;
constexpr int backdrop_height = 768;

constexpr float bar_top = 870;
constexpr ImU32 bar_fill = ui::rgb(0x040403, 230);
constexpr float rule_thickness = 2;
constexpr float title_size = 14;
constexpr float right_size = 13;
// Shares of the width: 480 and 640 units of the usual 1600, and as much of a narrower window.
constexpr float ticker_left = 0.3f;
constexpr float ticker_share = 0.4f;
constexpr float ticker_y = 875;
constexpr float ticker_size = 15;

}  // namespace

void lobby_backdrop(ScreenContext& context, float darken) {
    ui::draw_backdrop(
        context.images.image(qv1::data::LibraryKind::lobby, "default_bottom.bmp", backdrop_width, backdrop_height),
        darken);
}

// The session keeps the name of a server it has left, so the name counts only while the player is on it.
std::string footer_title(const Session& session, const char* title) {
    const std::string& server = session.joined.server_name;
    std::string heading = session.link.in_lobby() && !server.empty() ? server : "Brannoch";
    if (title && *title) heading += std::string("  \u00b7  ") + title;
    return heading;
}

void footer_bar(ScreenContext& context, const char* title) {
    const Session& session = context.session;
    // ImGui renders the foreground list after its windows, so the bar stays on top of a window
    // that reaches below its upper edge.
    ImDrawList* list = ImGui::GetForegroundDrawList();
    // The ticker and the right-hand text both hang from this width: at 1200 units the ticker
    // starts at 360 and is 480 wide, and the readings end at 1184.
    const float width = ui::design_width();
    list->AddRectFilled(ui::to_screen(0, bar_top), ui::to_screen(width, ui::design_height()), bar_fill);
    list->AddLine(ui::to_screen(0, bar_top), ui::to_screen(width, bar_top), ui::color_u32(ui::palette().outline),
                  ui::scaled(rule_thickness));

    ui::draw_text(list, ui::font_semibold(), title_size, 16, 876, ui::color_u32(ui::palette().gold),
                  footer_title(session, title), ui::Align::left, true);

    ui::draw_marquee(list, ticker_text(session), width * ticker_left, ticker_y, width * ticker_share, ticker_size);

    std::string right;
    char text[96];
    if (session.link.in_lobby()) {
        // A negative ping is shown as 0. The three blanks at the end part it from the frame rate,
        // which is appended below when the setting asks for it.
        std::snprintf(text, sizeof text, "Ping %d ms   ", std::max(session.link.ping_ms(), 0));
        right = text;
    }
    if (context.settings.show_fps) {
        std::snprintf(text, sizeof text, "%.0f FPS   %s", context.clock.fps, eng::renderer_name(context.device.kind()));
        right += text;
    }
    ui::draw_text(list, ui::font_regular(), right_size, width - 16, 877, ui::color_u32(ui::palette().muted), right,
                  ui::Align::right, true);
}

}  // namespace brn
