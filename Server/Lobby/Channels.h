// The lobby's channels, as channels.cfg keeps them:
//
//   version = 3
//   [channel]
//   id = 7
//   name = Clan War (ch 7)
//   kind = Clan War
//   min_rank = 0
//   max_rank = 74
//   modes = TB,TDM
//   order = 7
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Common/Rules/Channels.h"
#include "Server/Base/KeptAside.h"

namespace brns {

struct Account;

constexpr size_t max_channels = 64;

brn::ChannelKind parse_channel_kind(std::string_view text);

// Game types as the configuration files list them: short codes or full names, in any letter case, joined by ",".
uint16_t parse_mode_list(std::string_view text);
std::string mode_codes(uint16_t modes);

// The whole of channels.cfg.
std::string channels_text(const std::vector<brn::ChannelConfig>& channels, uint32_t version);
// True when the whole file was written.
bool save_channels(const std::filesystem::path& path, const std::vector<brn::ChannelConfig>& channels,
                   uint32_t version);

// True when a text would pass for the makers' own word, also when spaced, dotted or dashed apart.
bool claims_official(std::string_view text);

// Staff of any kind, here or of the account service.
bool is_any_staff(const Account* account);
// Whether the player may enter it. A player without an account has rank 0, K/D 0 and no role.
bool channel_open_to(const brn::ChannelConfig& channel, const Account* account);

class Channels {
public:
    // Reads the file at `path` (none when empty); falls back to the default set.
    void load(const std::filesystem::path& path, uint32_t slots);

    const brn::ChannelConfig* find_channel(uint8_t number) const;
    bool is_clan_battle_channel(uint8_t number) const;

    const std::vector<brn::ChannelConfig>& list() const { return list_; }
    uint32_t version() const { return version_; }

    // Staff edits. Each keeps the list in order; none writes the file.
    bool put(brn::ChannelConfig channel);  // false when a new channel finds the list full
    void erase(uint8_t number);
    // To a place from 1 (0 for the first); every order is then rewritten. Gives the place taken.
    size_t move(uint8_t number, uint8_t order);
    // A new version after a change, written to `path` unless it is empty. False when the write failed. A file that
    // stood at start but served no channel is first kept aside with ".bad" added; when that fails it is not written.
    bool advance(const std::filesystem::path& path);
    // The same without the write, for a caller that hands the file to a writer: the new version, and the unusable
    // file kept aside. False when that failed, and then the file is not to be written.
    bool next_version(const std::filesystem::path& path);
    // For a caller whose writer sets the unusable file aside before its write: the state that the writer's thread
    // keeps of that rename, null when no file at `path` is to be set aside; once a write's outcome says it is done,
    // `set_aside` forgets the file.
    std::shared_ptr<SetAside> unusable(const std::filesystem::path& path);
    void set_aside(const std::filesystem::path& path);
    std::string text() const { return channels_text(list_, version_); }

private:
    std::vector<brn::ChannelConfig> list_;
    uint32_t version_ = 1;
    std::filesystem::path bad_file_;       // read at start and unusable, not yet kept aside
    std::shared_ptr<SetAside> bad_state_;  // made when the first write of it is handed to a writer
};

}  // namespace brns
