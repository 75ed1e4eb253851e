// A real window for the HUD's picture tests: the sample data's pictures, the client's theme and fonts, frames drawn
// and read back, and pictures kept in the test's folder to be looked at.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "Data/Archives/AssetManager.h"
#include "Data/Images/Png.h"
#include "Engine/Core/Files.h"
#include "Engine/Gfx/Device.h"
#include "Engine/Platform/Window.h"
#include "Engine/Ui/UiLayer.h"
#include "Game/Ui/Animation.h"
#include "Game/Ui/Client.h"
#include "Game/Ui/DesignSpace.h"
#include "Game/Ui/ImageStore.h"

namespace brn {

class HudWindow {
public:
    explicit HudWindow(eng::DeviceKind kind) : device(eng::create_device(kind)) {}
    HudWindow(const HudWindow&) = delete;
    HudWindow& operator=(const HudWindow&) = delete;
    ~HudWindow() {
        ui::set_images(nullptr);
        ui::set_fonts(nullptr);
    }

    // A failure here is the test's.
    void open(int width, int height) {
        ASSERT_TRUE(assets.set_client_folder(BRANNOCH_SAMPLE_DATA));
        ASSERT_TRUE(window.create({.title = "HUD", .width = width, .height = height, .passive = true}));
        ASSERT_TRUE(device->init(window.native_handle(), width, height, {.vsync = false}));
        ASSERT_TRUE(layer.init(window, *device, ui::apply_client_theme));
        store.device = device.get();
        store.assets = &assets;
        ui::set_images(&store);
        ui::set_fonts(&layer.fonts());
        ui::set_viewport(static_cast<float>(width), static_cast<float>(height));
    }

    // One frame at `now` on `background`, with `draw` in the fluid layout; the picture as it was shown.
    eng::Image frame(const float (&background)[4], double now, const std::function<void()>& draw) {
        window.pump_messages();
        device->begin_frame(background);
        ui::set_frame_time(now, 1 / 60.0f);
        layer.begin(1);
        {
            const ui::FluidLayoutScope fluid;
            draw();
        }
        layer.end();
        eng::Image picture;
        EXPECT_TRUE(device->read_back_buffer(picture));
        device->present();
        return picture;
    }

    static void save(const eng::Image& picture, const std::string& name) {
        const auto bytes = eng::encode_png(picture);
        EXPECT_TRUE(eng::write_file_atomic(std::filesystem::current_path() / name, bytes.data(), bytes.size()));
    }

    qv1::data::AssetManager assets;
    eng::Window window;
    std::unique_ptr<eng::Device> device;
    eng::UiLayer layer;
    ui::ImageStore store;
};

}  // namespace brn
