// Everything that a match world is handed, made and owned in one place for a test: the client's clock, settings,
// session, assets and maps, a window, the controller, sounds, images, a device and its frame pipe. Nothing is opened
// until a test that draws calls `open`.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "Common/Rules/GamesConfig.h"
#include "Data/Archives/AssetManager.h"
#include "Engine/Gfx/Device.h"
#include "Engine/Platform/Window.h"
#include "Game/Audio/SoundPlayer.h"
#include "Game/Client/Controller.h"
#include "Game/Client/FrameClock.h"
#include "Game/Client/MapList.h"
#include "Game/Render/FramePipe.h"
#include "Game/Session/Session.h"
#include "Game/Settings/Settings.h"
#include "Game/Ui/ImageStore.h"
#include "Game/World/WorldServices.h"

namespace test {

struct WorldRig {
    explicit WorldRig(eng::DeviceKind kind = eng::DeviceKind::automatic, eng::PixelSize picture_size = {1600, 900})
        : device(eng::create_device(kind)), picture(picture_size) {}

    // The assets of that client folder, and a window of the picture's size with the device and its frame pipe ready
    // on it.
    bool open(const std::filesystem::path& client_folder, const char* title) {
        assets.set_client_folder(client_folder);
        sounds.assets = &assets;
        return window.create({.title = title, .width = picture.width, .height = picture.height, .passive = true}) &&
               device->init(window.native_handle(), picture.width, picture.height, {.vsync = false}) &&
               frame_pipe.init(*device);
    }

    // No dialog is ever open, and saving the settings does nothing.
    brn::WorldServices services() {
        return {clock,  settings, session, assets,     maps,    window,     controller,
                sounds, images,   *device, frame_pipe, picture, generation, [] { return false; },
                [] {}};
    }

    // The device goes after what was drawn with it, the window after the device.
    qv1::data::AssetManager assets;
    eng::Window window;
    std::unique_ptr<eng::Device> device;
    brn::FramePipe frame_pipe;
    brn::FrameClock clock;
    brn::Settings settings;
    brn::Session session;
    brn::GamesConfig games;
    brn::MapList maps{assets, games};
    brn::Controller controller{settings, clock};
    brn::SoundPlayer sounds;
    brn::ui::ImageStore images;
    eng::PixelSize picture;
    uint32_t generation = 0;
};

}  // namespace test
