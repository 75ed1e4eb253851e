/*
 * Keeps the server's switched-off game types and maps in games.cfg. load_games turns the file into
 * a GamesConfig and games_text turns one back into a whole new file. The two are tied by the
 * caller's unreadable flag: loading raises it for a file it could not use, and
 * ready_to_write_games must run before a write so that such a file is renamed rather than
 * overwritten.
 */
#include "Server/Lobby/Games.h"

#include <bit>
#include <system_error>

#include "Common/Rules/Modes.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Ini.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Server/Base/KeptAside.h"
#include "Server/Lobby/Channels.h"

namespace brns {
namespace {

// Put in front at each save, since games_text builds the file anew and comments typed into it by
// hand are lost.
constexpr const char* file_header =
    "# What this server plays: its Game Masters switch game types and maps off in the game (F9, Games).\n"
    "# modes_off: TB, TDM, SB, SNP, CTC, CPT, HOR, TRN, TS, OCC, HR2, PIR (or the full names). maps_off: level ids.\n";

}  // namespace

std::filesystem::path games_path(const std::filesystem::path& channels_file) {
    // Without this test an empty path would give a bare "games.cfg" in the working directory.
    if (channels_file.empty()) return {};
    return channels_file.parent_path() / "games.cfg";
}

brn::GamesConfig load_games(const std::filesystem::path& path, bool* unreadable) {
    brn::GamesConfig games;
    if (unreadable) *unreadable = false;
    if (path.empty()) return games;
    const std::optional<std::string> text = eng::read_text_file(path);
    if (!text) {
        std::error_code error;
        // exists returns false both for a missing file and for a failed check. The error code
        // tells them apart, and a failed check counts as a file that is there.
        const bool there = std::filesystem::exists(path, error) || error;
        if (there) {
            eng::log_print(eng::LogLevel::error, "Games: %s cannot be read (every game type and map is played)",
                           eng::path_to_utf8(path).c_str());
        }
        if (unreadable) *unreadable = there;
        return games;
    }
    eng::ini::Document document;
    std::string error;
    if (!eng::ini::parse(*text, document, &error)) {
        eng::log_print(eng::LogLevel::error, "Games: %s: %s (every game type and map is played)",
                       eng::path_to_utf8(path).c_str(), error.c_str());
        if (unreadable) *unreadable = true;
        return games;
    }
    const eng::ini::Section& section = document.default_section();
    games.modes_off = parse_mode_list(section.get("modes_off"));
    for (const std::string_view map : eng::split_trimmed(section.get("maps_off"), ',', true)) {
        games.maps_off.emplace_back(map);
    }
    games.normalize();
    // One bit stands for one game type, so the count of set bits is the number switched off.
    if (games.modes_off != 0 || !games.maps_off.empty()) {
        eng::log_print(eng::LogLevel::info, "Games: %d game type(s) and %zu map(s) switched off",
                       std::popcount(games.modes_off), games.maps_off.size());
    }
    return games;
}

bool ready_to_write_games(const std::filesystem::path& path, bool* unreadable) {
    if (path.empty() || !unreadable || !*unreadable) return true;
    // The flag stays set when the rename fails, so the next save tries it again.
    if (!keep_unreadable_file(path, "Games")) return false;
    *unreadable = false;
    return true;
}

bool save_games(const std::filesystem::path& path, const brn::GamesConfig& games, bool* unreadable) {
    if (path.empty()) return true;
    if (!ready_to_write_games(path, unreadable)) return false;
    return eng::write_text_file(path, games_text(games));
}

std::string games_text(const brn::GamesConfig& games) {
    std::string maps;
    for (const std::string& map : games.maps_off)
        maps += (maps.empty() ? "" : ",") + map;
    eng::ini::Document document;
    eng::ini::Section& section = document.section("");
    section.set("modes_off", mode_codes(games.modes_off));
    section.set("maps_off", maps);
    return file_header + document.dump();
}

std::string games_summary(const brn::GamesConfig& games) {
    std::string names;
    // With nothing switched off the text reads "off: no game types; 0 map(s)".
    for (int mode = 0; mode < brn::game_mode_count; ++mode) {
        if (games.mode_on(static_cast<brn::GameMode>(mode))) continue;
        names += (names.empty() ? "" : ", ") + std::string(brn::mode_info(static_cast<brn::GameMode>(mode)).name);
    }
    return eng::stringf("off: %s; %zu map(s)", names.empty() ? "no game types" : names.c_str(), games.maps_off.size());
}

}  // namespace brns
