/*
 * Stores one text under one key of an INI file and reads it back, both through an INI document.
 */
#include "Tools/TestServer/Kept/KeptMotd.h"

#include "Engine/Core/Files.h"
#include "Engine/Core/Ini.h"

namespace brns {
namespace {

constexpr const char* motd_key = "motd";

}  // namespace

std::optional<std::string> read_kept_motd(const std::filesystem::path& file) {
    const std::optional<std::string> text = eng::read_text_file(file);
    eng::ini::Document document;
    if (!text || !eng::ini::parse(*text, document, nullptr)) return std::nullopt;
    const eng::ini::Section& section = document.default_section();
    // A file without the key gives none, so the caller can tell it from a message that was set.
    if (!section.has(motd_key)) return std::nullopt;
    return section.get_string(motd_key);
}

bool keep_motd(const std::filesystem::path& file, const std::string& text) {
    // Starts from an empty document, so a write drops whatever else the file held.
    eng::ini::Document document;
    document.section("").set(motd_key, text);
    const std::string whole =
        "# The message of the day, as this server's staff last set it in the game\n" + document.dump();
    return eng::write_whole_text_file(file, whole) == eng::WriteOutcome::written;
}

}  // namespace brns
