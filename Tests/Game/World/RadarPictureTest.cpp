// The radar drawn over a plain background on a real window, from the floorplan of a sample map. The picture is kept
// as radar.png in the test's folder, to be looked at.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>

#include "Common/Protocol/MatchFlags.h"
#include "Data/Archives/AssetManager.h"
#include "Data/Images/Png.h"
#include "Data/Maps/Map.h"
#include "Data/Maps/MapCatalog.h"
#include "Engine/Core/Files.h"
#include "Engine/Gfx/Device.h"
#include "Game/Settings/Settings.h"
#include "Game/Ui/DesignSpace.h"
#include "Game/World/Radar.h"
#include "Game/World/WorldState.h"
#include "Tests/Game/Hud/HudWindow.h"

namespace brn {
namespace {

constexpr int width = 1280;
constexpr int height = 720;

class RadarPicture : public testing::Test {
protected:
    void SetUp() override {
        hud.open(width, height);
        if (HasFatalFailure()) return;

        std::string error;
        const std::optional<qv::Map> map = qv::load_map(hud.assets, "missile", qv::MapParts{7}, &error);
        ASSERT_TRUE(map) << error;
        plan = build_radar_floorplan(*map);
        ASSERT_FALSE(plan.image.empty());

        world.ready = true;
        world.room.mode = GameMode::team_battle;
        world.own_id = 1;
        world.own.own_alive = true;
        world.own.side = Side::red;
        world.own.own_state.position = plan.origin + eng::Vec3{plan.size[0] * 0.5f, 0, plan.size[1] * 0.5f};
        world.own.yaw = 30;
        world.radar_origin = plan.origin;
        world.radar_size = plan.size;
        world.radar_texture = hud.store.image_from_pixels("radar", plan.image);
        ASSERT_TRUE(world.radar_texture);
    }

    void place(uint32_t id, Side side, eng::Vec3 offset, double shot) {
        WorldSoldier& soldier = world.soldier(id);
        soldier.side = side;
        soldier.alive = true;
        soldier.position = world.own.own_state.position + offset;
        soldier.last_shot_time = shot;
        soldier.yaw = 90;
    }

    // Draws the radar in a frame of its own; `drawn` sees its draw list before the frame is shown.
    void draw(const std::function<void(const ImDrawList&)>& drawn = {}) {
        hud.window.pump_messages();
        constexpr float background[4] = {0.18f, 0.22f, 0.2f, 1};
        hud.device->begin_frame(background);
        ui::set_frame_time(now, 1 / 60.0f);
        hud.layer.begin(1);
        draw_radar(world, settings, now, {});
        if (drawn) drawn(*ImGui::GetBackgroundDrawList());
        hud.layer.end();
        ASSERT_TRUE(hud.device->read_back_buffer(picture));
        hud.device->present();
    }

    // The colours' alphas of the vertices drawn in this colour, whatever their alpha; the edges' clear ones left out.
    static std::vector<int> alphas_of(const ImDrawList& list, ImU32 colour) {
        std::vector<int> alphas;
        for (const ImDrawVert& vertex : list.VtxBuffer) {
            const ImU32 alpha = vertex.col >> IM_COL32_A_SHIFT;
            if ((vertex.col & ~IM_COL32_A_MASK) == (colour & ~IM_COL32_A_MASK) && alpha > 0)
                alphas.push_back(static_cast<int>(alpha));
        }
        return alphas;
    }

    const double now = 100;
    HudWindow hud{eng::DeviceKind::d3d11};
    RadarFloorplan plan;
    WorldState world;
    Settings settings;
    eng::Image picture;
};

TEST_F(RadarPicture, TheFloorplanTurnsWithTheViewAndShowsFriendsAndFiringEnemies) {
    place(1, Side::red, {}, -10);
    place(2, Side::red, {600, 0, 900}, -10);
    place(3, Side::red, {9000, 300, 0}, -10);  // beyond the rim: sits on it
    place(4, Side::blue, {-800, 0, 1200}, now - 0.5);
    place(5, Side::blue, {-200, 0, -1500}, now - 1.5);
    place(6, Side::blue, {300, 0, 300}, now - 5);  // quiet: not shown
    draw();

    const auto bytes = eng::encode_png(picture);
    EXPECT_TRUE(eng::write_file_atomic(std::filesystem::current_path() / "radar.png", bytes.data(), bytes.size()));
    // Inside the disc the floorplan differs from the background; outside it does not.
    const auto pixel = [&](ImVec2 at) {
        const size_t i = (static_cast<size_t>(at.y) * picture.width + static_cast<size_t>(at.x)) * 4;
        return std::array<int, 3>{picture.pixels[i], picture.pixels[i + 1], picture.pixels[i + 2]};
    };
    const ImVec2 centre = ui::to_screen(106, 106);
    const ImVec2 outside = ui::to_screen(400, 400);
    EXPECT_NE(pixel({centre.x + 20, centre.y + 30}), pixel(outside));
}

// An enemy shows for 2 s after each shot, fading over the second of them.
TEST_F(RadarPicture, AnEnemyFadesOutInTheSecondAfterHisShot) {
    const ImU32 enemy = IM_COL32(255, 60, 40, 255);
    struct Case {
        double since_shot;
        int alpha;  // 0: not drawn
    };
    for (const Case c : {Case{0.5, 255}, Case{1.5, 127}, Case{2.1, 0}}) {
        place(4, Side::blue, {-200, 0, 600}, now - c.since_shot);
        draw([&](const ImDrawList& list) {
            const std::vector<int> alphas = alphas_of(list, enemy);
            EXPECT_EQ(alphas.empty(), c.alpha == 0) << c.since_shot;
            for (const int alpha : alphas)
                EXPECT_EQ(alpha, c.alpha) << c.since_shot;
        });
    }
}

// The cone spans the field of view, but never less than 40 degrees nor more than 110.
TEST_F(RadarPicture, TheViewConeFollowsTheFieldOfViewWithinItsBounds) {
    const ImU32 cone = IM_COL32(255, 255, 255, 34);
    const ImVec2 centre = ui::to_screen(106, 106);
    const std::pair<float, float> widths[] = {{80, 80}, {20, 40}, {150, 110}};
    for (const auto& [fov, shown] : widths) {
        settings.fov = fov;
        draw([&](const ImDrawList& list) {
            std::vector<ImVec2> corners;
            for (const ImDrawVert& vertex : list.VtxBuffer) {
                if (vertex.col == cone && vertex.pos.y < centre.y - 5) corners.push_back(vertex.pos);
            }
            ASSERT_EQ(corners.size(), 2u) << fov;
            const float half_left = std::atan2(centre.x - corners[0].x, centre.y - corners[0].y);
            const float half_right = std::atan2(corners[1].x - centre.x, centre.y - corners[1].y);
            EXPECT_NEAR(std::fabs(half_left) + std::fabs(half_right), shown * 3.14159265f / 180, 0.06f) << fov;
        });
    }
}

}  // namespace
}  // namespace brn
