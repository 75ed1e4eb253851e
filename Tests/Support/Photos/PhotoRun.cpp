/*
 * Drives the app from a per-frame step that works through a list of photos, and supplies the
 * launch options and the mouse click that such a run needs. The step and take_photos share two
 * counters: the photo in hand and the frames it has had.
 */
#include "Tests/Support/Photos/PhotoRun.h"

#include <imgui.h>

#include "Game/Ui/Kit/LayoutSpace.h"

namespace brn {

void click_at(float x, float y) {
    const ImVec2 point = ui::kit::to_screen(x, y);
    ImGui::GetIO().AddMousePosEvent(point.x, point.y);
    ImGui::GetIO().AddMouseButtonEvent(ImGuiMouseButton_Left, true);
    ImGui::GetIO().AddMouseButtonEvent(ImGuiMouseButton_Left, false);
}

LaunchOptions photo_launch(const std::filesystem::path& folder, const std::filesystem::path& data_folder) {
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    std::filesystem::create_directories(folder, error);

    LaunchOptions options;
    options.data_folder = data_folder;
    options.window_width = 1280;
    options.window_height = 720;
    options.autotest = folder.string();
    return options;
}

size_t take_photos(App& app, std::span<const ScreenPhoto> photos, int settle_frames) {
    size_t next = 0;
    int frames = 0;
    app.autotest_step = [&] {
        // No photo is started before loading is ready and the boot screen is left.
        if (!app.loading_status().ready || app.navigation.screen() == Screen::boot) return;
        if (next >= photos.size()) {
            app.navigation.quit();
            return;
        }
        const ScreenPhoto& photo = photos[next];
        if (frames == 0) {
            photo.set_up(app);
            if (app.navigation.screen() != photo.screen) app.navigation.go(photo.screen);
        }
        // With settle_frames at 3, set-up happens in step 1 and the request in step 3. It must be
        // at least 1, since frames is never 0 here.
        if (++frames == settle_frames) {
            app.request_screenshot(photo.name);
            frames = 0;
            ++next;
        }
    };
    app.run();
    // The step holds references to this call's locals, so it must not stay in the app.
    app.autotest_step = nullptr;
    return next;
}

}  // namespace brn
