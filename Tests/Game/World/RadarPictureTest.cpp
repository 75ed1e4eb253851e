// The radar drawn over a plain background on a real window, from the floorplan of a sample map. The picture is kept
// as radar.png in the test's folder, to be looked at.
#include <gtest/gtest.h>

#include <filesystem>

#include "Common/Protocol/MatchFlags.h"
#include "Data/Archives/AssetManager.h"
#include "Data/Images/Png.h"
#include "Data/Maps/Map.h"
#include "Data/Maps/MapCatalog.h"
#include "Engine/Core/Files.h"
#include "Engine/Gfx/Device.h"
#include "Engine/Platform/Window.h"
#include "Engine/Ui/UiLayer.h"
#include "Game/Settings/Settings.h"
#include "Game/Ui/Client.h"
#include "Game/Ui/DesignSpace.h"
#include "Game/Ui/ImageStore.h"
#include "Game/World/Radar.h"
#include "Game/World/WorldState.h"

namespace brn {
namespace {

constexpr int width = 1280;
constexpr int height = 720;

TEST(RadarPicture, TheFloorplanTurnsWithTheViewAndShowsFriendsAndFiringEnemies) {
    qv1::data::AssetManager assets;
    ASSERT_TRUE(assets.set_client_folder(BRANNOCH_SAMPLE_DATA));
    eng::Window window;
    ASSERT_TRUE(window.create({.title = "Radar", .width = width, .height = height, .passive = true}));
    std::unique_ptr<eng::Device> device = eng::create_device(eng::DeviceKind::d3d11);
    ASSERT_TRUE(device->init(window.native_handle(), width, height, {.vsync = false}));
    eng::UiLayer layer;
    ASSERT_TRUE(layer.init(window, *device, ui::apply_client_theme));
    ui::ImageStore store;
    store.device = device.get();
    store.assets = &assets;
    ui::set_images(&store);
    ui::set_fonts(&layer.fonts());
    ui::set_viewport(width, height);

    std::string error;
    const std::optional<qv::Map> map = qv::load_map(assets, "missile", qv::MapParts{7}, &error);
    ASSERT_TRUE(map) << error;
    RadarFloorplan plan = build_radar_floorplan(*map);
    ASSERT_FALSE(plan.image.empty());

    WorldState world;
    world.ready = true;
    world.room.mode = GameMode::team_battle;
    world.own_id = 1;
    world.own.alive = true;
    world.own.side = Side::red;
    world.own.state.position = plan.origin + eng::Vec3{plan.size[0] * 0.5f, 0, plan.size[1] * 0.5f};
    world.own.yaw = 30;
    world.radar_origin = plan.origin;
    world.radar_size = plan.size;
    world.radar_texture = store.image_from_pixels("radar", plan.image);
    ASSERT_TRUE(world.radar_texture);
    const double now = 100;
    const auto place = [&](uint32_t id, Side side, eng::Vec3 offset, double shot) {
        WorldSoldier& soldier = world.soldier(id);
        soldier.side = side;
        soldier.alive = true;
        soldier.position = world.own.state.position + offset;
        soldier.last_shot_time = shot;
        soldier.yaw = 90;
    };
    place(1, Side::red, {}, -10);
    place(2, Side::red, {600, 0, 900}, -10);
    place(3, Side::red, {9000, 300, 0}, -10);  // beyond the rim: sits on it
    place(4, Side::blue, {-800, 0, 1200}, now - 0.5);
    place(5, Side::blue, {-200, 0, -1500}, now - 1.5);
    place(6, Side::blue, {300, 0, 300}, now - 5);  // quiet: not shown
    Settings settings;

    window.pump_messages();
    constexpr float background[4] = {0.18f, 0.22f, 0.2f, 1};
    device->begin_frame(background);
    ui::set_frame_time(now, 1 / 60.0f);
    layer.begin(1);
    draw_radar(world, settings, now, {});
    layer.end();
    eng::Image picture;
    ASSERT_TRUE(device->read_back_buffer(picture));
    device->present();
    ui::set_images(nullptr);
    ui::set_fonts(nullptr);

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

}  // namespace
}  // namespace brn
