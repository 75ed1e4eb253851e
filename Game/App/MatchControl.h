// The life of the match world, for a match that is played and for a recording that is watched.
#pragma once

#include <memory>
#include <optional>

#include "Game/Client/ReplayFeed.h"
#include "Game/Screens/Context/Actions.h"
#include "Game/World/WorldServices.h"

namespace brn {

class PackMounter;
struct RecordingHeader;

class MatchControl final : public MatchActions {
public:
    MatchControl(WorldServices services, Navigation& navigation, PackMounter& packs);
    ~MatchControl();

    GameWorld* world() override { return world_.get(); }
    void leave_match() override;
    ReplayFeed* replay() override { return replay_ ? &*replay_ : nullptr; }
    bool watch_recording(const eng::Bytes& file) override;
    void seek_replay(double milliseconds) override;
    void stop_replay() override;

    // Takes the match start that the Session holds, if it holds one.
    void start_pending_match();
    // Feeds the replay and advances the world.
    void update(float dt);
    // After the UI is drawn: carries out a leave_match.
    void end_frame();
    // At once, with any replay. The screen is the caller's to change.
    void drop_world();
    // Tells the server that the player leaves its match, when he is in one there: a world that runs, or one that
    // could not load, since the server would otherwise keep his soldier and hold the others' loading for him.
    void tell_server_leaving();

private:
    bool mount_packs_of(const RecordingHeader& header);
    void leave_ended_replay(Screen return_screen);
    void feed(bool seeking);
    bool replay_ready() const;

    WorldServices services_;
    Navigation& navigation_;
    PackMounter& packs_;
    std::unique_ptr<GameWorld> world_;
    std::optional<ReplayFeed> replay_;
    bool leaving_ = false;
};

}  // namespace brn
