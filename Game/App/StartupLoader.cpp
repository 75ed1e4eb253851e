/*
 * Runs the slow loading as a fixed sequence of stages on a background thread, publishing a caption
 * and a fraction through atomics before each stage. The results are plain members without a lock,
 * so the store to the done flag comes last: a thread that reads it as true also sees them
 * complete.
 */
#include "Game/App/StartupLoader.h"

#include "Data/Lobby/ClanMarks.h"
#include "Data/Lobby/LobbyText.h"
#include "Engine/Core/Text.h"
#include "Game/Audio/SoundPlayer.h"
#include "Game/Client/MapList.h"
#include "Game/Ui/ImageStore.h"

namespace brn {

std::string clean_notice(std::string_view text) {
    constexpr std::string_view line_end_mark = "endl";
    if (text.empty()) return {};
    std::string notice;
    for (std::string_view line : eng::split_trimmed(text, '\n', false)) {
        if (line.starts_with("*VERSION")) continue;
        // The mark goes first and the trim follows, so "Welcome endl" loses the mark, then the
        // space before it, and ends as "Welcome" and a newline.
        if (line.ends_with(line_end_mark)) line.remove_suffix(line_end_mark.size());
        notice.append(eng::trim_view(line)).append("\n");
    }
    return notice;
}

void StartupLoader::start(Targets targets) {
    thread_ = std::jthread([this, targets] { load_in_background(targets); });
}

void StartupLoader::wait() {
    // Joining a thread that was never started, or joining it twice, would throw.
    if (thread_.joinable()) thread_.join();
}

void StartupLoader::load_in_background(Targets targets) {
    using qv1::data::LibraryKind;
    const qv1::data::AssetManager& assets = targets.assets;

    begin_stage("Opening the lobby archives", 0.05f);
    assets.library(LibraryKind::lobby);

    begin_stage("Reading the interface", 0.15f);
    targets.images.load_sheets(assets);

    begin_stage("Opening the map archives", 0.45f);
    assets.library(LibraryKind::area);

    begin_stage("Listing the maps", 0.6f);
    maps = playable_maps(assets);

    begin_stage("Reading the map notes", 0.7f);
    map_names = qv::read_map_names(assets);
    notice_text = clean_notice(qv::read_lobby_text(assets, "Notice.txt").value_or(""));

    begin_stage("Opening the weapon and force archives", 0.8f);
    assets.library(LibraryKind::weapon);
    assets.library(LibraryKind::force);

    begin_stage("Opening the menu archives", 0.92f);
    assets.library(LibraryKind::menu);

    begin_stage("Tuning the radio", 0.96f);
    targets.sounds.load_menu_sounds();
    targets.clan_marks.load(assets);

    begin_stage("Ready", 1);
    loader_done_ = true;
}

// Only the pointer is kept, so the text must outlive the loader, as the string literals passed
// above do.
void StartupLoader::begin_stage(const char* text, float progress) {
    status_text_ = text;
    loader_progress_ = progress;
}

}  // namespace brn
