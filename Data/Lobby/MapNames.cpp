// One map a line, with tabs between the fields: id, name, title, mission text, attack text, defend text.
// Fields may be left off the end; a line that does not start with a number and a name is skipped.
#include "Data/Lobby/MapNames.h"

#include <algorithm>
#include <charconv>

#include "Data/Lobby/LobbyText.h"
#include "Engine/Core/Text.h"

namespace qv {
namespace {

constexpr size_t field_count = 6;
constexpr char stored_line_break = '|';

std::string replaced(std::string_view text, char from, char to) {
    std::string result(text);
    std::ranges::replace(result, from, to);
    return result;
}

}  // namespace

std::vector<MapName> parse_map_names(std::string_view text) {
    std::vector<MapName> rows;
    for (const std::string_view line : eng::split_trimmed(text, '\n', true)) {
        std::vector<std::string_view> fields = eng::split_trimmed(line, '\t', false);
        fields.resize(field_count);
        int id = 0;
        const auto parsed = std::from_chars(fields[0].data(), fields[0].data() + fields[0].size(), id);
        if (parsed.ec != std::errc() || fields[1].empty()) continue;
        const auto paragraph = [&](size_t index) { return replaced(fields[index], stored_line_break, '\n'); };
        rows.push_back(
            {id, eng::lower_ascii(fields[1]), std::string(fields[2]), paragraph(3), paragraph(4), paragraph(5)});
    }
    return rows;
}

std::vector<MapName> read_map_names(const qv1::data::AssetManager& assets) {
    return parse_map_names(read_lobby_text(assets, map_names_file).value_or(""));
}

std::string write_map_names(std::span<const MapName> rows) {
    std::string text;
    for (const MapName& row : rows) {
        text += std::to_string(row.id);
        for (const std::string* field : {&row.name, &row.title, &row.mission, &row.attack, &row.defend}) {
            text += '\t' + replaced(*field, '\n', stored_line_break);
        }
        text += '\n';
    }
    return text;
}

}  // namespace qv
