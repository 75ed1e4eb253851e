#include "Game/Screens/Frame/LayoutPages.h"

#include <map>

#include "Game/Screens/Context/Actions.h"
#include "Game/Screens/Context/ScreenContext.h"
#include "Game/Session/Session.h"
#include "Game/Ui/Page.h"

namespace brn {
namespace {

constexpr const char* banner_gap = "     ";
constexpr const char* marquee_gap = "          ";

// A page is only what a data file says, so one cache serves every App that the process makes. A map never moves
// its entries, which keeps the references good.
std::map<std::string, ui::Page, std::less<>>& page_cache() {
    static std::map<std::string, ui::Page, std::less<>> pages;
    return pages;
}

}  // namespace

ui::Page& layout_page(ScreenContext& context, const char* name) {
    ui::Page& page = page_cache()[name];
    if (!page.loaded() && context.program.loading_status().ready) page.load(context.assets, name);
    return page;
}

LobbyPages lobby_pages(ScreenContext& context) {
    return {layout_page(context, "PageServer"), layout_page(context, "Page1"), layout_page(context, "Page2"),
            layout_page(context, "Page3")};
}

std::string event_banners_line(const Session& session) {
    const std::optional<proto::Rewards>& rewards = session.rewards.rewards;
    std::string line;
    if (!rewards) return line;
    for (const proto::RunningEvent& event : rewards->events) {
        if (!event.running || event.banner.empty()) continue;
        if (!line.empty()) line += banner_gap;
        line += event.banner;
    }
    return line;
}

std::string ticker_text(const Session& session) {
    const std::string& marquee = session.shop.shop_config().marquee;
    const std::string banners = event_banners_line(session);
    return banners.empty() ? marquee : banners + marquee_gap + marquee;
}

}  // namespace brn
