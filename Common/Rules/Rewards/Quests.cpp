// The words for quests, and their JSON form.
#include "Common/Rules/Rewards/Quests.h"

#include "Common/Rules/JsonFields.h"
#include "Common/Rules/Tables.h"

namespace brn {
namespace {

// A quest reads: `before`, its target, `after`.
struct Wording {
    const char* name;
    const char* before;
    const char* after;
    const char* after_one = nullptr;  // where a target of 1 reads differently
};

// Rows stand in the order of QuestKind, because quest_text uses the goal as the index. The spaces
// around the number belong to the words, as nothing adds them when the parts are joined.
constexpr Wording wordings[] = {
    {"Kills", "Get ", " kills"},
    {"Head shots", "Get ", " head shot kills"},
    {"Wins", "Win ", " matches", " match"},
    {"Matches", "Play ", " matches to the end", " match to the end"},
    {"Minutes played", "Play for ", " minutes"},
    {"SP earned", "Earn ", " SP in matches"},
    {"Multi kills", "Get ", " multi kills"},
    {"Knife kills", "Get ", " kills with a knife"},
    {"Grenade kills", "Get ", " kills with grenades"},
    {"Pistol kills", "Get ", " kills with a pistol"},
    {"Rifle kills", "Get ", " kills with a rifle"},
    {"SMG kills", "Get ", " kills with an SMG"},
    {"Sniper kills", "Get ", " kills with a sniper rifle"},
    {"Shotgun kills", "Get ", " kills with a shotgun"},
    {"Machine gun kills", "Get ", " kills with a machine gun"},
};
// Catches a missing or extra row, but not two rows in the wrong order.
static_assert(std::size(wordings) == quest_kind_count);

constexpr auto quest_fields = [](auto& io, auto& quest) {
    io.field("id", quest.id);
    io.field("goal", quest.goal);
    io.field("target", quest.target);
    io.field("sp", quest.sp);
    io.field("xp", quest.xp);
    io.field("weight", quest.weight);
    io.field("text", quest.text);
};

}  // namespace

const char* quest_kind_name(QuestKind kind) {
    // The fallback row is temporary, but the name taken from it is a string literal and outlives
    // it.
    return row_or(wordings, kind, Wording{"?"}).name;
}

std::string quest_text(const Quest& quest) {
    // A quest's own words win even where its goal is unknown.
    if (!quest.text.empty()) return quest.text;
    // A quest that was not normalised can carry any goal number, so this check must come before
    // the goal is used as an index.
    if (!is_known(quest.goal, quest_kind_count)) return "?";
    const Wording& wording = wordings[static_cast<size_t>(quest.goal)];
    const bool is_money = quest.goal == QuestKind::sp_earned;
    const std::string target = is_money ? eng::group_digits(quest.target) : std::to_string(quest.target);
    // A target of 1 in wins gives "Win 1 match", and 2 gives "Win 2 matches"; a row without
    // after_one uses `after` for both.
    return wording.before + target + (quest.target == 1 && wording.after_one ? wording.after_one : wording.after);
}

Quest Quest::from_json(const eng::json::Value& value) {
    return read_json_fields<Quest>(value, quest_fields);
}

eng::json::Value Quest::to_json() const {
    eng::json::Value value = write_json_fields(*this, quest_fields);
    // Not in quest_fields, so from_json ignores it and the sentence is made afresh from the
    // quest's fields.
    value["shown"] = quest_text(*this);  // for readers that do not know the wordings
    return value;
}

}  // namespace brn
