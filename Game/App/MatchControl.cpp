#include "Game/App/MatchControl.h"

#include <algorithm>
#include <utility>

#include "Common/Protocol/Recording.h"
#include "Common/Rules/PackRegistry.h"
#include "Engine/Core/Log.h"
#include "Game/App/PackMounter.h"
#include "Game/App/RecordingPacks.h"
#include "Game/Session/Session.h"
#include "Game/Ui/Toasts.h"
#include "Game/World/GameWorld.h"

namespace brn {
namespace {

constexpr double milliseconds_per_second = 1000;

bool refuse(const std::string& sentence, const std::string& reason = {}) {
    ui::show_toast(ui::Toast::error, "%s%s%s", sentence.c_str(), reason.empty() ? "" : ": ", reason.c_str());
    return false;
}

ReplayFeed feed_of(Recording recording) {
    ReplayFeed feed;
    for (RecordedMessage& record : recording.records) {
        feed.times.push_back(record.tag);
        feed.messages.push_back(std::move(record.bytes));
    }
    feed.complete = recording.complete;
    feed.match_id = recording.header.match;
    return feed;
}

}  // namespace

MatchControl::MatchControl(WorldServices services, Navigation& navigation, PackMounter& packs)
    : services_(std::move(services)), navigation_(navigation), packs_(packs) {}

MatchControl::~MatchControl() = default;

void MatchControl::start_pending_match() {
    std::optional<proto::MatchStart>& start = services_.session.match.match_start;
    if (!start) return;
    stop_replay();
    if (navigation_.screen() == Screen::loading) return;

    world_ = std::make_unique<GameWorld>(services_);
    world_->start(*start);
    start.reset();
    navigation_.go(Screen::loading);
}

void MatchControl::update(float dt) {
    if (replay_ready() && navigation_.screen() == Screen::replay) {
        replay_->advance(dt);
        feed(false);
    }
    if (!world_) return;
    world_->update(dt);
    if (world_->take_result_request()) navigation_.go(Screen::result);
}

void MatchControl::tell_server_leaving() {
    Session& session = services_.session;
    if (world_ && (world_->running() || world_->load_failed()) && session.link.in_lobby()) session.match.leave_match();
}

void MatchControl::leave_match() {
    tell_server_leaving();
    leaving_ = true;
}

void MatchControl::end_frame() {
    if (!std::exchange(leaving_, false)) return;
    drop_world();
    const Session& session = services_.session;
    if (!session.link.in_lobby()) {
        navigation_.go(Screen::servers);
    } else {
        navigation_.go(session.lobby.room ? Screen::room : Screen::lobby);
    }
}

void MatchControl::drop_world() {
    if (replay_ && replay_->own_packs) packs_.request_unmount();
    replay_.reset();
    world_.reset();
    services_.window.set_captured(false);
}

bool MatchControl::watch_recording(const eng::Bytes& file) {
    Recording recording;
    proto::MatchStart start;
    std::string error;
    // A damaged block after the header still plays as far as it goes, and so its error says nothing of the start.
    if (!read_recording(file, recording, error)) return refuse("That recording cannot be read", error);
    if (!proto::decode_match_start(recording.header.start_message, start)) {
        return refuse("That recording cannot be read");
    }
    const RecordingHeader header = recording.header;
    if (header.protocol != proto::protocol_version) {
        ui::show_toast(ui::Toast::warning, "Recorded by game version %u (this is %u): it may not play back as it was.",
                       header.protocol, proto::protocol_version);
    }
    // The player learns why the replay will stop short of the end.
    if (!error.empty()) ui::show_toast(ui::Toast::warning, "%s", error.c_str());

    // The replay returns to the screen it was started from. One started over another, from wherever, returns where
    // the first would have; from the replay screen with none running, to the lobby. It takes over the packs that the
    // one before mounted, so that they are unmounted when this one ends.
    ReplayFeed feed = feed_of(std::move(recording));
    feed.map = start.settings.map;
    feed.mode = static_cast<uint8_t>(start.settings.mode);
    if (replay_) {
        feed.return_screen = replay_->return_screen;
    } else if (navigation_.screen() != Screen::replay) {
        feed.return_screen = navigation_.screen();
    }
    if (replay_) feed.own_packs = replay_->own_packs;
    if (!header.manifest.empty() && header.manifest != pack::mounted()->manifest) {
        const std::optional<Screen> running_return = replay_ ? std::optional(replay_->return_screen) : std::nullopt;
        if (!mount_packs_of(header)) {
            // Putting packs in takes the world out first, whatever comes of it: a replay that was running has then
            // ended, and the player leaves it as he would have.
            if (running_return && !replay_) leave_ended_replay(*running_return);
            return false;
        }
        feed.own_packs = true;
    }

    world_ = std::make_unique<GameWorld>(services_);
    world_->start_replay(start);
    eng::log_print(eng::LogLevel::info, "Watching match %u: %zu frames, %.0f s, %s", feed.match_id,
                   feed.messages.size(), feed.replay_length() / milliseconds_per_second,
                   feed.complete ? "complete" : "cut short");
    replay_ = std::move(feed);
    navigation_.go(Screen::replay);
    return true;
}

bool MatchControl::mount_packs_of(const RecordingHeader& header) {
    const Session& session = services_.session;
    if (session.link.active())
        return refuse("This recording was made with other packs than this server's: leave the server to watch it.");
    const RecordingPacks found = find_recording_packs(header.packs, header.manifest, session.join.cache.content_folder);
    if (!found.refusal.empty()) return refuse(found.refusal);

    std::string error;
    return packs_.mount_packs(found.files, found.manifest, header.manifest, &error) || refuse(packs_unusable, error);
}

void MatchControl::seek_replay(double milliseconds) {
    if (!replay_ready()) return;
    if (replay_->seek(milliseconds)) world_->reset_for_seek();
    feed(true);
}

void MatchControl::stop_replay() {
    if (!replay_) return;
    const Screen return_screen = replay_->return_screen;
    drop_world();
    leave_ended_replay(return_screen);
}

void MatchControl::leave_ended_replay(Screen return_screen) {
    navigation_.go(services_.session.link.in_lobby() ? return_screen : Screen::servers);
}

void MatchControl::feed(bool seeking) {
    for (const eng::Bytes& message : replay_->take_due()) {
        world_->push_replay_message(message, seeking);
    }
}

bool MatchControl::replay_ready() const {
    return replay_ && world_ && world_->ready();
}

}  // namespace brn
