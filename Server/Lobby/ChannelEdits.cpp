// Staff change the channel list while the server runs: add or change a channel, delete one, or move one. Every
// change raises the list's version, so that an editor working from an older list is refused. A change is in force at
// once; its editor hears of it once channels.cfg holds it.
#include <algorithm>
#include <vector>

#include "Engine/Core/Files.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Server/Accounts/Account.h"
#include "Server/Lobby/Games.h"
#include "Server/Lobby/Lobby.h"

namespace brns {
namespace {

using brn::proto::NoticeKind;

constexpr const char* unsaved = "The change is in force, but it could not be saved.";

// Only the kind is bounded here: one past the last is taken as the last. The rest is copied
// unchecked, so the record has to pass validate before it enters the list.
brn::ChannelConfig record_of(const brn::proto::ChannelEntry& entry) {
    brn::ChannelConfig channel;
    channel.number = entry.number;
    channel.name = entry.name;
    channel.kind =
        static_cast<brn::ChannelKind>(std::min<int>(static_cast<int>(entry.kind), brn::channel_kind_count - 1));
    channel.min_rank = entry.min_rank;
    channel.max_rank = entry.max_rank;
    channel.min_kd = entry.min_kd;
    channel.capacity = entry.capacity;
    channel.modes = entry.modes;
    channel.maps = entry.maps;
    channel.hidden = entry.hidden;
    channel.order = entry.order;
    return channel;
}

}  // namespace

// An edit counts only against the list its editor saw. With the list at version 5, two editors
// both send revision 5: the first change makes it 6, and the second is refused. A refusal comes
// back in the result alone; answer is then not called.
Lobby::EditResult Lobby::edit_channel(Peer& editor, const brn::proto::ChannelEdit& edit,
                                      std::function<void(bool ok, const std::string& text)> answer) {
    if (edit.revision != channels.version()) {
        return {.ok = false, .text = "The channels were changed by someone else meanwhile: look again and redo it."};
    }
    switch (edit.op) {
        case brn::proto::ChannelOp::save: return changed(save_channel(editor, edit.channel), std::move(answer));
        case brn::proto::ChannelOp::remove: return changed(delete_channel(edit.channel.number), std::move(answer));
        case brn::proto::ChannelOp::move: break;
    }
    const brn::ChannelConfig* channel = channels.find_channel(edit.channel.number);
    if (!channel) return {.ok = false, .text = "That channel is gone."};
    // Copied before the move, which shifts the records in the list, so that the pointer may then
    // show another channel.
    const std::string name = channel->name;
    const size_t place = channels.move(edit.channel.number, edit.channel.order);
    return changed({.ok = true,
                    .text = eng::stringf("%s is now number %zu.", name.c_str(), place),
                    .action = "channel.move",
                    .detail = eng::stringf("%s to %zu", name.c_str(), place)},
                   std::move(answer));
}

// An empty action marks a refusal: no version is raised, nothing is written and answer is dropped.
// For an accepted change, answer may already have run when this returns, since without a writer,
// or without a channels file, the outcome is known at once.
Lobby::EditResult Lobby::changed(EditResult result, std::function<void(bool ok, const std::string& text)> answer) {
    if (result.action.empty()) return result;
    // The change holds either way; the editor must know whether it outlives a restart.
    channels_changed([answer = std::move(answer), text = result.text](bool saved) {
        if (answer) answer(saved, saved ? text : unsaved);
    });
    return result;
}

Lobby::EditResult Lobby::save_channel(const Peer& editor, const brn::proto::ChannelEntry& entry) {
    brn::ChannelConfig channel = record_of(entry);
    const brn::ChannelConfig* existing = channels.find_channel(channel.number);
    // An order of 0 keeps an existing channel in its place. As put sorts by order, a 0 left
    // standing would come before all higher ones.
    if (existing && channel.order == 0) channel.order = existing->order;
    std::string why;
    const bool valid = channel.validate(options_.slots, &why);
    // The rule reads the name as it will be stored, after the repairs of validate.
    if (claims_official(channel.name) && !editor.account->has_global_role()) {
        return {.ok = false, .text = "A channel's name may not claim to be official (SL-3)."};
    }
    if (!valid) return {.ok = false, .text = why};
    if (!channels.put(channel)) return {.ok = false, .text = "A server has at most 64 channels."};
    return {
        .ok = true, .text = "Channel " + channel.name + " saved.", .action = "channel.save", .detail = channel.name};
}

// Takes the channel out of the list first, then deals with its players. Those without a room or in
// a waiting room are seated anew and told; those whose room is past waiting stay in it, and that
// room is only marked as closing.
Lobby::EditResult Lobby::delete_channel(uint8_t number) {
    const brn::ChannelConfig* channel = channels.find_channel(number);
    if (!channel) return {.ok = false, .text = "That channel is gone."};
    // A file without channels would count as unusable at the next start, and the default set would
    // come back.
    if (channels.list().size() < 2) return {.ok = false, .text = "A server keeps at least one channel."};
    const std::string name = channel->name;
    channels.erase(number);
    for (auto& [room_number, room] : rooms) {
        if (room.channel == number) room.closing = true;
    }
    // Collected first: leaving a room changes the tables being walked.
    std::vector<uint32_t> inside;
    for (const auto& [id, peer] : peers_) {
        if (peer.channel == number) inside.push_back(id);
    }
    for (const uint32_t id : inside) {
        Peer* peer = peers_.find_peer(id);
        if (!peer) continue;
        const Room* room = find_room(peer->room);
        // This player keeps the number of a channel that is gone, so whoever looks it up must
        // expect null from find_channel.
        if (room && room->state != brn::proto::RoomPhase::waiting) continue;
        if (room) leave_room(*peer, "The channel was closed.");
        seat(*peer, 0);
        outbox_.send_notice(id, NoticeKind::warning, "The channel " + name + " was closed by the server's staff.");
    }
    std::vector<uint16_t> gone;
    for (const auto& [room_number, room] : rooms) {
        if (room.channel == number && room.state == brn::proto::RoomPhase::waiting) gone.push_back(room_number);
    }
    for (const uint16_t room_number : gone)
        send_room_gone(room_number);
    return {.ok = true, .text = "Channel " + name + " deleted.", .action = "channel.delete", .detail = name};
}

// Raises the version, then hands the list to the file. With no file configured there is nothing to
// lose, so saved gets true.
void Lobby::channels_changed(std::function<void(bool saved)> saved) {
    const std::filesystem::path& path = options_.channels_file;
    // Without a writer the unusable file is set aside here; with one, on its thread before the first write that
    // reaches it.
    if (!channels.next_version(write_file ? std::filesystem::path() : path)) {
        saved(false);
    } else if (path.empty()) {
        saved(true);
    } else {
        // The text is made here, after the version was raised, so the writer holds a finished copy
        // that later edits cannot alter.
        write(path, channels.text(), channels.unusable(path), "Channels",
              [this, path, saved = std::move(saved)](bool written) {
                  // Called whether or not the write succeeded, because the rename may have been
                  // done before the write failed.
                  channels.set_aside(path);
                  if (!written) {
                      eng::log_print(eng::LogLevel::error, "Channels: %s could not be written",
                                     eng::path_to_utf8(path).c_str());
                  }
                  saved(written);
              });
    }
    // The list in force is the changed one, written or not.
    for (auto& [id, peer] : peers_) {
        if (peer.account && peer.state == PeerState::in_lobby) send_channels(peer);
    }
}

// The work owns its path and text and uses nothing of the lobby, so it can run on the writer's
// thread. If the unusable file cannot be set aside, the work ends with false and that file is not
// overwritten. Without a writer, done is called before this returns.
void Lobby::write(const std::filesystem::path& path, std::string text, std::shared_ptr<SetAside> aside,
                  const char* what, std::function<void(bool written)> done) {
    auto work = [path, text = std::move(text), aside = std::move(aside), what] {
        if (aside && !set_aside_once(*aside, path, what)) return false;
        return eng::write_text_file(path, text);
    };
    if (write_file) return write_file(std::move(work), std::move(done));
    done(work());
}

void Lobby::save_games(std::function<void(bool saved)> saved) {
    const std::filesystem::path path = games_path(options_.channels_file);
    if (path.empty()) return saved(true);
    std::shared_ptr<SetAside> aside;
    if (write_file && games_unreadable) {
        // Set aside on the writer's thread, before the first write that reaches it.
        if (!games_aside) games_aside = std::make_shared<SetAside>();
        // Saves queued before the first outcome share one state, so they all know of the same
        // rename.
        aside = games_aside;
    } else if (!ready_to_write_games(path, &games_unreadable)) {
        eng::log_print(eng::LogLevel::error, "Games: %s cannot be written", eng::path_to_utf8(path).c_str());
        return saved(false);
    }
    write(path, games_text(games), aside, "Games", [this, path, aside, saved = std::move(saved)](bool written) {
        // Compared with the current state so that a late outcome changes nothing: once the first
        // of two queued saves has cleared games_aside, the second finds it null and skips this.
        if (aside && aside->done && games_aside == aside) {
            games_unreadable = false;
            games_aside.reset();
        }
        if (!written)
            eng::log_print(eng::LogLevel::error, "Games: %s cannot be written", eng::path_to_utf8(path).c_str());
        saved(written);
    });
}

}  // namespace brns
