/*
 * Reads the player's roles out of the session into one plain value, from which the shown tabs and
 * the panel's title are then worked out. One table holds the label and the condition of each tab,
 * and its order is the order in which the tabs come out. Switching tabs is the one operation here
 * that changes a state passed to it. The other functions turn typed or counted values into request
 * keys, field edits, time spans and wrapped lines, and keep nothing between calls.
 */
#include "Game/Screens/Staff/StaffRules.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "Engine/Core/Text.h"
#include "Game/Session/Session.h"

namespace brn {
namespace {

constexpr float tab_row_width = 812;
constexpr float widest_tab = 102;
constexpr float character_width = 6.5f;
constexpr size_t fewest_characters = 10;

// `shown` is a plain function pointer, so a condition must be a lambda without captures and can go
// by nothing but the roles it is given.
struct TabRule {
    StaffTab tab;
    const char* label;
    bool (*shown)(const StaffRoles& roles);
};

// A tab needs just one entry: a second would show it twice, while the label lookup would still
// take the first. Shop goes by the server's staff level, Events, Rewards and Servers by the global
// role.
constexpr TabRule tab_rules[] = {
    {StaffTab::reports, "Reports", [](const StaffRoles&) { return true; }},
    {StaffTab::accounts, "Accounts", [](const StaffRoles&) { return true; }},
    {StaffTab::recordings, "Recordings", [](const StaffRoles&) { return true; }},
    {StaffTab::channels, "Channels", [](const StaffRoles& roles) { return roles.may_edit_channels; }},
    {StaffTab::games, "Games", [](const StaffRoles& roles) { return roles.may_edit_games; }},
    {StaffTab::events, "Events", [](const StaffRoles& roles) { return roles.global_role >= GlobalRole::game_master; }},
    {StaffTab::rewards, "Rewards",
     [](const StaffRoles& roles) { return roles.global_role >= GlobalRole::game_master; }},
    {StaffTab::shop, "Shop", [](const StaffRoles& roles) { return roles.staff_level >= ServerRole::game_master; }},
    {StaffTab::servers, "Servers", [](const StaffRoles& roles) { return roles.global_role >= GlobalRole::moderator; }},
};

}  // namespace

StaffRoles staff_roles(const Session& session) {
    const proto::Profile& profile = session.joined.profile;
    StaffRoles roles;
    // Without a profile the three roles stay at player, as StaffRoles sets them.
    if (session.joined.has_profile) {
        roles.server_role = profile.server_role;
        roles.global_role = profile.global_role;
        roles.staff_level = profile.role;
    }
    // Stands outside the check above, so a role given by the service counts even with no profile.
    // The larger value wins, which needs GlobalRole to run from the least power to the most.
    roles.global_role = std::max(roles.global_role, session.account.global_role);
    roles.may_edit_channels = session.lobby.is_staff;
    roles.may_edit_games = session.lobby.may_edit_games;
    return roles;
}

std::vector<StaffTab> shown_staff_tabs(const StaffRoles& roles) {
    std::vector<StaffTab> tabs;
    for (const TabRule& rule : tab_rules) {
        if (rule.shown(roles)) tabs.push_back(rule.tab);
    }
    return tabs;
}

const char* staff_tab_label(StaffTab tab) {
    // A tab missing from the table gets an empty label, never null.
    const auto* rule = std::ranges::find(tab_rules, tab, &TabRule::tab);
    return rule == std::end(tab_rules) ? "" : rule->label;
}

float staff_tab_width(size_t shown) {
    // With 9 tabs each gets 812 / 9, about 90.2; with 7 the share would be 116, so the cap of 102
    // holds. The floor of 3 keeps a count of 0 from dividing by zero and never shows in the
    // result, as 812 / 3 is far above the cap.
    return std::min(tab_row_width / static_cast<float>(std::max<size_t>(shown, 3)), widest_tab);
}

std::string staff_title(const StaffRoles& roles) {
    std::string title = "STAFF  -  ";
    title += server_role_name(roles.server_role);
    if (roles.global_role != GlobalRole::player) {
        title += ", ";
        title += global_role_name(roles.global_role);
    }
    return title;
}

void switch_staff_tab(StaffState& staff, StaffTab tab) {
    // Picking the tab already shown must not clear the flags, or its data would count as not
    // loaded.
    if (tab == staff.staff_tab) return;
    staff.staff_tab = tab;
    staff.staff_list_asked = false;
    // With unsaved edits the rewards still count as asked for, so the switch gives no cause to
    // fetch them again over the edits.
    if (!staff.staff_rewards_dirty) staff.staff_rewards_asked = false;
    if (tab == StaffTab::channels) staff.staff_motd_loaded = false;
    if (tab == StaffTab::games) staff.staff_games_loaded = false;
}

std::string staff_account_key(std::string_view label, bool every_server) {
    // "#42 ann" has its digits end at 3, which gives "42"; "#42" alone has no end and gives the
    // whole rest. "#ann", a lone "#" and a name without "#" come back unchanged, as does every
    // label when the request is for one server.
    if (!every_server || label.size() < 2 || label[0] != '#') return std::string(label);
    const size_t digits_end = label.find_first_not_of("0123456789", 1);
    if (digits_end == 1) return std::string(label);
    return std::string(label.substr(1, digits_end == std::string_view::npos ? std::string_view::npos : digits_end - 1));
}

namespace {

// Decimal, whole and above 0, or else 0; too large a number stops at the largest.
uint32_t positive_number(std::string_view text) {
    const std::string_view digits = eng::trim_view(text);
    uint64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Tested before the error because from_chars moves past all the digits even when the number
    // overflows. "12x" stops early and gives 0, as does "-5", since an unsigned value takes no
    // minus sign; 5000000000 fits 64 bits and is then cut to UINT32_MAX.
    if (end != digits.data() + digits.size() || digits.empty()) return 0;
    if (error == std::errc::result_out_of_range) return UINT32_MAX;
    return error == std::errc{} ? static_cast<uint32_t>(std::min<uint64_t>(value, UINT32_MAX)) : 0;
}

bool takes_two_words(proto::AccountField field) {
    using proto::AccountField;
    switch (field) {
        case AccountField::grant_weapon:
        case AccountField::grant_force:
        case AccountField::grant_item:
        case AccountField::grant_box:
        case AccountField::durability: return true;
        default: return false;
    }
}

}  // namespace

FieldEdit staff_field_edit(proto::AccountField field, bool number_row, std::string_view typed) {
    // These fields ignore `number_row`. "5 30" gives text "5" and value 30; a missing second word
    // leaves the value 0, and a third is dropped.
    if (takes_two_words(field)) {
        const std::vector<std::string_view> words = eng::split_trimmed(typed, ' ', true);
        FieldEdit edit;
        if (!words.empty()) edit.text = std::string(words[0]);
        if (words.size() > 1) edit.value = positive_number(words[1]);
        return edit;
    }
    return {number_row ? positive_number(typed) : 0, std::string(typed)};
}

std::string format_span(uint64_t seconds) {
    constexpr uint64_t hour = 3600;
    constexpr uint64_t day = 24 * hour;
    // `%llu` needs an unsigned long long, which uint64_t is not on every platform.
    const auto whole = [](uint64_t value) { return static_cast<unsigned long long>(value); };
    // Two units are shown and the rest is cut, not rounded: 90061 seconds give "1d 1h", 7500 give
    // "2h 5m".
    if (seconds >= day) return eng::stringf("%llud %lluh", whole(seconds / day), whole(seconds % day / hour));
    if (seconds < hour) return eng::stringf("%llum %02llus", whole(seconds / 60), whole(seconds % 60));
    return eng::stringf("%lluh %llum", whole(seconds / hour), whole(seconds % hour / 60));
}

// The lines are views into `text`, so its characters must outlive them. An empty text gives no
// lines.
std::vector<std::string_view> wrap_by_characters(std::string_view text, float left, float right) {
    // The inner max comes before the cast because turning a negative float into size_t is
    // undefined.
    const size_t width =
        std::max(fewest_characters, static_cast<size_t>(std::max(0.0f, (right - left) / character_width)));
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        if (text.size() <= width) {
            lines.push_back(text);
            break;
        }
        // With a width of 10, "hello big world" has its last space at 9, giving "hello big" and
        // then "world". The space at the cut is dropped. Both branches take at least one character
        // off, so the loop ends.
        const size_t space = text.substr(0, width).rfind(' ');
        if (space == std::string_view::npos) {
            lines.push_back(text.substr(0, width));
            text.remove_prefix(width);
        } else {
            lines.push_back(text.substr(0, space));
            text.remove_prefix(space + 1);
        }
    }
    return lines;
}

}  // namespace brn
