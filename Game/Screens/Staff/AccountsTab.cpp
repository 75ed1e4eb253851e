// The Accounts tab: find a soldier on this server or an account at the service, read its record, and act on it.
#include <algorithm>
#include <span>

#include "Common/Rules/Ranks.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Text.h"
#include "Game/Screens/Context/ScreenState.h"
#include "Game/Screens/Recordings/LocalRecordings.h"
#include "Game/Screens/Staff/StaffLook.h"
#include "Game/Screens/Staff/StaffRules.h"
#include "Game/Session/Session.h"
#include "Game/Ui/Kit/Buttons.h"
#include "Game/Ui/Kit/Controls.h"
#include "Game/Ui/Kit/Frames.h"
#include "Game/Ui/Kit/Text.h"

namespace brn {
namespace {

using proto::AccountField;
using proto::StaffOp;
using ui::kit::Box;

// One choice of an arrow selector, with the seconds sent for it. In ban_lengths 0 stands for a ban
// for good.
struct Length {
    const char* label;
    uint32_t seconds;
};
constexpr Length mute_lengths[] = {{"10 minutes", 600}, {"1 hour", 3600}, {"1 day", 86400}, {"7 days", 604800}};
constexpr Length ban_lengths[] = {
    {"1 hour", 3600}, {"1 day", 86400}, {"7 days", 604800}, {"30 days", 2592000}, {"For good", 0}};

// One account field that staff can change. The hint shows the form expected in the text box;
// number is handed to staff_field_edit together with the typed text.
struct FieldRow {
    const char* label;
    AccountField field;
    const char* hint;
    bool number = false;
};
// The fields offered for this server alone. staff_field indexes this table or service_fields,
// depending on the scope.
constexpr FieldRow server_fields[] = {
    {"Grant weapon", AccountField::grant_weapon, "x:<pack>:<name> and days (0: for good)"},
    {"Revoke weapon", AccountField::revoke_weapon, "x:<pack>:<name>"},
    {"Grant character", AccountField::grant_force, "x:<pack>:<name> and days"},
    {"Revoke character", AccountField::revoke_force, "x:<pack>:<name>"},
    {"Grant item", AccountField::grant_item, "x:<pack>:<name> and days"},
    {"Revoke item", AccountField::revoke_item, "x:<pack>:<name>"},
    {"Clear overrides", AccountField::clear_loadout, nullptr},
};
constexpr FieldRow service_fields[] = {
    {"Set SP", AccountField::sp, "SP", true},
    {"Set Coins", AccountField::coins, "capsule coins", true},
    {"Set XP", AccountField::xp, "experience", true},
    {"Set rank", AccountField::rank, "rank number (0 = Trainee)", true},
    {"Rename", AccountField::code_name, "new code name"},
    {"Grant weapon", AccountField::grant_weapon, "weapon code and days: A009 30"},
    {"Revoke weapon", AccountField::revoke_weapon, "weapon code"},
    {"Grant force", AccountField::grant_force, "force name and days: Delta 0"},
    {"Revoke force", AccountField::revoke_force, "force name"},
    {"Grant item", AccountField::grant_item, "item code and days: E1010 30"},
    {"Revoke item", AccountField::revoke_item, "item code"},
    {"Clear loadout", AccountField::clear_loadout, nullptr},
    {"Grant box", AccountField::grant_box, "duffle_a..d, gift...; how many after"},
    {"Gun's wear", AccountField::durability, "weapon code and what is left: A006 40"},
};

// The position in the list is sent as the role's number, so the order here and in
// global_role_choices has to follow the values of ServerRole and GlobalRole.
constexpr const char* server_role_choices[] = {"Player", "Moderator", "Game Master", "Admin"};
constexpr const char* global_role_choices[] = {"Player", "Brannoch Mod", "Brannoch GM"};

constexpr float scope_drop = 28;
constexpr float row_height = 22;
constexpr float record_width = 330;
constexpr float record_drop = 34;
constexpr float title_drop = 24;
constexpr float action_pitch = 30;
constexpr float button_width = 90;
constexpr int find_limit = 24;
constexpr int reason_limit = 120;
constexpr int field_limit = 40;
constexpr int note_limit = 300;
// Counted in bytes after the blanks around the note are trimmed.
constexpr size_t shortest_note = 10;

// The second scope button takes scope_id + 1, so 7301 is in use as well.
constexpr int scope_id = 7300;
constexpr int find_box_id = 7302;
constexpr int find_id = 7303;
constexpr int reason_id = 7304;
constexpr int kick_id = 7305;
constexpr int mute_length_id = 7306;
constexpr int mute_id = 7307;
constexpr int unmute_id = 7308;
constexpr int chat_off_id = 7309;
constexpr int chat_on_id = 7310;
constexpr int ban_length_id = 7311;
constexpr int ban_id = 7312;
constexpr int unban_id = 7313;
// One id per role choice, counted up from here: four choices take 7320 to 7323. Keep the gap
// before set_role_id wide enough when adding roles.
constexpr int role_id = 7320;
constexpr int set_role_id = 7330;
constexpr int field_pick_id = 7331;
constexpr int field_box_id = 7332;
constexpr int apply_id = 7333;
constexpr int note_id = 7334;
constexpr int reset_id = 7335;

constexpr ImU32 grey = staff_colours::label;
constexpr ImU32 white = staff_colours::text;
constexpr ImU32 amber = staff_colours::amber;
constexpr ImU32 red = staff_colours::red;

void label(float left, float top, std::string_view text) {
    ui::kit::text({left, top, left + 200, top + row_height}, text, grey, ui::Align::left, true, 12);
}

// Chooses whether the tab works on this server or on the account service. A change drops the
// record shown, because it was found in the other scope and its key and actions would no longer
// fit. Both buttons compare with the scope as it was on entry, so one click cannot switch there
// and back.
void scope_row(ScreenContext& context, StaffState& staff, float left, float top) {
    const bool every = staff.staff_every_server;
    if (ui::kit::radio(scope_id, left, top, "This server", !every, true,
                       "Its own bans and mutes, its staff, its custom items") &&
        every) {
        staff.staff_every_server = false;
        context.session.moderation.staff_account.reset();
    }
    if (ui::kit::radio(scope_id + 1, left + 130, top, "Ploverkin (every server)", every, true,
                       "The account itself: global bans, rank, SP, items, password") &&
        !every) {
        staff.staff_every_server = true;
        context.session.moderation.staff_account.reset();
    }
}

// Starts a search on Enter or on the button, in the scope now set. Nothing is returned:
// accounts_tab shows the record once the Session holds one. Blank text sends no request.
void find_row(ScreenContext& context, StaffState& staff, Box area, float top) {
    label(area.left, top, "Account or code name");
    const bool entered = ui::kit::edit_box(find_box_id, {area.left + 160, top, area.right - 100, top + row_height},
                                           staff.staff_find_text, find_limit, "type the start of one", false, true,
                                           staff_colours::field_back, staff_colours::field_text);
    const bool pressed = ui::kit::text_button(find_id, {area.right - 90, top, area.right, top + row_height}, "Find");
    const std::string text(eng::trim_view(staff.staff_find_text));
    if (!(entered || pressed) || text.empty()) return;
    if (staff.staff_every_server) {
        context.session.staff.global_staff_find(text);
    } else {
        context.session.moderation.server_staff_find(text);
    }
}

// until must lie after now, or the unsigned subtraction wraps to a huge span; the callers test
// this first. With until 1600 and now 1000, format_span gets 600.
std::string until_text(const char* prefix, uint64_t until, uint64_t now) {
    return std::string(prefix) + format_span(until - now);
}

// Draws the account's record on the left, read-only. FieldRows carries the position from one row
// to the next, so rows that appear only sometimes, such as the clan or the ban reason, leave no
// gap. The scope decides whether the staff row shows the global role or the role on this server.
void record_column(const proto::StaffAccount& account, bool every, float left, float top, uint64_t now) {
    const float right = left + record_width;
    // An account with no code name is headed by its label.
    ui::kit::section_title(left, top, right - 10, account.code_name.empty() ? account.label : account.code_name);
    FieldRows rows{left, top + title_drop, right};
    staff_field_row(rows, "Account", account.label, white);
    if (every) {
        const bool staff = account.global_role != GlobalRole::player;
        staff_field_row(rows, "Staff", staff ? global_role_name(account.global_role) : "no", staff ? amber : grey);
    } else {
        const std::string here =
            std::string(server_role_name(account.role)) + (account.online ? "   (online)" : "   (offline)");
        staff_field_row(rows, "Here", here, account.role != ServerRole::player ? amber : white);
    }
    // The rank shown is derived from the XP, not read from a field of its own.
    staff_field_row(rows, "Soldier", eng::stringf("%s, %u XP", rank_name(rank_for_xp(account.xp)), account.xp), white);
    staff_field_row(rows, "SP", eng::stringf("%u", account.sp), white);
    const auto& stats = account.stats;
    staff_field_row(rows, "Record",
                    eng::stringf("%u kills, %u deaths, %u wins, %u losses, %u games", stats.kills, stats.deaths,
                                 stats.wins, stats.losses, stats.matches),
                    white);
    staff_field_row(rows, "Owns",
                    eng::stringf("%u weapons, %u forces, %u items", account.weapons, account.forces, account.items),
                    white);
    if (!account.clan.empty()) staff_field_row(rows, "Clan", account.clan, white);
    staff_field_row(rows, "Since", date_text(account.created), white);
    // The field holds the time when the mute ends, so 0 or a time gone by both mean not muted.
    const bool muted = account.muted_until > now;
    staff_field_row(rows, "Muted", muted ? until_text("for ", account.muted_until, now) : "no", muted ? amber : grey);
    if (!every) {
        const bool off_chat = account.global_chat_muted_until > now;
        staff_field_row(rows, "Global chat",
                        off_chat ? until_text("off it for ", account.global_chat_muted_until, now) : "on it",
                        off_chat ? amber : grey);
    }
    // Every negative time, the wire's all-ones included, is a ban for good.
    const int64_t banned = account.banned_until;
    std::string ban = "no";
    if (banned < 0) {
        ban = "for good";
    } else if (static_cast<uint64_t>(banned) > now) {
        ban = until_text("for ", static_cast<uint64_t>(banned), now);
    }
    staff_field_row(rows, every ? "Banned everywhere" : "Banned here", ban, banned != 0 ? red : grey);
    if (banned != 0 && !account.ban_reason.empty()) staff_field_row(rows, "Ban reason", account.ban_reason, red);
}

// Whom the buttons act on and in which scope. It lets the rows below send an action without asking
// each time whether it goes to the server or to the service. It holds a reference to the context
// and is built anew each frame.
struct Target {
    ScreenContext& context;
    bool every;
    std::string key;
    std::string reason;

    // seconds matters for mutes and bans; a kick, a lifted penalty or a role change passes 0. The
    // role travels as a plain number and takes its meaning from the scope: the same 2 is cast to
    // GlobalRole in one and to ServerRole in the other.
    void act(StaffOp op, uint32_t seconds, uint8_t role = 0) const {
        if (every) {
            context.session.staff.global_staff_action(key, op, seconds, reason, static_cast<GlobalRole>(role));
        } else {
            context.session.moderation.server_staff_action(key, op, seconds, reason, static_cast<ServerRole>(role));
        }
    }
    void edit(AccountField field, const FieldEdit& edit) const {
        if (every) {
            context.session.staff.global_staff_edit(key, field, edit.value, edit.text);
        } else {
            context.session.moderation.server_staff_edit(key, field, edit.value, edit.text);
        }
    }
};

// Moves an index and wraps at both ends. The remainder of a negative number is negative in C++,
// hence the added count: from 0 one step back among 4 gives -1, then 3. From 3 one step on gives
// 0. count must not be 0.
int step_around(int value, int step, int count) {
    return ((value + step) % count + count) % count;
}

// Answers the y below the last row.
float action_rows(StaffState& staff, const Target& target, const proto::StaffAccount& account, float left, float right,
                  float top, uint64_t now) {
    // Reason, kick, mute, global chat and ban, one row under the other; y moves down after each,
    // so a row left out closes up. Each button sends its action at once through target, with the
    // reason that target was built with.
    const bool every = target.every;
    ui::kit::section_title(left, top, right, every ? "Actions on every server" : "Actions on this server");
    float y = top + title_drop;
    label(left, y, "Reason");
    ui::kit::edit_box(reason_id, {left + 70, y, right, y + row_height}, staff.staff_reason, reason_limit,
                      "shown to them, and logged", false, true, staff_colours::field_back, staff_colours::field_text);
    y += action_pitch;

    // Whether they are online is known for this server only, so in the service's scope the button
    // stays enabled.
    const bool may_kick = account.online || every;
    if (ui::kit::text_button(kick_id, {left, y, left + button_width, y + row_height}, "Kick", may_kick,
                             may_kick ? "Put them off the server now." : "They are not online.")) {
        target.act(StaffOp::kick, 0);
    }
    y += action_pitch;

    const int mute_count = static_cast<int>(std::size(mute_lengths));
    // The index lives in StaffState between frames, so it is brought into range before it is used
    // on the table.
    staff.staff_mute_length = std::clamp(staff.staff_mute_length, 0, mute_count - 1);
    // Taken before the arrows are handled, so Mute and Off global chat send the length whose label
    // is drawn in this frame. A step shows, and counts, from the next frame. The reference stays
    // good because it points into the constant table.
    const Length& mute = mute_lengths[staff.staff_mute_length];
    const int mute_step = ui::kit::arrow_selector(mute_length_id, {left, y, left + 150, y + row_height}, mute.label);
    staff.staff_mute_length = step_around(staff.staff_mute_length, mute_step, mute_count);
    if (ui::kit::text_button(mute_id, {left + 158, y, left + 158 + button_width, y + row_height}, "Mute")) {
        target.act(StaffOp::mute, mute.seconds);
    }
    // Enabled only while a mute is still running.
    if (ui::kit::text_button(unmute_id, {left + 256, y, left + 256 + button_width, y + row_height}, "Unmute",
                             account.muted_until > now)) {
        target.act(StaffOp::unmute, 0);
    }
    y += action_pitch;

    // Global chat can be closed to someone only in the server's scope, so the service's view has
    // no such row and the ban row moves up.
    if (!every) {
        if (ui::kit::text_button(chat_off_id, {left, y, left + 150, y + row_height}, "Off global chat", true,
                                 "Take them off global chat alone, for the length picked above")) {
            // Uses the length from the mute selector above; there is no separate one for global
            // chat.
            target.act(StaffOp::mute_global_chat, mute.seconds);
        }
        const bool off_chat = account.global_chat_muted_until > now;
        if (ui::kit::text_button(chat_on_id, {left + 158, y, left + 158 + button_width, y + row_height}, "Back on it",
                                 off_chat,
                                 off_chat ? "Let them talk on global chat again" : "They are on global chat")) {
            target.act(StaffOp::unmute_global_chat, 0);
        }
        y += action_pitch;
    }

    const int ban_count = static_cast<int>(std::size(ban_lengths));
    staff.staff_ban_length = std::clamp(staff.staff_ban_length, 0, ban_count - 1);
    // Read before the step, as with the mute length, so what is sent matches the label on the
    // screen.
    const Length& ban = ban_lengths[staff.staff_ban_length];
    const int ban_step = ui::kit::arrow_selector(ban_length_id, {left, y, left + 150, y + row_height}, ban.label);
    staff.staff_ban_length = step_around(staff.staff_ban_length, ban_step, ban_count);
    if (ui::kit::text_button(ban_id, {left + 158, y, left + 158 + button_width, y + row_height}, "Ban", true,
                             every ? "From every server: no tickets anywhere (EN-1)" : "From this server")) {
        target.act(StaffOp::ban, ban.seconds);
    }
    // Tests for anything but 0, not for a later time, because a ban for good is a negative number
    // and must be liftable too.
    if (ui::kit::text_button(unban_id, {left + 256, y, left + 256 + button_width, y + row_height}, "Unban",
                             account.banned_until != 0)) {
        target.act(StaffOp::unban, 0);
    }
    return y + action_pitch;
}

// Picks a role with radio buttons and sends it with a separate button, so choosing one changes
// nothing yet. Returns the y for the next row.
float role_rows(ScreenContext& context, StaffState& staff, const Target& target, float left, float right, float top) {
    const bool every = target.every;
    ui::kit::section_title(left, top, right, every ? "Brannoch Game Master" : "Game Master");
    const float y = top + title_drop;
    const std::span<const char* const> choices =
        every ? std::span<const char* const>(global_role_choices) : std::span<const char* const>(server_role_choices);
    // The two scopes have lists of different length but share this index: Admin, 3 on this server,
    // becomes 2 in the service's list of three.
    staff.staff_role_pick = std::clamp(staff.staff_role_pick, 0, static_cast<int>(choices.size()) - 1);
    const StaffRoles roles = staff_roles(context.session);
    // Naming an Admin on this server takes its owner or a global Game Master and above; for others
    // that choice is greyed out.
    const bool may_name_admins = roles.server_role == ServerRole::owner || roles.global_role >= GlobalRole::game_master;
    const float pitch = every ? 92 : 84;
    for (size_t choice = 0; choice < choices.size(); ++choice) {
        const bool enabled = every || choice != static_cast<size_t>(ServerRole::admin) || may_name_admins;
        if (ui::kit::radio(role_id + static_cast<int>(choice), left + pitch * static_cast<float>(choice), y,
                           choices[choice], staff.staff_role_pick == static_cast<int>(choice), enabled)) {
            staff.staff_role_pick = static_cast<int>(choice);
        }
    }
    const char* set_label = every ? "Set role" : "Set";
    const char* set_hint = every ? "Brannoch Admins name Moderators and Game Masters"
                                 : "This server's staff: the Owner names Admins, an Admin those below";
    if (ui::kit::text_button(set_role_id, {right - button_width, y, right, y + row_height}, set_label, true,
                             set_hint)) {
        target.act(StaffOp::set_role, 0, static_cast<uint8_t>(staff.staff_role_pick));
    }
    return y + action_pitch;
}

// Chooses one field of the account and applies the typed value to it. The table depends on the
// scope while the index is shared, so 13 from the service's fourteen fields becomes 6 among the
// server's seven.
float field_row(StaffState& staff, const Target& target, float left, float right, float top) {
    const std::span<const FieldRow> table =
        target.every ? std::span<const FieldRow>(service_fields) : std::span<const FieldRow>(server_fields);
    const int count = static_cast<int>(table.size());
    staff.staff_field = std::clamp(staff.staff_field, 0, count - 1);
    const int step = ui::kit::arrow_selector(field_pick_id, {left, top, left + 190, top + row_height},
                                             table[staff.staff_field].label);
    // Text typed for one field would mean something else in the next, such as a weapon code left
    // standing under Set SP, so changing the field empties the box.
    if (step != 0) {
        staff.staff_field = step_around(staff.staff_field, step, count);
        staff.staff_field_text.clear();
    }
    // Looked up after the step, so the box, its hint and Apply all belong to the newly chosen
    // field.
    const FieldRow& row = table[staff.staff_field];
    // Clearing takes no value, so this field gets no box and Apply alone is enough.
    if (row.field != AccountField::clear_loadout) {
        ui::kit::edit_box(field_box_id, {left + 198, top, right - 80, top + row_height}, staff.staff_field_text,
                          field_limit, row.hint, false, true, staff_colours::field_back, staff_colours::field_text);
    }
    if (ui::kit::text_button(apply_id, {right - 72, top, right, top + row_height}, "Apply")) {
        target.edit(row.field, staff_field_edit(row.field, row.number, staff.staff_field_text));
    }
    return top + action_pitch;
}

// Resets a password at the account service, and only with a note of how the owner was checked.
// Called for the service's scope alone, as the request has no counterpart on a single server.
void password_rows(ScreenContext& context, StaffState& staff, const Target& target, float left, float right,
                   float top) {
    ui::kit::section_title(left, top, right, "Forgotten password");
    const float y = top + title_drop;
    ui::kit::edit_box(note_id, {left, y, right, y + row_height}, staff.staff_reset_note, note_limit,
                      "what you checked: code names, clan, friends, when made", false, true, staff_colours::field_back,
                      staff_colours::field_text);
    const std::string note(eng::trim_view(staff.staff_reset_note));
    // A nine-letter note leaves the button disabled, as does one padded with blanks, since the
    // trimmed text is measured.
    const bool ready = note.size() >= shortest_note;
    const float button_top = y + action_pitch;
    // Asks a second time under another label before it answers true, because the reset cannot be
    // taken back from here.
    if (two_step_button(context, reset_id, {right - 130, button_top, right, button_top + row_height}, "Reset password",
                        "Sure? Reset", ready,
                        ready ? "Every session ends; they get a system mail; the reset is logged"
                              : "Write down what you checked first")) {
        context.session.staff.global_staff_reset_password(target.key, note);
        // The next reset needs a note of its own.
        staff.staff_reset_note.clear();
    }
}

}  // namespace

// Lays out the tab from top to bottom: scope, search, then the record on the left and the actions
// on the right. Who the player is decides how much is drawn: the scope row needs a global role,
// and the role, field and password rows need a Game Master's rank in the scope shown.
void accounts_tab(ScreenContext& context, Box area) {
    StaffState& staff = context.state.staff;
    const StaffRoles roles = staff_roles(context.session);
    float top = area.top;
    // Without a global role the service's scope is out of reach, so a choice left over from before
    // is put back. The scope row is not drawn then and the search row takes its place.
    if (roles.global_role == GlobalRole::player) {
        staff.staff_every_server = false;
    } else {
        scope_row(context, staff, area.left, top);
        top += scope_drop;
    }
    // Read after scope_row, so a switch made in this frame already applies to the search and the
    // rows below.
    const bool every = staff.staff_every_server;
    find_row(context, staff, area, top);

    // Both scopes show their result from this one place, which is why scope_row empties it on a
    // change.
    const std::optional<proto::StaffAccount>& shown = context.session.moderation.staff_account;
    if (!shown) {
        ui::kit::text({area.left, top + 60, area.right, top + 80},
                      every ? "Find a Ploverkin account to see it." : "Find a soldier of this server to see it.", grey,
                      ui::Align::centre, true, 12);
        return;
    }
    const proto::StaffAccount account = *shown;  // an action below may replace the Session's record
    const uint64_t now = eng::unix_seconds();
    const float column_top = top + record_drop;
    record_column(account, every, area.left, column_top, now);

    const float left = area.left + record_width;
    // The key is derived from the label in the form that fits the scope. The reason is copied
    // before its box is drawn, so an action sends the text as it stood at the start of this frame.
    const Target target{context, every, staff_account_key(account.label, every), staff.staff_reason};
    float y = action_rows(staff, target, account, left, area.right, column_top, now);
    // The rank is measured in the scope shown: the global role for the service, the staff level
    // for this server. Those below it still have the actions above, and read here what a higher
    // rank adds.
    const bool may_edit =
        every ? roles.global_role >= GlobalRole::game_master : roles.staff_level >= ServerRole::game_master;
    if (!may_edit) {
        ui::kit::wrapped_text({left, y, area.right, y + 40},
                              every ? "Brannoch Game Masters and Admins also edit the account and reset passwords."
                                    : "A Game Master can also give and take this server's own items.",
                              grey, 11);
        return;
    }
    y = role_rows(context, staff, target, left, area.right, y);
    y = field_row(staff, target, left, area.right, y);
    if (every) password_rows(context, staff, target, left, area.right, y + 6);
}

}  // namespace brn
