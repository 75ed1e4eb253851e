// What a long list costs a frame: the staff panel's shop catalog, on its list of some 1,200 parts, wheeled from one
// end to the other a step a frame, beside the same list narrowed by a search to a few dozen rows that fill it as well.
// Both run in one game at 1280x720; the main thread's own processor time of each frame is what is compared.
#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Bench/Client/ProcessMeasures.h"
#include "Bench/Support/Measure.h"
#include "Common/Rules/Parts.h"
#include "Common/Rules/Shop/Prices.h"
#include "Game/App/App.h"
#include "Game/Screens/Staff/ShopEdits.h"
#include "Game/Ui/Kit/LayoutSpace.h"

namespace {

constexpr int settle_frames = 30;
constexpr int wheel_frames = 240;  // down for half of them, then up again
// Each list is wheeled this many times, the two in turns, so that a rare long frame from elsewhere on the machine
// weighs on the 99th percentile as little as it can, and neither list always meets what the other left behind.
constexpr int passes = 4;
// Notches a frame: a quick flick of the wheel, which takes half of the wheeled frames to cross the long list.
constexpr float notches_a_frame = 10;
const ImVec2 over_the_list{270, 400};
// A narrowed list has at least this many rows, more than the list shows at once.
constexpr size_t fewest_narrowed_rows = 30;
constexpr size_t most_narrowed_rows = 80;

// Searches by the first letters of the parts' names, until one finds a list that still fills the box.
std::string narrowing_search() {
    for (const brn::PartDef& part : brn::base_parts()) {
        for (const size_t letters : {3, 4, 5}) {
            if (part.name.size() < letters) continue;
            const std::string search = part.name.substr(0, letters);
            const size_t rows = brn::catalog_list(brn::ShopKind::item, search).size();
            if (rows >= fewest_narrowed_rows && rows <= most_narrowed_rows) return search;
        }
    }
    return {};
}

void as_game_master(brn::App& app) {
    brn::Session& session = app.session;
    brn::proto::Profile& profile = session.joined.profile;
    profile.code_name = "Bench";
    profile.server_role = brn::ServerRole::game_master;
    profile.role = brn::ServerRole::game_master;
    session.joined.has_profile = true;
    session.joined.my_id = 1;
    brn::proto::ServerInfo info;
    info.server_id = 7;
    info.name = "Bench server";
    info.tier = brn::proto::ServerTier::official;
    session.joined.server_info = info;
    session.shop.server_shop = brn::default_shop_config();
    app.state.staff.staff_open = true;
    app.state.staff.staff_tab = brn::StaffTab::shop;
    app.state.staff_shop.sub_tab = static_cast<int>(brn::ShopSubTab::catalog);
    app.state.staff_shop.catalog_kind = static_cast<int>(brn::ShopKind::item);
}

double percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(share * static_cast<double>(values.size())))];
}

// One list's turn: it settles, then is wheeled down and up; each wheeled frame's processor time is kept.
struct Turn {
    std::string search;
    std::vector<double> frame_ms;
};

}  // namespace

int main() {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "brannoch_bench_lists";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    brn::LaunchOptions options;
    options.data_folder = BRANNOCH_SAMPLE_DATA;
    options.window_width = 1280;
    options.window_height = 720;
    options.autotest = folder.string();

    const std::string narrowed = narrowing_search();
    if (narrowed.empty()) {
        std::fprintf(stderr, "No search narrows the parts to a list that still fills the box\n");
        return 1;
    }
    // The long list and the short one, each wheeled in its turns.
    Turn lists[] = {{.search = ""}, {.search = narrowed}};
    constexpr size_t turns = 2 * passes;
    size_t turn = 0;
    int frame = -1;
    double last_cpu = bench::thread_cpu_seconds();
    size_t long_rows = 0;
    size_t short_rows = 0;

    brn::App app(options);
    app.autotest_step = [&] {
        const double cpu = bench::thread_cpu_seconds();
        const double spent_ms = (cpu - last_cpu) * 1000;
        last_cpu = cpu;
        if (!app.loading_status().ready || app.navigation.screen() == brn::Screen::boot) return;
        if (turn >= turns) {
            app.navigation.quit();
            return;
        }
        Turn& now = lists[turn % 2];
        if (frame < 0) {
            as_game_master(app);
            app.state.staff_shop.search = now.search;
            if (app.navigation.screen() != brn::Screen::lobby) app.navigation.go(brn::Screen::lobby);
        }
        ++frame;
        if (frame <= settle_frames) return;
        // The frame that just ended was wheeled: its cost is kept.
        if (frame > settle_frames + 1) now.frame_ms.push_back(spent_ms);
        if (frame > settle_frames + wheel_frames) {
            (turn % 2 == 0 ? long_rows : short_rows) = app.state.staff_shop.catalog_rows.size();
            ++turn;
            frame = -1;
            return;
        }
        const int wheeled = frame - settle_frames;
        if (wheeled == wheel_frames / 2 && turn < 2)
            app.request_screenshot(turn == 0 ? "long_list_far_end" : "short_list_far_end");
        const ImVec2 at = brn::ui::kit::to_screen(over_the_list.x, over_the_list.y);
        ImGui::GetIO().AddMousePosEvent(at.x, at.y);
        ImGui::GetIO().AddMouseWheelEvent(0, wheeled <= wheel_frames / 2 ? -notches_a_frame : notches_a_frame);
    };
    app.run();

    if (turn < turns || long_rows == 0 || short_rows == 0) {
        std::fprintf(stderr, "The game ended before both lists were wheeled\n");
        return 1;
    }
    const double long_median = percentile(lists[0].frame_ms, 0.5);
    const double short_median = percentile(lists[1].frame_ms, 0.5);
    const double long_worst = percentile(lists[0].frame_ms, 0.99);
    const double short_worst = percentile(lists[1].frame_ms, 0.99);
    std::printf(
        "# %zu parts against %zu (the search \"%s\"); %zu and %zu frames wheeled in %d turns each; each far end is "
        "photographed in %s\n",
        long_rows, short_rows, narrowed.c_str(), lists[0].frame_ms.size(), lists[1].frame_ms.size(), passes,
        folder.string().c_str());
    bench::print_row("list_frame_cpu_ms", long_median, "ms");
    bench::print_row("list_frame_cpu_p99_ms", long_worst, "ms");
    bench::print_row("list_long_to_short", long_median / short_median, "x", bench::at_most(1.25));
    bench::print_row("list_long_to_short_p99", long_worst / short_worst, "x", bench::at_most(1.5));
    return 0;
}
