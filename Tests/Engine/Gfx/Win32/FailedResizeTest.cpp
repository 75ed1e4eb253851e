// When the swap chain will not take a new size, both Direct3Ds keep drawing at the old one.
#include <gtest/gtest.h>

#include "Engine/Core/Image.h"
#include "Engine/Gfx/D3D11/Resources11.h"
#include "Engine/Gfx/D3D12/Texture12.h"
#include "Engine/Platform/Window.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/WaitUntil.h"

namespace eng {
namespace {

constexpr int old_width = 640;
constexpr int old_height = 480;
constexpr int new_width = 720;
constexpr int new_height = 520;

// A reference to a back buffer held outside the device, which the swap chain refuses to resize past.
ComPtr<IUnknown> hold_back_buffer(Device& device) {
    ComPtr<IUnknown> held;
    // Only the two Direct3D kinds run this test, so the else branch may assume Direct3D 12;
    // static_cast would not notice a third kind. As takes a reference of its own, which lasts
    // until held is reset.
    if (device.kind() == DeviceKind::d3d11) {
        static_cast<Texture11*>(device.back_buffer())->resource.As(&held);
    } else {
        static_cast<Texture12*>(device.back_buffer())->resource.As(&held);
    }
    return held;
}

// Runs one whole frame and reads it back before present, while the cleared buffer is still the
// current one. A failed read does not end the test here, so the picture may come back empty.
Image cleared_window(Device& device) {
    constexpr float red[4] = {1, 0, 0, 1};
    device.begin_frame(red);
    Image picture;
    EXPECT_TRUE(device.read_back_buffer(picture));
    device.present();
    return picture;
}

class FailedResizeTest : public testing::TestWithParam<DeviceKind> {};

TEST_P(FailedResizeTest, KeepsTheOldSizeAndItsViews) {
    const test::LogCapture log;
    Window window;
    ASSERT_TRUE(window.create({.title = "Resize", .width = old_width, .height = old_height, .passive = true}));
    const auto device = create_device(GetParam());
    ASSERT_TRUE(device->init(window.native_handle(), old_width, old_height, {.vsync = false})) << log.text();
    cleared_window(*device);
    window.set_display_mode(DisplayMode::windowed, new_width, new_height);
    // Messages are pumped until the window reports 720 by 520; the device has not been told and is
    // still at 640 by 480.
    ASSERT_TRUE(test::wait_until([&] {
        window.pump_messages();
        return window.width() == new_width && window.height() == new_height;
    }));

    ComPtr<IUnknown> held = hold_back_buffer(*device);
    ASSERT_TRUE(held);
    EXPECT_FALSE(device->resize(new_width, new_height));
    EXPECT_TRUE(log.contains("ResizeBuffers failed")) << log.text();
    // Without this release the second resize below would be refused as well.
    held.Reset();
    EXPECT_EQ(std::pair(device->width, device->height), std::pair(old_width, old_height));
    Image picture = cleared_window(*device);
    EXPECT_EQ(std::pair(picture.width, picture.height), std::pair(uint32_t{old_width}, uint32_t{old_height}));
    // Guards the index below against a failed read. The first byte is the red of the clear colour,
    // 1 stored as 255.
    ASSERT_FALSE(picture.pixels.empty());
    EXPECT_EQ(picture.pixels[0], 255);

    // Asked again once nothing holds the buffers, it really resizes.
    ASSERT_TRUE(device->resize(new_width, new_height));
    picture = cleared_window(*device);
    EXPECT_EQ(std::pair(picture.width, picture.height), std::pair(uint32_t{new_width}, uint32_t{new_height}));
    // A refused resize must not be taken for a lost device.
    EXPECT_FALSE(device->lost);
}

INSTANTIATE_TEST_SUITE_P(BothDirect3Ds, FailedResizeTest, testing::Values(DeviceKind::d3d11, DeviceKind::d3d12),
                         [](const auto& info) { return info.param == DeviceKind::d3d11 ? "D3D11" : "D3D12"; });

}  // namespace
}  // namespace eng
