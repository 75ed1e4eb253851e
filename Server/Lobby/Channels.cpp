/*
 * Turns channels.cfg into the list of channels and back, and decides who may enter a channel.
 * After load, the edits put, erase and move change only the list in memory; next_version or
 * advance has to follow, so that the change gets a version of its own. A file that gave no usable
 * channel is remembered in bad_file_ and must be kept aside before it is written over. Either
 * next_version does that itself, or a writer does it with the state from unusable, and set_aside
 * then forgets the file.
 */
#include "Server/Lobby/Channels.h"

#include <algorithm>
#include <array>
#include <system_error>

#include "Common/Rules/Modes.h"
#include "Common/Rules/Ranks.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Ini.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Server/Accounts/Account.h"
#include "Server/Base/KeptAside.h"

namespace brns {
namespace {

using brn::ChannelConfig;
using brn::ChannelKind;

constexpr int default_capacity = 300;
constexpr int most_capacity = 4096;

constexpr const char* file_header =
    "# This server's channels. The Owner edits them in the game (F9, Channels).\n"
    "# kind: Free, Training, Officers, Sharpshooter, Clan War, Scrim, Event, Staff. Ranks are inclusive, 0 (Private) "
    "to 74.\n";

// The words that name a kind besides its full name.
constexpr std::array<std::pair<ChannelKind, const char*>, 4> short_kind_names{{
    {ChannelKind::training, "training"},
    {ChannelKind::officers, "officers"},
    {ChannelKind::sharpshooter, "sharpshooter"},
    {ChannelKind::free, "free"},
}};

std::string without(std::string text, std::string_view removed) {
    std::erase_if(text, [removed](char c) { return removed.find(c) != std::string_view::npos; });
    return text;
}

}  // namespace

// Each known name sets its bit, so repeats change nothing and unknown names are passed over. An
// empty list gives 0, which channels_text writes by leaving the line out.
uint16_t parse_mode_list(std::string_view text) {
    uint16_t modes = 0;
    for (const std::string_view piece : eng::split_trimmed(text, ',', true)) {
        const std::string lower = eng::lower_ascii(piece);
        for (int mode = 0; mode < brn::game_mode_count; ++mode) {
            const brn::ModeInfo& info = brn::mode_info(static_cast<brn::GameMode>(mode));
            if (lower == eng::lower_ascii(info.code) || lower == eng::lower_ascii(info.name)) {
                modes |= brn::mode_bit(static_cast<brn::GameMode>(mode));
            }
        }
    }
    return modes;
}

std::string mode_codes(uint16_t modes) {
    std::string codes;
    for (int mode = 0; mode < brn::game_mode_count; ++mode) {
        if ((modes & brn::mode_bit(static_cast<brn::GameMode>(mode))) == 0) continue;
        if (!codes.empty()) codes += ",";
        codes += brn::mode_info(static_cast<brn::GameMode>(mode)).code;
    }
    return codes;
}

namespace {

ChannelConfig read_channel(const eng::ini::Section& section) {
    ChannelConfig channel;
    // Clamped before the cast: an id of 300 becomes 255, where the cast alone would make it 44.
    channel.number = static_cast<uint8_t>(std::clamp(section.get_int("id", 0), 0, 255));
    channel.name = section.get_string("name");
    channel.kind = parse_channel_kind(section.get("kind", "free"));
    channel.min_rank = section.get_int("min_rank", 0);
    channel.max_rank = section.get_int("max_rank", brn::highest_rank);
    channel.min_kd = section.get_float("min_kd", 0);
    channel.capacity =
        static_cast<uint16_t>(std::clamp(section.get_int("capacity", default_capacity), 1, most_capacity));
    channel.modes = parse_mode_list(section.get("modes"));
    for (const std::string_view map : eng::split_trimmed(section.get("maps"), ',', true))
        channel.maps.emplace_back(map);
    channel.hidden = section.get_bool("hidden", false);
    // Without an order line a channel sorts by its id.
    channel.order = static_cast<uint8_t>(std::clamp(section.get_int("order", channel.number), 0, 255));
    return channel;
}

}  // namespace

// Compares the text with each kind's full name, then again with spaces, "&" and "_" taken out, so
// "clan_war" and "Clan War" both come down to "clanwar". The loop ends at staff, which therefore
// has to stay the last kind. A text that matches nothing gives free.
ChannelKind parse_channel_kind(std::string_view text) {
    const std::string lower = eng::lower_ascii(eng::trim_view(text));
    const std::string squeezed = without(lower, " &_");
    for (int kind = 0; kind <= static_cast<int>(ChannelKind::staff); ++kind) {
        const std::string full = eng::lower_ascii(brn::channel_kind_name(static_cast<ChannelKind>(kind)));
        if (lower == full || squeezed == without(full, " &")) return static_cast<ChannelKind>(kind);
        for (const auto& [short_kind, name] : short_kind_names) {
            if (short_kind == static_cast<ChannelKind>(kind) && squeezed == name) return short_kind;
        }
    }
    return ChannelKind::free;
}

// Lines for min_kd, modes, maps and hidden are left out when they hold what read_channel assumes
// without them, so both sides must keep the same defaults. The K/D is rounded to two decimals:
// 1.256 is read back as 1.26.
std::string channels_text(const std::vector<ChannelConfig>& channels, uint32_t version) {
    eng::ini::Document document;
    document.section("").set("version", std::to_string(version));
    for (const ChannelConfig& channel : channels) {
        eng::ini::Section& section = document.add_section("channel");
        section.add("id", std::to_string(channel.number));
        section.add("name", channel.name);
        section.add("kind", brn::channel_kind_name(channel.kind));
        section.add("min_rank", std::to_string(channel.min_rank));
        section.add("max_rank", std::to_string(channel.max_rank));
        if (channel.min_kd > 0) section.add("min_kd", eng::stringf("%.2f", static_cast<double>(channel.min_kd)));
        section.add("capacity", std::to_string(channel.capacity));
        if (channel.modes != 0) section.add("modes", mode_codes(channel.modes));
        if (!channel.maps.empty()) {
            std::string maps;
            for (const std::string& map : channel.maps)
                maps += (maps.empty() ? "" : ",") + map;
            section.add("maps", maps);
        }
        if (channel.hidden) section.add("hidden", "true");
        section.add("order", std::to_string(channel.order));
    }
    return file_header + document.dump();
}

bool save_channels(const std::filesystem::path& path, const std::vector<ChannelConfig>& channels, uint32_t version) {
    return eng::write_text_file(path, channels_text(channels, version));
}

bool is_any_staff(const Account* account) {
    return account && (account->server_role != 0 || account->global_role != 0);
}

// Separators are taken out before the search, so "O.f-f i_c i a l" is found as "official". The
// words are found inside longer ones too: "Unofficial" also counts as a claim.
bool claims_official(std::string_view text) {
    std::string letters;
    for (const char c : eng::lower_ascii(text)) {
        if (c != ' ' && c != '-' && c != '.' && c != '_') letters += c;
    }
    for (const char* word : {"official", "brannoch", "ploverkin"}) {
        if (letters.find(word) != std::string::npos) return true;
    }
    return false;
}

// Staff are excused from the rank and K/D limits but not from the clan rule: a staff member
// without a clan cannot enter a Clan War channel.
bool channel_open_to(const ChannelConfig& channel, const Account* account) {
    const bool staff = is_any_staff(account);
    const float kd = account ? account->kills_per_death() : 0;
    const int rank = account ? brn::rank_for_xp(account->xp) : 0;
    if (!staff && !channel.admits(rank, kd)) return false;
    if (channel.kind == ChannelKind::clan_war && (!account || account->clan_name.empty())) return false;
    return channel.kind != ChannelKind::staff || staff;
}

void Channels::load(const std::filesystem::path& path, uint32_t slots) {
    list_.clear();
    bad_file_.clear();
    bad_state_.reset();
    const std::string shown = eng::path_to_utf8(path);
    std::error_code error;
    // A file that cannot even be looked for may still be there, holding what staff made: it counts as unreadable.
    const bool exists = !path.empty() && (std::filesystem::exists(path, error) || error);
    const std::optional<std::string> text = exists && !error ? eng::read_text_file(path) : std::nullopt;
    eng::ini::Document document;
    std::string parse_error = exists && !text ? "it cannot be read" : "";
    if (error) parse_error += ": " + error.message();
    // Sections read before the error are dropped, so a broken file is unusable as a whole and not
    // served in part.
    if (text && !eng::ini::parse(*text, document, &parse_error)) document.sections.clear();

    for (const eng::ini::Section* section : document.sections_named("channel")) {
        ChannelConfig channel = read_channel(*section);
        std::string why;
        if (!channel.validate(slots, &why)) {
            eng::log_print(eng::LogLevel::error, "Channels: [channel] %u in %s: %s (left out)",
                           static_cast<unsigned>(channel.number), shown.c_str(), why.c_str());
            continue;
        }
        // Of two channels with the same number, the first in the file stays.
        if (find_channel(channel.number) || list_.size() >= max_channels) continue;
        list_.push_back(std::move(channel));
    }
    if (!document.sections.empty()) {
        // A version that is missing, zero or negative counts as 1.
        version_ = static_cast<uint32_t>(std::max(1, document.default_section().get_int("version", 1)));
    }

    if (list_.empty()) {
        if (exists) {
            eng::log_print(eng::LogLevel::error,
                           "Channels: %s has no usable channels%s: the original thirteen are used", shown.c_str(),
                           parse_error.empty() ? "" : (" (" + parse_error + ")").c_str());
        } else if (!path.empty()) {
            eng::log_print(eng::LogLevel::info,
                           "Channels: %s does not exist yet: the original thirteen are used and written there",
                           shown.c_str());
        }
        // Set also for a file that was read well but held no valid channel. The defaults are
        // served now, and the file stays untouched until the first change is to be written.
        if (exists) bad_file_ = path;
        list_ = brn::default_channels();
        // No channel of the default set may hold more than the server: a capacity of 300 with 100
        // slots becomes 100.
        for (ChannelConfig& channel : list_)
            channel.capacity = static_cast<uint16_t>(std::min<uint32_t>(channel.capacity, slots));
        // Only a file that is not there is written: one that stands but cannot be read may hold what staff made.
        if (!exists && !path.empty()) save_channels(path, list_, version_);
    }
    std::stable_sort(list_.begin(), list_.end(),
                     [](const ChannelConfig& a, const ChannelConfig& b) { return a.order < b.order; });
}

// Replaces the channel with the same number, which works in a full list too, or appends a new one.
// The sort is stable, so a new channel comes after those that already have its order.
bool Channels::put(ChannelConfig channel) {
    const auto found = std::find_if(list_.begin(), list_.end(),
                                    [&](const ChannelConfig& other) { return other.number == channel.number; });
    if (found != list_.end()) {
        *found = std::move(channel);
    } else {
        if (list_.size() >= max_channels) return false;
        list_.push_back(std::move(channel));
    }
    std::stable_sort(list_.begin(), list_.end(),
                     [](const ChannelConfig& a, const ChannelConfig& b) { return a.order < b.order; });
    return true;
}

// The other orders are not rewritten: a gap stays, and the list is still sorted. An unknown number
// changes nothing.
void Channels::erase(uint8_t number) {
    std::erase_if(list_, [number](const ChannelConfig& channel) { return channel.number == number; });
}

// The place is counted in the list without the moved channel. With five channels, order 9 gives
// min(8, 4) = 4, the end, and the result is 5; orders 0 and 1 both give index 0 and the result 1.
// A result of 0 means that the number is unknown.
size_t Channels::move(uint8_t number, uint8_t order) {
    const auto found = std::find_if(list_.begin(), list_.end(),
                                    [number](const ChannelConfig& channel) { return channel.number == number; });
    if (found == list_.end()) return 0;
    ChannelConfig moved = std::move(*found);
    list_.erase(found);
    const size_t place = std::min<size_t>(order == 0 ? 0 : order - 1u, list_.size());
    list_.insert(list_.begin() + static_cast<std::ptrdiff_t>(place), std::move(moved));
    // The new orders run from 1 without gaps; max_channels keeps them well within a byte.
    for (size_t i = 0; i < list_.size(); ++i)
        list_[i].order = static_cast<uint8_t>(i + 1);
    return place + 1;
}

// The version rises even when the file cannot be kept aside, because the change in memory stands
// and older editors must still be refused. On that failure bad_file_ stays set, so the next change
// tries again.
bool Channels::next_version(const std::filesystem::path& path) {
    ++version_;
    if (path.empty() || bad_file_.empty() || bad_file_ != path) return true;
    if (!keep_unreadable_file(path, "Channels")) return false;
    bad_file_.clear();
    return true;
}

// Every write handed out until set_aside forgets the file gets the same state, so a second queued
// write can see that the first has already done the rename.
std::shared_ptr<SetAside> Channels::unusable(const std::filesystem::path& path) {
    if (path.empty() || bad_file_.empty() || bad_file_ != path) return nullptr;
    if (!bad_state_) bad_state_ = std::make_shared<SetAside>();
    return bad_state_;
}

// Does nothing until the state says the rename is done; after a failed one the file stays
// remembered, and the next write is given the state again.
void Channels::set_aside(const std::filesystem::path& path) {
    if (bad_file_ != path || !bad_state_ || !bad_state_->done) return;
    bad_file_.clear();
    bad_state_.reset();
}

// False does not undo anything: the list and its raised version stay as they are in memory.
bool Channels::advance(const std::filesystem::path& path) {
    if (!next_version(path)) return false;
    if (path.empty()) return true;
    if (save_channels(path, list_, version_)) return true;
    eng::log_print(eng::LogLevel::error, "Channels: %s could not be written", eng::path_to_utf8(path).c_str());
    return false;
}

// The pointer leads into the list itself, so it must not be used after put, erase, move or load.
const ChannelConfig* Channels::find_channel(uint8_t number) const {
    const auto found = std::find_if(list_.begin(), list_.end(),
                                    [number](const ChannelConfig& channel) { return channel.number == number; });
    return found == list_.end() ? nullptr : &*found;
}

// A number whose channel has been deleted gives false.
bool Channels::is_clan_battle_channel(uint8_t number) const {
    const ChannelConfig* channel = find_channel(number);
    return channel && channel->kind == ChannelKind::clan_war;
}

}  // namespace brns
