// What the screens ask of the application. Game/App implements these.
#pragma once

#include <string>
#include <vector>

#include "Engine/Core/Bytes.h"
#include "Engine/Platform/Window.h"
#include "Game/Client/Screen.h"

namespace brn {

class GameWorld;
class ModelStage;
struct ReplayFeed;
struct SavedServer;
struct ServerEntry;

class Navigation {
public:
    virtual Screen screen() const = 0;
    // The clock's time when the current screen was entered.
    virtual double screen_since() const = 0;
    virtual void go(Screen screen) = 0;
    // The program ends after this frame.
    virtual void quit() = 0;

protected:
    ~Navigation() = default;
};

class JoinActions {
public:
    // With the sign-in form's name and password.
    virtual void sign_in(bool create_account) = 0;

    // "This PC" first, then the Session's list.
    virtual std::vector<ServerEntry> server_list() const = 0;
    // Lists and pings a server that the player has typed in.
    virtual void add_server(const SavedServer& saved) = 0;

    // Opens the sign-in dialog instead when nobody is signed in.
    virtual void join_server(const ServerEntry& server, const std::string& password) = 0;
    // Leaves the joined server first.
    virtual void switch_server(const ServerEntry& server) = 0;
    // The one last given to join_server.
    virtual const ServerEntry& joining_server() const = 0;
    // A server runs on this PC.
    virtual bool hosting() const = 0;

protected:
    ~JoinActions() = default;
};

class MatchActions {
public:
    // Null outside a match or a replay.
    virtual GameWorld* world() = 0;
    // The world goes at the end of the frame.
    virtual void leave_match() = 0;

    // Null unless a recording is being watched.
    virtual ReplayFeed* replay() = 0;
    // On failure a toast has said why. On success any earlier world is gone at once.
    virtual bool watch_recording(const eng::Bytes& file) = 0;
    virtual void seek_replay(double milliseconds) = 0;
    // The world and the feed are gone at once.
    virtual void stop_replay() = 0;

protected:
    ~MatchActions() = default;
};

struct LoadingStatus {
    std::string text;
    float progress = 0;  // 0..1
    bool ready = false;  // the loader is done and its sprite sheets are on the card
};

class ProgramActions {
public:
    virtual LoadingStatus loading_status() const = 0;
    // Made anew whenever the packs change, so do not keep it beyond the frame.
    virtual ModelStage& model_stage() = 0;
    // Started with --autotest.
    virtual bool autotest() const = 0;

    // False when the file could not be written.
    virtual bool save_settings() = 0;
    virtual void apply_display_settings() = 0;
    // The sizes to offer, ascending; an `aspect` of 0 means any shape.
    virtual std::vector<eng::PixelSize> screen_sizes(bool whole_screen, int aspect) const = 0;
    // What the match is drawn at, before the render scale.
    virtual eng::PixelSize picture_size() const = 0;
    // Starts the program again with the renderer of the settings.
    virtual void restart() = 0;

protected:
    ~ProgramActions() = default;
};

}  // namespace brn
