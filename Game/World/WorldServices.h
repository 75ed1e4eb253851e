// What the match world is handed. All of it outlives the world.
#pragma once

#include <cstdint>
#include <functional>

namespace eng {
class Device;
class Window;
struct PixelSize;
}  // namespace eng

namespace qv1::data {
class AssetManager;
}

namespace brn {

namespace ui {
class ImageStore;
}

class Controller;
class FramePipe;
class MapList;
class Session;
class SoundPlayer;
struct FrameClock;
struct Settings;

struct WorldServices {
    const FrameClock& clock;
    Settings& settings;
    Session& session;
    const qv1::data::AssetManager& assets;
    const MapList& maps;
    eng::Window& window;  // and its keyboard and mouse state, `window.input`
    Controller& controller;
    SoundPlayer& sounds;
    ui::ImageStore& images;
    eng::Device& device;
    FramePipe& frame_pipe;
    const eng::PixelSize& picture_size;  // what the match is drawn at, before the render scale
    const uint32_t& content_generation;  // rises whenever packs are mounted or unmounted

    // The options window, the staff panel, or the report or vote dialog is open, and so has the keys.
    std::function<bool()> dialog_open;
    std::function<void()> save_settings;
    // The UI claims the pointer (it is over a window, or an item is in use) or the keys.
    std::function<bool()> ui_has_pointer;
    std::function<bool()> ui_has_keyboard;
};

}  // namespace brn
