// The radio's lines. The phrases are spelt as Quorvale's sound list spells them.
#include "Common/Rules/Radio.h"

#include "Common/Rules/Tables.h"

namespace brn {
namespace {

// The defaults are empty texts and not null, because `radio_menu_size` reads the first character
// of a message without a check.
struct Line {
    const char* message = "";
    const char* phrase = "";
};

struct Menu {
    const char* name = "";
    Line lines[max_radio_lines];
};

// The value of `RadioMenu` is the index here, so the rows keep the order of the enum. A line's
// place in its row is its number, which is why `fire_in_the_hole_line` is 0.
constexpr Menu menus[] = {
    {"Command",
     {{"Go go go!", "RadioMessage_MoveOut"},
      {"Fall back!", "RadioMessage_FallBack"},
      {"Move quietly.", "RadioMessage_MoveQuietly"},
      {"Need backup!", "RadioMessage_NeedSupport"},
      {"Circle around the back.", "RadioMessage_AttackingTheBack"},
      {"Stick together.", "RadioMessage_TogetherTeam"},
      {"Follow me.", "RadioMessage_FollowMe"}}},
    {"General",
     {{"Danger!", "RadioMessage_Danger"},
      {"Enemy spotted!", "RadioMessage_EnemyOnSight"},
      {"Enemy down.", "RadioMessage_EnemyDown"},
      {"Man down!", "RadioMessage_ManDown"},
      {"Reached the target.", "RadioMessage_TargetAccquierd"},
      {"Back home.", "RadioMessage_BackHome"}}},
    {"Reply",
     {{"Affirmative.", "RadioMessage_Affirmative"},
      {"Negative.", "RadioMessage_Negative"},
      {"Ready.", "RadioMessage_IamReady"},
      {"On my way.", "RadioMessage_OnMyWay"},
      {"Thanks.", "RadioMessage_Thanks"},
      {"Sorry.", "RadioMessage_Sorry"}}},
    {"Auto", {{"Fire in the hole!", "RadioMessage_FireIntheHole"}}},
};

// An unknown menu becomes an empty one, whose lines are all empty too, so both lookups end in a
// usable `Line`.
Line line_of(RadioMenu menu, uint8_t line) {
    return row_or(row_or(menus, menu, Menu{}).lines, line, Line{});
}

}  // namespace

const char* radio_menu_name(RadioMenu menu) {
    return row_or(menus, menu, Menu{}).name;
}

uint8_t radio_menu_size(RadioMenu menu) {
    uint8_t size = 0;
    while (*radio_message(menu, size) != '\0')
        ++size;
    return size;
}

const char* radio_message(RadioMenu menu, uint8_t line) {
    return line_of(menu, line).message;
}

const char* radio_phrase(RadioMenu menu, uint8_t line) {
    return line_of(menu, line).phrase;
}

}  // namespace brn
