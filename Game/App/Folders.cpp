/*
 * Finds the folders the game needs by trying a few places in a fixed order and taking the first
 * that holds the expected files. The automatic search and the folder picker judge a candidate by
 * the same test, so they accept the same layouts. Data and graphics lookups report failure as an
 * empty result, while the content and cache paths may name folders that do not exist yet.
 */
#include "Game/App/Folders.h"

#include "Data/Archives/AssetManager.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Log.h"
#include "Engine/Platform/Desktop.h"
#include "Engine/Platform/Dialogs.h"
#include "Engine/Platform/EmbeddedPack.h"
#include "Engine/Platform/Process.h"
#include "Game/App/Title.h"
#include "Game/Settings/Settings.h"

namespace brn {
namespace {

using std::filesystem::path;

bool is_there(const path& entry) {
    std::error_code ignored;
    return std::filesystem::exists(entry, ignored);
}

// Both libraries must lie in the same folder; one that holds only libEGL.dll is passed over. The
// embedded pack is unpacked only when neither folder on disk will do.
path find_angle_folder() {
    const path program = eng::program_folder();
    for (const path& folder : {program / "angle", program.parent_path() / "vendor" / "ANGLE" / "bin"}) {
        if (is_there(folder / "libGLESv2.dll") && is_there(folder / "libEGL.dll")) return folder;
    }
    return eng::unpack_embedded_pack("ANGLE_PACK", "angle");
}

}  // namespace

// The folder itself is tested first, so a path that already names the data folder comes back
// unchanged, while an install folder yields the data folder below it.
std::optional<path> data_folder_in(const path& folder) {
    for (const path& candidate : {folder, folder / "data", folder / "Client" / "data"}) {
        if (qv1::data::is_client_folder(candidate)) return candidate;
    }
    return std::nullopt;
}

path find_data_folder(const Settings& settings, const path& program_folder) {
    const path above = program_folder.parent_path();
    // With the program in C:/Games/Brannoch/bin, the places are the settings' folder, bin itself,
    // C:/Games/Brannoch and C:/Games/Quorvale/QVClient.
    for (const path& candidate :
         {eng::path_from_utf8(settings.data), program_folder, above, above.parent_path() / "Quorvale" / "QVClient"}) {
        // An unset path joined with "data" would turn into a relative one and be looked up in the
        // working folder.
        if (candidate.empty()) continue;
        if (const std::optional<path> found = data_folder_in(candidate)) return *found;
    }
    return {};
}

std::string why_no_data_folder(const path& folder) {
    std::error_code error;
    if (!std::filesystem::exists(folder, error)) return "it does not exist";
    if (!std::filesystem::is_directory(folder, error)) return "it is a file, not a folder";
    const bool area = std::filesystem::is_directory(folder / "area", error);
    const bool lobby = std::filesystem::is_directory(folder / "lobby", error);
    if (!area && !lobby) return "it holds no \"area\" and \"lobby\" folders";
    if (!area) return "it holds no \"area\" folder";
    if (!lobby) return "it holds no \"lobby\" folder";
    // Reached by elimination, so it holds only for a folder that has already failed the client
    // folder test.
    return "its archives cannot be read";
}

path ask_data_folder(const std::string& refused) {
    constexpr const char* introduction = "Brannoch plays from your own Quorvale client.\n\n";
    if (!eng::can_pick_folder()) {
        // With nothing to pick from, the player can only start again, and so needs to know what was wrong.
        eng::message_box(game_title,
                         introduction + (refused.empty() ? "" : refused + "\n\n") +
                             "Start it again with --data and the path of Quorvale's data folder (where zenity is "
                             "installed, Brannoch asks for the folder instead).",
                         nullptr, eng::MessageIcon::information);
        return {};
    }

    eng::message_box(
        game_title,
        std::string(introduction) + "Choose the folder Quorvale is installed in (the one holding the data folder).",
        nullptr, eng::MessageIcon::information);
    // Ends only with a client folder or a cancelled picker.
    for (;;) {
        const path chosen = eng::pick_folder("Where is Quorvale installed?");
        if (chosen.empty()) return {};
        if (const std::optional<path> found = data_folder_in(chosen)) return *found;
        eng::log_print(eng::LogLevel::warn, "The folder chosen, %s, holds no Quorvale data: %s",
                       eng::path_to_utf8(chosen).c_str(), why_no_data_folder(chosen).c_str());
        eng::message_box(game_title, "That folder does not hold Quorvale's data (no area and lobby archives in it).",
                         nullptr, eng::MessageIcon::warning);
    }
}

path find_content_folder(const path& program_folder) {
    const path own = program_folder / "Content";
    const path clients = program_folder.parent_path() / "Client" / "Content";
    // The program's own folder wins whenever it has "fidelity", and also when neither has it.
    return !is_there(own / "fidelity") && is_there(clients / "fidelity") ? clients : own;
}

path content_cache_folder(bool test_run) {
    if (test_run) return eng::program_folder() / "content-cache-test";
    const path users = eng::program_data_folder();
    return (users.empty() ? eng::program_folder() / "cache" : users) / "content";
}

void move_old_program_data() {
    const path local = eng::local_data_folder();
    const path own = eng::program_data_folder();
    if (local.empty() || own.empty()) return;
    const path old = local / "Ploverkin" / own.filename();
    std::error_code error;
    // Once the new folder exists nothing is moved, so this must run before anything is written
    // there. The last test catches a failed exists(), whose false would otherwise read as a free
    // place.
    if (!std::filesystem::is_directory(old, error) || std::filesystem::exists(own, error) || error) return;
    // The unpacked graphics libraries live on in the old place, and alone are nothing to move.
    bool only_libraries = true;
    // An empty folder leaves the flag true, as does one holding just "runtime"; "runtime" and one
    // more entry clear it, and then the whole folder moves. A folder that cannot be opened gives
    // no entries but sets error.
    for (const auto& entry : std::filesystem::directory_iterator(old, error)) {
        only_libraries = only_libraries && entry.path().filename() == "runtime";
    }
    if (only_libraries || error) return;
    std::filesystem::rename(old, own, error);
    if (error) {
        eng::log_print(eng::LogLevel::warn, "Could not move %s to %s: %s", eng::path_to_utf8(old).c_str(),
                       eng::path_to_utf8(own).c_str(), error.message().c_str());
        return;
    }
    eng::log_print(eng::LogLevel::info, "Moved %s to %s", eng::path_to_utf8(old).c_str(),
                   eng::path_to_utf8(own).c_str());
    std::filesystem::remove(old.parent_path(), error);  // only once nothing else is left in it
}

bool prepare_angle() {
    // The search runs once per process and its result is kept, even an empty one, so later calls
    // do not look again.
    static const path folder = find_angle_folder();
    if (!folder.empty()) eng::set_library_folder(folder);
    return !folder.empty();
}

}  // namespace brn
