// A UI layer on a real window of 1024 x 768, where a layout unit is a pixel, with a mouse and keys that a test drives.
#pragma once

#include <gtest/gtest.h>

#include "Engine/Gfx/Device.h"
#include "Engine/Platform/Window.h"
#include "Engine/Ui/UiLayer.h"
#include "Game/Ui/Client.h"
#include "Game/Ui/ImageStore.h"
#include "Game/Ui/Kit.h"
#include "Tests/Support/DataFolder/DataFolder.h"
#include "Tests/Support/DeviceKinds.h"

namespace brn::ui {

class UiTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A sheet of strips 4 pixels wide, of frames this high that are red, green, blue and white in turn.
    struct Strip {
        std::string name;
        int frame_height, frame_count;
    };
    void load_strips(const std::vector<Strip>& strips);

    void frame();
    void hover(ImVec2 place);
    void click(ImVec2 place, ImGuiMouseButton button = ImGuiMouseButton_Left);
    // A press that comes with the pointer, as a touch does: nothing under it was hovered in the frame before.
    void tap(ImVec2 place);
    void turn_wheel(ImVec2 place, float notches);
    void press(ImGuiKey key);

    // Of a fresh frame, without its alpha.
    ImU32 colour_at(uint32_t x, uint32_t y);

    std::function<void()> contents = [] {};  // drawn inside a kit screen in every frame
    bool in_screen = true;                   // false: contents begins its own windows
    int click_sounds = 0;

    test::DataFolder data;
    eng::Window window;
    std::unique_ptr<eng::Device> device = eng::create_device(test::device_kind());
    eng::UiLayer layer;
    ImageStore store;

private:
    void draw();
};

}  // namespace brn::ui
