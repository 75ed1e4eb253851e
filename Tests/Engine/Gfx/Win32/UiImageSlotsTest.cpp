// Direct3D 12 keeps the UI's images in a fixed number of slots of its shader-visible heap.
#include <gtest/gtest.h>

#include <set>

#include "Engine/Core/Text.h"
#include "Engine/Gfx/Device.h"
#include "Engine/Platform/Window.h"
#include "Tests/Support/LogCapture.h"

namespace eng {
namespace {

constexpr int ui_image_slots = 4096;
constexpr const char* slots_gone = "D3D12: no descriptor left for another UI image";

size_t times_in(const std::string& text, const std::string& wanted) {
    size_t count = 0;
    for (size_t at = text.find(wanted); at != std::string::npos; at = text.find(wanted, at + 1)) {
        ++count;
    }
    return count;
}

TEST(UiImageSlots, WhenTheyRunOutAnImageGetsNoHandleUntilOneIsGivenBackAndTheCardIsPastIt) {
    test::LogCapture log;
    Window window;
    ASSERT_TRUE(window.create({.title = "Slots", .width = 640, .height = 480, .passive = true}));
    const auto device = create_device(DeviceKind::d3d12);
    ASSERT_TRUE(device->init(window.native_handle(), window.width(), window.height(), {.vsync = false}));

    const uint8_t texel[] = {255, 255, 255, 255};
    const SubresourceData data[] = {{texel, 4}};
    std::vector<std::shared_ptr<Texture>> images;
    std::set<uint64_t> handles;
    for (int i = 0; i < ui_image_slots; ++i) {
        images.push_back(device->create_texture({}, data));
        ASSERT_TRUE(images.back());
        handles.insert(images.back()->ui_handle());
    }
    EXPECT_EQ(handles.size(), size_t{ui_image_slots});
    EXPECT_FALSE(handles.contains(0));
    EXPECT_FALSE(log.contains(slots_gone));

    // One too many: no handle, however often it is asked, and one line in the log.
    const auto last = device->create_texture({}, data);
    ASSERT_TRUE(last);
    const float black[4] = {0, 0, 0, 1};
    for (int frame = 0; frame < 3; ++frame) {
        device->begin_frame(black);
        EXPECT_EQ(last->ui_handle(), 0u);
        device->present();
    }
    EXPECT_EQ(times_in(log.text(), slots_gone), 1u);

    // A slot given back is taken again once the frames that may have drawn with it are done.
    const uint64_t freed = images.front()->ui_handle();
    images.erase(images.begin());
    EXPECT_EQ(last->ui_handle(), 0u);
    for (int frame = 0; frame < 3; ++frame) {
        device->begin_frame(black);
        device->present();
    }
    EXPECT_EQ(last->ui_handle(), freed);
}

}  // namespace
}  // namespace eng
