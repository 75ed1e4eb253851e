// The menus' pictures of soldiers: built on the stage's worker from the sample data, drawn on the device.
#include "Game/Render/ModelStage.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Common/Rules/Forces.h"
#include "Data/Archives/AssetManager.h"
#include "Engine/Gfx/Device.h"
#include "Engine/Platform/Window.h"
#include "Tests/Support/DeviceKinds.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/WaitUntil.h"

namespace {

using namespace brn;

class ModelStageTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(assets.set_client_folder(BRANNOCH_SAMPLE_DATA));
        ASSERT_TRUE(window.create({.title = "Stage", .width = 320, .height = 240, .passive = true})) << log.text();
        ASSERT_TRUE(device->init(window.native_handle(), 320, 240, {.vsync = false}));
        stage = std::make_unique<ModelStage>(*device, assets, [this] { return now; });
    }

    // Asks for the picture as a menu does, once a frame, until the soldier is built.
    bool built(uint8_t force, std::vector<uint16_t> parts) {
        return test::wait_until([&] {
            now += 0.016;
            stage->soldier_view(force, 0, parts);
            return !stage->is_loading(force, parts);
        });
    }

    test::LogCapture log;
    qv1::data::AssetManager assets;
    eng::Window window;
    std::unique_ptr<eng::Device> device = eng::create_device(test::device_kind());
    double now = 10;
    std::unique_ptr<ModelStage> stage;
    const uint8_t force = static_cast<uint8_t>(base_forces().front().id);
};

TEST_F(ModelStageTest, TheBareForceStandsInWhileHisPartsLoadAndBothShareOnePicture) {
    EXPECT_EQ(ModelStage::make_key(3, std::vector<uint16_t>{40, 3, 17}), "3,3,17,40");
    EXPECT_EQ(ModelStage::make_key(3, {}), "3");
    EXPECT_TRUE(stage->is_loading(force, {})) << "never asked";

    ASSERT_TRUE(test::wait_until([&] { return static_cast<bool>(stage->soldier_portrait(force)); })) << log.text();
    const StagePicture portrait = stage->soldier_portrait(force);
    EXPECT_EQ(portrait.width, 256);
    EXPECT_EQ(portrait.height, 384);
    EXPECT_FALSE(stage->is_loading(force, {}));

    // Parts in any order are one soldier; a part id that names nothing is passed over for the model.
    const std::vector<uint16_t> parts = {0xBFFF, 0xBFFE};
    const StagePicture meanwhile = stage->soldier_view(force, 30, parts);
    EXPECT_TRUE(stage->is_loading(force, std::vector<uint16_t>{0xBFFE, 0xBFFF}));
    ASSERT_TRUE(meanwhile) << "the bare force shows while his parts load";
    EXPECT_EQ(meanwhile.width, 512);
    EXPECT_EQ(meanwhile.height, 768);
    ASSERT_TRUE(built(force, parts)) << log.text();
    EXPECT_EQ(stage->soldier_view(force, 60, parts).texture, meanwhile.texture) << "one picture a force";
    EXPECT_FALSE(log.contains("Model stage:")) << log.text();
}

TEST_F(ModelStageTest, TheLeastRecentlyShownDressedSoldiersMakeRoomAndBareForcesStay) {
    ASSERT_TRUE(built(force, {}));
    for (uint16_t part = 1; part <= ModelStage::max_entries + 1; ++part) {
        ASSERT_TRUE(built(force, {part})) << part << ": " << log.text();
    }
    // The bare force and 33 dressed ones were built: the two shown first are dropped, and may be asked again.
    EXPECT_TRUE(stage->is_loading(force, std::vector<uint16_t>{1}));
    EXPECT_TRUE(stage->is_loading(force, std::vector<uint16_t>{2}));
    EXPECT_FALSE(stage->is_loading(force, std::vector<uint16_t>{3}));
    EXPECT_FALSE(stage->is_loading(force, {}));
    EXPECT_TRUE(built(force, {1}));
}

TEST_F(ModelStageTest, AStoppedStageShowsNobodyAndEverySoldierStaysLoading) {
    ASSERT_TRUE(built(force, {}));
    stage->stop();
    EXPECT_FALSE(stage->soldier_view(force, 0, {}));
    EXPECT_FALSE(stage->soldier_portrait(force));
    EXPECT_TRUE(stage->is_loading(force, {}));
}

}  // namespace
