// A clan mark's JSON form.
#include "Common/Rules/ClanMarkJson.h"

#include "Common/Rules/JsonFields.h"

namespace brn {
namespace {

// One list of the layer fields serves both reading and writing, while the emblem is handled apart
// because it travels as a single text.
constexpr auto layer_fields = [](auto& io, auto& mark) {
    io.field("background", mark.background);
    io.field("frame", mark.frame);
    io.field("symbol", mark.symbol);
};

}  // namespace

eng::json::Value clan_mark_to_json(const ClanMark& mark) {
    eng::json::Value value = write_json_fields(mark, layer_fields);
    value["emblem"] = mark.emblem_text();
    return value;
}

ClanMark clan_mark_from_json(const eng::json::Value& value) {
    auto mark = read_json_fields<ClanMark>(value, layer_fields);
    // Comes last because it also normalises the layers read above.
    mark.set_emblem_text(value.get("emblem").as_string());
    return mark;
}

}  // namespace brn
