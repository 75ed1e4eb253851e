// Loads and saves settings.cfg.
#include "Game/Settings/Settings.h"

#include <algorithm>

#include "Engine/Core/Files.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Game/Settings/SettingKeys.h"

namespace brn {
namespace {

constexpr const char* heading = "# Brannoch settings (written by the game)\n";

// Set from the command line before any App exists, and the same for all of them.
std::filesystem::path chosen_path;

// One bad line makes loading drop the whole file, so saving would replace all that the player had set with defaults.
bool keep_if_damaged(const std::filesystem::path& path) {
    const std::optional<std::string> text = eng::read_text_file(path);
    eng::ini::Document document;
    if (!text || eng::ini::parse(*text, document)) return true;
    std::filesystem::path copy = path;
    copy += ".bad";
    return eng::write_text_file(copy, *text);
}

}  // namespace

const SavedServer& Settings::add_server(std::string name, std::string address) {
    std::ranges::replace_if(
        name, [](char character) { return character == ',' || character == '@'; }, ' ');
    // A comma would part the saved list there, and the list is read back trimmed: the server kept now is the one that
    // comes back after a restart.
    std::erase(address, ',');
    servers.push_back({std::string(eng::trim_view(name)), std::string(eng::trim_view(address))});
    return servers.back();
}

void Settings::load() {
    load(settings_path());
}

void Settings::load(const std::filesystem::path& path) {
    const std::optional<std::string> text = eng::read_text_file(path);
    if (!text) return;
    eng::ini::Document document;
    std::string error;
    if (!eng::ini::parse(*text, document, &error)) {
        eng::log_print(eng::LogLevel::warn, "settings.cfg: %s", error.c_str());
        return;
    }
    read_setting_keys(document.default_section(), *this);
}

bool Settings::save() const {
    return save(settings_path());
}

bool Settings::save(const std::filesystem::path& path) const {
    eng::ini::Document document;
    write_setting_keys(*this, document.section(""));
    return keep_if_damaged(path) && eng::write_text_file(path, heading + document.dump());
}

std::filesystem::path settings_path() {
    return chosen_path.empty() ? eng::program_folder() / "settings.cfg" : chosen_path;
}

void set_settings_path(std::filesystem::path path) {
    chosen_path = std::move(path);
}

}  // namespace brn
