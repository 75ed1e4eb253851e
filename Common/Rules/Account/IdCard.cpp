// The JSON form of an ID card.
#include "Common/Rules/Account/IdCard.h"

#include "Common/Rules/ClanMarkJson.h"
#include "Common/Rules/JsonFields.h"
#include "Common/Rules/Names.h"
#include "Engine/Core/Text.h"

namespace brn::proto {
namespace {

// Carries an ID card to and from JSON through one field list that serves both ways. A card that
// was not found stops after the code name, and from_json then makes sure that there is a name to
// show.
constexpr auto card_fields = [](auto& io, auto& card) {
    io.field("found", card.found);
    io.text("code_name", card.code_name, max_code_name);
    // "found" has to come before this test, since on reading it is the answer's own value that
    // decides. Without it, the later keys are neither read nor written.
    if (!card.found) return;
    io.text("clan", card.clan, max_clan_label);
    io.convert("clan_mark", card.clan_mark, clan_mark_from_json, clan_mark_to_json);
    io.text("message", card.message, max_card_message);
    io.field("xp", card.xp);
    io.field("name_colour", card.name_colour);
    io.field("clan_colour", card.clan_colour);
    io.field("online", card.online);
    io.field("room", card.room);
    io.text("where", card.where, max_whereabouts);
    io.field("stats", card.stats);
    io.field("force", card.force);
    io.convert("loadout", card.loadout, loadout_from_json, loadout_to_json);
    io.field("parts", card.parts);
};

}  // namespace

IdCard IdCard::from_json(const eng::json::Value& value, std::string_view asked_name) {
    auto card = read_json_fields<IdCard>(value, card_fields);
    // Replaces the name only if the answer's is not a text; the asked name gets cleaned and cut to
    // max_code_name.
    if (!value.get("code_name").is_string()) card.code_name = eng::sanitize_text(asked_name, max_code_name);
    return card;
}

eng::json::Value IdCard::to_json() const {
    return write_json_fields(*this, card_fields);
}

}  // namespace brn::proto
