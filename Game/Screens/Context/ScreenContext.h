// What a screen is handed. Everything is declared here and nothing is included: a screen includes what it uses.
#pragma once

namespace eng {
class Device;
class Window;
}  // namespace eng

namespace qv1::data {
class AssetManager;
}

namespace brn {

namespace ui {
class ImageStore;
}

class Controller;
class JoinActions;
class MapList;
class MatchActions;
class Navigation;
class ProgramActions;
class Session;
class SoundPlayer;
class VoiceChat;
struct FrameClock;
struct ScreenState;
struct Settings;

struct ScreenContext {
    Session& session;
    ScreenState& state;
    Settings& settings;  // those in force; the options window edits a copy
    const FrameClock& clock;
    const MapList& maps;
    const qv1::data::AssetManager& assets;
    ui::ImageStore& images;
    SoundPlayer& sounds;
    VoiceChat& voice;
    eng::Window& window;  // and its keyboard and mouse state, `window.input`
    eng::Device& device;
    Controller& controller;

    // What a screen can ask the application to do (Actions.h).
    Navigation& navigation;
    JoinActions& join;
    MatchActions& match;
    ProgramActions& program;
};

}  // namespace brn
