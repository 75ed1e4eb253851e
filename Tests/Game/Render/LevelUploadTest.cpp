// A map's records as the level's drawing walks them.
#include "Game/Render/LevelDraw.h"

#include <gtest/gtest.h>

#include <memory>

#include "Engine/Gfx/Device.h"
#include "Engine/Platform/Window.h"
#include "Tests/Support/DeviceKinds.h"
#include "Tests/Support/LogCapture.h"

namespace {

using namespace brn;

// Two pictures that take turns every tenth of a second.
qv::MapMaterial flickering(const char* name) {
    qv::MapMaterial material;
    material.texture = name;
    // The pictures' names are built from the material's own, so "lava" gives "lava_a" and "lava_b"
    // beside the texture "lava" itself, three different names in all.
    material.frames = {{.name = std::string(name) + "_a"}, {.name = std::string(name) + "_b"}};
    material.frame_time = 0.1f;
    return material;
}

TEST(LevelUploadTest, APartCyclesItsTexturesPicturesWhileAMovingMeshKeepsItsOwn) {
    test::LogCapture log;
    eng::Window window;
    ASSERT_TRUE(window.create({.title = "Level", .width = 64, .height = 64, .passive = true})) << log.text();
    const std::unique_ptr<eng::Device> device = eng::create_device(test::device_kind());
    ASSERT_TRUE(device->init(window.native_handle(), 64, 64, {.vsync = false}));

    qv::Map map;
    map.materials = {flickering("lava")};
    // The batch and the moving mesh both use material 0, so any difference between their surfaces
    // comes from the kind of part, not from the material.
    map.batches = {{.material = 0, .index_count = 3}};
    map.moving_objects = {{.material = 0, .frame_time = 0.5f, .frames = {{{}, {}, {}}}}};
    TextureCache cache;
    cache.init(device.get(), nullptr);  // every picture is missing: its entry stays, empty
    LevelDraw level;
    LevelUpload upload;
    upload.begin(*device, map, level);
    ASSERT_TRUE(upload.advance(cache, 1000));
    ASSERT_TRUE(level.ready);

    const LevelSurface& part = level.parts.at(0).surface;
    // Stops the test here on a wrong count, since the next lines index both frames.
    ASSERT_EQ(part.frames.size(), 2u);
    // At 0.1 seconds a picture, 0.05 falls in the first one's turn and 0.15 in the second's.
    EXPECT_EQ(part.texture_at(0.05), part.frames[0]);
    EXPECT_EQ(part.texture_at(0.15), part.frames[1]);
    EXPECT_NE(part.texture_at(0.15), part.texture);

    const LevelSurface& moving = level.animated_meshes.at(0).surface;
    EXPECT_TRUE(moving.frames.empty());
    // Both surfaces share the material's base texture, but with no frames the moving one still
    // shows it at 0.15, when the part has gone on to its second picture.
    EXPECT_EQ(moving.texture, part.texture);
    EXPECT_EQ(moving.texture_at(0.15), moving.texture);
}

}  // namespace
