/*
 * Walks a signed-in test account through the social side of the game: friends and inbox, a clan or
 * the list of clans, lobby chat, an invited player in a room and its match, and a Clan War room.
 * run_step is called again and again and hands the current step to one handler, which returns at
 * once until its wait is over, then takes a picture, acts and names the next step. A picture
 * therefore mostly shows what the step before it opened or sent. The handlers share the app's
 * session and social state, so a tab, name or mail picked in one step is used by a later one.
 * Accounts with and without a clan part ways in the clan step and meet again at the soldier menu.
 */
#include "Game/Autotest/SocialSteps.h"

#include <algorithm>

#include "Common/Rules/Clans.h"
#include "Game/App/App.h"
#include "Game/Screens/Frame/ChatBox.h"
#include "Game/Screens/Social/Social.h"

namespace brn {
namespace {

using proto::ChatScope;

// These names have to match what the server offers the test account. Bob, Dave and Night Owls are
// also spelled out in some typed or logged texts below, so a new value here must be carried over
// there too.
constexpr const char* fixture_friend = "Bob";
constexpr const char* scripted_player = "Carol";
constexpr const char* clan_member = "Dave";
constexpr const char* open_clan = "Night Owls";
constexpr const char* clan_notice = "Scrims on Fridays. Recruits welcome.";
// The log text of the Clan War step writes this channel number out as well.
constexpr uint8_t clan_war_channel = 7;
// Seconds in the step before the run is ended because the friends, the inbox or the clan state is
// still missing.
constexpr double records_timeout = 8;
constexpr double channel_timeout = 10;
// Unlike the other two timeouts, this one doesn't end the run: the silence is noted and the match
// is left as usual.
constexpr double match_chat_timeout = 12;
// How old, in seconds of the session clock, a chat line may be and still count as just heard in
// the match.
constexpr double fresh_line_seconds = 4;

// The order matters, because set_clan_tab stores the plain number, from 0 for members to 4 for
// found, in the social state. Moving an entry changes which number is stored for a tab.
enum class ClanTab { members, applications, log, other_clans, found };

// The chat line kinds that the lobby's count tells apart; the kinds past global count as global.
struct ChatCounts {
    int lobby = 0;
    int whisper = 0;
    int clan = 0;
    int global = 0;
};

// Counts by kind over the whole log it is given, old lines included. For one channel line, two
// whispers and one global line it gives lobby 1, whisper 2, clan 0 and global 1.
ChatCounts count_lines(const std::deque<LoggedLine>& lines) {
    ChatCounts counts;
    for (const LoggedLine& line : lines) {
        switch (line.scope) {
            case ChatScope::channel: ++counts.lobby; break;
            case ChatScope::whisper: ++counts.whisper; break;
            case ChatScope::clan: ++counts.clan; break;
            default:
                // A kind that sorts before global and has no case of its own is left out of all
                // four counts.
                if (line.scope >= ChatScope::global) ++counts.global;
                break;
        }
    }
    return counts;
}

// The social state keeps the tab as an int, so the cast is done in this one place.
void set_clan_tab(SocialState& social, ClanTab tab) {
    social.clan_tab = static_cast<int>(tab);
}

}  // namespace

// Returns true when the current step belongs to this walk, even if its handler only waited, and
// false for a step that is not handled here. A new social step needs a case here, or it falls to
// the default and nothing in this class acts on it.
bool SocialSteps::run_step() {
    // Noted on entry and before the switch, so that the handler already has it on its first call.
    // match_chat compares it with the times of chat lines, which run on the session clock and not
    // on the step's own t.
    if (run_.entered) step_session_clock_ = run_.app.session.clock;
    switch (run_.step) {
        case Step::social: arrived(); break;
        case Step::social_invitation:
        case Step::social_requests:
        case Step::social_blocked:
        case Step::social_inbox: friend_tab(run_.step); break;
        case Step::social_answer: answer(); break;
        case Step::social_system_mail:
        case Step::social_system_read: system_mail(); break;
        case Step::social_after: after(); break;
        case Step::social_clan: clan(); break;
        case Step::social_clan_members:
        case Step::social_clan_applications:
        case Step::social_clan_log: clan_tab(run_.step); break;
        case Step::social_clan_act: clan_act(); break;
        case Step::social_clan_after: clan_after(); break;
        case Step::social_clans_pick:
        case Step::social_clans_listed:
        case Step::social_clan_apply:
        case Step::social_clan_asked: clans(run_.step); break;
        case Step::social_soldier_menu: soldier_menu(); break;
        case Step::social_chat: chat(); break;
        case Step::social_room: make_room(); break;
        case Step::social_room_invite:
        case Step::social_invite_send: room_invite(run_.step); break;
        case Step::social_room_wait: room_wait(); break;
        case Step::social_match:
        case Step::social_match_chat:
        case Step::social_match_leave: match_chat(); break;
        case Step::social_to_clan_war: to_clan_war(); break;
        case Step::social_clan_war: clan_war(); break;
        case Step::social_clan_room: clan_room(); break;
        case Step::social_clan_card:
            // The last step: the clan card opened by clan_room gets its time to appear, then the
            // run ends here.
            if (run_.t <= 1.2) break;
            run_.shot("S18_clan_card_battles");
            run_.end_run();
            break;
        default: return false;
    }
    return true;
}

// False both while no clan state has come and when one has come that says the account is no
// member.
bool SocialSteps::in_clan() const {
    const std::optional<proto::ClanState>& clan = run_.app.session.clans.clan;
    return clan && clan->member;
}

// Empty when the account is in no clan, so callers that compare names must rule out the empty one
// themselves.
std::string SocialSteps::clan_name() const {
    return in_clan() ? run_.app.session.clans.clan->name : std::string();
}

// Goes through the same submit_chat call as typed text, so a prefix such as /g or /w stays in the
// text and the scope is just the place it was typed in.
void SocialSteps::say_in(ChatScope scope, const char* typed) {
    submit_chat(run_.app.context, typed, scope);
}

// ---- Invitations, friends and the inbox

void SocialSteps::arrived() {
    App& app = run_.app;
    Session& session = app.session;
    // All three are optionals that stay empty until the server has sent them; the steps that
    // follow count on having them.
    const bool records = session.contacts.friends && session.contacts.mail && session.clans.clan;
    if (run_.t > 1.5 && records) {
        std::deque<proto::Invitation>& invitations = session.lobby.invitations;
        if (!invitations.empty()) {
            // A copy, because the name and title must not depend on the list, which is answered
            // and cleared below.
            const proto::Invitation newest = invitations.back();
            run_.shot("S00_room_invitation");
            run_.say("social: invited by %s to room %u '%s' (%u / %u)", newest.from.c_str(), newest.room,
                     newest.title.c_str(), newest.players, newest.max_players);
            session.lobby.answer_room_invite(newest.room, false);
            invitations.clear();
            // The same step runs again from zero, so the lobby picture is taken with no invitation
            // left and the records get their full time anew. Another invitation that arrives
            // meanwhile is handled the same way.
            run_.restart_clock();
            return;
        }
        run_.say("social: %zu on the friend list (%d asking), %d unread messages; clan %s",
                 session.contacts.friends->entries.size(), static_cast<int>(session.contacts.friend_requests_waiting()),
                 static_cast<int>(session.contacts.unread_mail_count()), in_clan() ? clan_name().c_str() : "(none)");
        run_.shot("S01_lobby");
        app.state.lobby.side_tab = LobbySideTab::friends;
        run_.autotest_next_step(Step::social_invitation);
    } else if (run_.t > records_timeout) {
        run_.check(false, Severity::error, "social: the server never sent the friends, the inbox and the clan");
        run_.end_run();
    }
}

// Each step pictures the tab opened by the one before and then switches to the next. The wait in
// between gives the new tab time to be drawn, so picture and switch must not change places.
void SocialSteps::friend_tab(Step step) {
    SocialState& social = run_.app.state.social;
    switch (step) {
        case Step::social_invitation:
            if (run_.t <= 0.7) return;
            run_.shot("S02_lobby_friend_tab");
            open_friends(run_.app.context, static_cast<int>(FriendsTab::friends), "");
            social.picked_friend = fixture_friend;
            run_.autotest_next_step(Step::social_requests);
            return;
        case Step::social_requests:
            if (run_.t <= 0.9) return;
            run_.shot("S03_friends");
            social.friends_tab = FriendsTab::requests;
            run_.autotest_next_step(Step::social_blocked);
            return;
        case Step::social_blocked:
            if (run_.t <= 0.6) return;
            run_.shot("S04_friends_requests");
            social.friends_tab = FriendsTab::blocked;
            run_.autotest_next_step(Step::social_inbox);
            return;
        default: {
            if (run_.t <= 0.6) return;
            run_.shot("S05_friends_blocked");
            social.friends_tab = FriendsTab::inbox;
            // Zero stands for no message picked. It is replaced by the first message from a
            // player, if there is one, and answer() leaves the mailbox alone when it is still
            // zero.
            social.picked_mail = 0;
            if (const std::optional<proto::MailBox>& mail = run_.app.session.contacts.mail) {
                const auto player_mail =
                    std::ranges::find_if(mail->items, [](const proto::Mail& m) { return !m.system; });
                if (player_mail != mail->items.end()) social.picked_mail = player_mail->id;
            }
            run_.autotest_next_step(Step::social_answer);
            return;
        }
    }
}

// Accepts one friend request and marks the picked message as read and saved. The waiting count is
// logged before these actions, and after() logs it again so that the two can be compared.
void SocialSteps::answer() {
    if (run_.t <= 0.6) return;
    run_.shot("S06_friends_inbox");
    Contacts& contacts = run_.app.session.contacts;
    run_.say("social: %d wait on the Friends plate", static_cast<int>(contacts.social_badge_count()));
    if (contacts.friends) {
        for (const proto::Friend& entry : contacts.friends->entries) {
            if (entry.state != proto::FriendState::incoming) continue;
            contacts.friend_action(proto::FriendOp::accept, entry.name);
            // One request is enough for the test; any others stay waiting and still show in the
            // later pictures and counts.
            break;
        }
    }
    if (const uint32_t picked = run_.app.state.social.picked_mail) {
        contacts.mail_action(proto::MailOp::read, picked);
        contacts.mail_action(proto::MailOp::save, picked);
    }
    run_.autotest_next_step(Step::social_system_mail);
}

// Serves two steps, with the later one tested first. The first visit counts the mail and opens the
// system tab, the second pictures it and goes back to the friends tab.
void SocialSteps::system_mail() {
    SocialState& social = run_.app.state.social;
    if (run_.step == Step::social_system_read) {
        if (run_.t <= 0.8) return;
        run_.shot("S06c_friends_system_mail");
        social.friends_tab = FriendsTab::friends;
        run_.autotest_next_step(Step::social_after);
        return;
    }
    if (run_.t <= 1) return;
    run_.shot("S06b_friends_inbox_saved");
    social.friends_tab = FriendsTab::system;
    int system = 0;
    int saved = 0;
    uint32_t first_system = 0;
    if (const std::optional<proto::MailBox>& mail = run_.app.session.contacts.mail) {
        for (const proto::Mail& item : mail->items) {
            // The flags add as 0 or 1. With system mail 4, player mail 5 that is saved, and system
            // mail 6, system ends at 2, saved at 1 and first_system at 4.
            system += item.system;
            saved += item.saved;
            if (item.system && !first_system) first_system = item.id;
        }
    }
    // Without system mail the player's message stays picked; the error is reported just below and
    // the walk still goes on to its picture.
    if (first_system) social.picked_mail = first_system;
    run_.say("social: %d from Ploverkin, %d saved", system, saved);
    if (system == 0) run_.check(false, Severity::error, "social: no system mail in the inbox");
    run_.autotest_next_step(Step::social_system_read);
}

// Closes the friends window, opens the clan window and asks for the clan state afresh, so that the
// clan step works with a recent answer.
void SocialSteps::after() {
    if (run_.t <= 1.2) return;
    run_.shot("S07_friends_after");
    App& app = run_.app;
    run_.say("social: a request accepted and a message read: %d wait on the Friends plate now",
             static_cast<int>(app.session.contacts.social_badge_count()));
    SocialState& social = app.state.social;
    social.friends_open = false;
    social.clan_open = true;
    set_clan_tab(social, ClanTab::members);
    social.clans_asked_at = -100;
    app.session.clans.request_clan();
    run_.autotest_next_step(Step::social_clan);
}

// ---- The clan

void SocialSteps::clan() {
    const std::optional<proto::ClanState>& state = run_.app.session.clans.clan;
    if (run_.t <= 1.2 || !state) return;
    // An account without a clan takes the other path, through clans(), and skips the member,
    // application and log tabs together with the actions of clan_act.
    if (!state->member) {
        run_.autotest_next_step(Step::social_clans_pick);
        return;
    }
    run_.app.state.social.picked_member = clan_member;
    run_.say("social: in %s as its %s: %zu members, %zu applications, %zu log lines, %s", state->name.c_str(),
             clan_rank_name(state->my_rank), state->members.size(), state->applicants.size(), state->log.size(),
             state->open ? "open" : "closed");
    run_.autotest_next_step(Step::social_clan_members);
}

// Pictures the tab now open and turns to the next one. The last branch leaves the list of other
// clans open, and clan_act takes its picture.
void SocialSteps::clan_tab(Step step) {
    if (run_.t <= 0.6) return;
    SocialState& social = run_.app.state.social;
    if (step == Step::social_clan_members) {
        run_.shot("S08_clan_members");
        set_clan_tab(social, ClanTab::applications);
        run_.autotest_next_step(Step::social_clan_applications);
    } else if (step == Step::social_clan_applications) {
        run_.shot("S09_clan_applications");
        set_clan_tab(social, ClanTab::log);
        run_.autotest_next_step(Step::social_clan_log);
    } else {
        run_.shot("S10_clan_log");
        set_clan_tab(social, ClanTab::other_clans);
        run_.autotest_next_step(Step::social_clan_act);
    }
}

void SocialSteps::clan_act() {
    App& app = run_.app;
    ClanDesk& clans = app.session.clans;
    if (run_.t <= 1.5) return;
    run_.shot("S11_clan_other_clans");
    // The clan step came here only with the clan state in hand, and only a sign-out takes it away again: then no
    // applications are seen and the clan counts as closed.
    const proto::ClanState state = clans.clan.value_or(proto::ClanState{});
    // The answers to these actions are looked at in clan_after, a step later, since nothing here
    // waits for the server.
    clans.clan_action(proto::ClanOp::promote, clan_member, "");
    // Only the first applicant is let in, and the check for an empty list must stay, as front() on
    // an empty vector is undefined.
    if (!state.applicants.empty()) clans.clan_action(proto::ClanOp::accept, state.applicants.front().name, "");
    // Sends the opposite of the state copied above: an open clan is sent "closed", a closed one
    // "open". Each run therefore flips the setting instead of putting it to a fixed value.
    clans.clan_action(proto::ClanOp::set_open, "", state.open ? "closed" : "open");
    SocialState& social = app.state.social;
    set_clan_tab(social, ClanTab::members);
    // The notice is put into the edit box here but sent in clan_after, so that the picture between
    // the two shows it being edited.
    social.notice_editing = true;
    social.notice_edit = clan_notice;
    run_.autotest_next_step(Step::social_clan_after);
}

void SocialSteps::clan_after() {
    const std::optional<proto::ClanState>& state = run_.app.session.clans.clan;
    if (run_.t <= 1.5 || !state) return;
    run_.shot("S12_clan_after");
    // The member may be missing from the list, and then the log prints "?" instead of reading past
    // the end.
    const auto dave = std::ranges::find(state->members, std::string(clan_member), &proto::ClanMember::name);
    run_.say("social: Dave is now a %s; %zu members, %zu applications waiting; the clan is %s",
             dave == state->members.end() ? "?" : clan_rank_name(dave->rank), state->members.size(),
             state->applicants.size(), state->open ? "open" : "closed");
    SocialState& social = run_.app.state.social;
    // Sends what the edit box holds, not the constant, and must come before the window is closed
    // and the walk moves on.
    run_.app.session.clans.clan_action(proto::ClanOp::notice, "", social.notice_edit);
    social.notice_editing = false;
    social.clan_open = false;
    run_.autotest_next_step(Step::social_soldier_menu);
}

// The path of an account without a clan: picks a clan in the list, pictures the list and the form
// for founding one, then applies to the picked clan and looks at the answer.
void SocialSteps::clans(Step step) {
    App& app = run_.app;
    SocialState& social = app.state.social;
    switch (step) {
        case Step::social_clans_pick:
            if (run_.t <= 1.5) return;
            social.picked_clan = open_clan;
            run_.autotest_next_step(Step::social_clans_listed);
            return;
        case Step::social_clans_listed: {
            if (run_.t <= 0.5) return;
            run_.shot("S08_clans_join");
            const auto& listed = app.session.clans.clans;
            run_.say("social: no clan: %zu clans listed", listed ? listed->size() : 0);
            set_clan_tab(social, ClanTab::found);
            run_.autotest_next_step(Step::social_clan_apply);
            return;
        }
        case Step::social_clan_apply:
            if (run_.t <= 0.6) return;
            run_.shot("S09_clan_found");
            // Back from the founding tab to the list, so that the next picture shows the clan that
            // was applied to.
            set_clan_tab(social, ClanTab::other_clans);
            app.session.clans.clan_action(proto::ClanOp::apply, "", open_clan);
            run_.autotest_next_step(Step::social_clan_asked);
            return;
        default: {
            const std::optional<proto::ClanState>& state = app.session.clans.clan;
            if (run_.t <= 1.2 || !state) return;
            run_.shot("S10_clan_asked");
            const bool pending = !state->applied.empty();
            // Two outcomes count as good: membership at once, or an application on record. A clan
            // state that arrived before the server dealt with the request shows neither.
            run_.check(
                state->member || pending, Severity::noted, "social: asked to join Night Owls: %s",
                state->member ? "in at once (it is open)" : (pending ? "an application waits" : "nothing waits"));
            social.clan_open = false;
            run_.autotest_next_step(Step::social_soldier_menu);
            return;
        }
    }
}

// ---- The soldier menu and the chat

void SocialSteps::soldier_menu() {
    if (run_.t <= 0.6) return;
    App& app = run_.app;
    app.state.lobby.side_tab = LobbySideTab::soldiers;
    const Session& session = app.session;
    for (const auto& [id, player] : session.lobby.players) {
        // The account itself is skipped by id or by name, either being enough. If nobody else is
        // in the lobby, no menu opens and the chat step still follows.
        if (id == session.joined.my_id || player.code_name == session.account.code_name) continue;
        open_soldier_menu(app.context, id, player.code_name, player.clan);
        break;
    }
    run_.autotest_next_step(Step::social_chat);
}

void SocialSteps::chat() {
    if (run_.t <= 0.7) return;
    run_.shot("S13_soldier_menu");
    run_.app.state.social.soldier_name.clear();  // the menu closes itself without a name
    // All lines are typed in the lobby channel, and the prefix marks those meant for elsewhere:
    // one global, one clan, one whisper and one plain line. make_room counts what the log holds
    // afterwards.
    say_in(ChatScope::channel, "/g Autotest reporting in");
    if (in_clan()) say_in(ChatScope::channel, "/c owls, I am on");
    say_in(ChatScope::channel, "/w Bob thanks for the invite");
    say_in(ChatScope::channel, "hello lobby");
    run_.autotest_next_step(Step::social_room);
}

void SocialSteps::make_room() {
    // A longer wait than elsewhere, so that lines from others can come in before they are counted.
    if (run_.t <= 5) return;
    run_.shot("S14_lobby_chat");
    const ChatCounts counts = count_lines(run_.app.session.chat_log.lobby_chat);
    // The chat step typed one global line, so two or more means that the log holds another besides
    // it. The lobby and clan counts are logged but not judged.
    run_.check(counts.global >= 2 && counts.whisper > 0, Severity::noted,
               "social: the lobby's chat holds %d lobby, %d whisper, %d clan, %d global lines", counts.lobby,
               counts.whisper, counts.clan, counts.global);
    proto::RoomSettings settings;
    settings.title = "Autotest social";
    settings.mode = GameMode::team_deathmatch;
    settings.map = run_.options.map.empty() ? "crossroad" : run_.options.map;
    settings.goal = 100;
    settings.minutes = 10;
    run_.app.session.lobby.create_room(settings);
    run_.autotest_next_step(Step::social_room_invite);
}

// ---- Carol in the room and its match

void SocialSteps::room_invite(Step step) {
    SocialState& social = run_.app.state.social;
    if (step == Step::social_room_invite) {
        if (run_.screen() != Screen::room || run_.t <= 1) return;
        social.invite_open = true;
        social.invite_name = scripted_player;
        run_.autotest_next_step(Step::social_invite_send);
        return;
    }
    if (run_.t <= 0.8) return;
    run_.shot("S15_room_invite");
    run_.app.session.social.room_invite(scripted_player);
    social.invite_open = false;
    run_.autotest_next_step(Step::social_room_wait);
}

void SocialSteps::room_wait() {
    Session& session = run_.app.session;
    if (run_.screen() != Screen::room || !session.lobby.room) return;
    const std::vector<proto::RoomMember>& members = session.lobby.room->members;
    // The account's own entry is passed over, since it is the others who must be ready. With
    // nobody else in the room this is true as well, which is why came is tested beside it.
    const bool others_ready = std::ranges::all_of(members, [&](const proto::RoomMember& member) {
        return member.code_name == session.account.code_name || member.ready == proto::MemberState::ready;
    });
    const bool came = members.size() > 1;
    // Goes on after 4 s if somebody came and all others are ready, and after 9 s in any case. At 5
    // s with a ready guest the game is started; with one who isn't ready it waits until past 9.
    if (!(came && others_ready && run_.t > 4) && run_.t <= 9) return;
    run_.shot("S15b_room_chat");
    const ChatCounts counts = count_lines(session.chat_log.room_chat);
    run_.say("social: the soldier invited %s; in the room, %d global lines heard%s",
             came ? "came" : "did NOT come  <-- FAILED", counts.global, TestRun::failed_mark(counts.global > 0));
    session.lobby.start_game();
    run_.autotest_next_step(Step::social_match);
}

// Three steps in one: say a global line in the match, wait for one from somebody else, then
// picture the chat and leave.
void SocialSteps::match_chat() {
    App& app = run_.app;
    Session& session = app.session;
    if (run_.step == Step::social_match) {
        if (run_.screen() != Screen::match || run_.t <= 2) return;
        say_in(ChatScope::match, "/g in a match now");
        run_.autotest_next_step(Step::social_match_chat);
        return;
    }
    if (run_.step == Step::social_match_chat) {
        // A line counts if it is global, from another player, no older than this step and less
        // than 4 s old. With the step entered at clock 100, a line of 103 counts at 106 but no
        // longer at 107. The lower bound keeps out lines logged before the step.
        const bool heard = std::ranges::any_of(session.chat_log.room_chat, [&](const LoggedLine& line) {
            return line.scope >= ChatScope::global && line.from != session.account.code_name &&
                   line.time >= step_session_clock_ && session.clock - line.time < fresh_line_seconds;
        });
        if (!heard && run_.t <= match_chat_timeout) return;
        run_.check(heard, Severity::noted, "social: in the match, global chat from the others is %s",
                   heard ? "heard" : "NOT heard");
        run_.autotest_next_step(Step::social_match_leave);
        return;
    }
    if (run_.t <= 0.5) return;
    run_.shot("S16_match_chat");
    app.match.leave_match();
    run_.autotest_next_step(Step::social_to_clan_war);
}

// ---- The Clan War channel

void SocialSteps::to_clan_war() {
    if (run_.t <= 1.5) return;
    Session& session = run_.app.session;
    // Leaving the match can still leave the account in its room, so the room is given up before
    // the channel is changed.
    if (session.lobby.room) session.lobby.leave_room();
    session.lobby.enter_channel(clan_war_channel);
    run_.autotest_next_step(Step::social_clan_war);
}

void SocialSteps::clan_war() {
    Session& session = run_.app.session;
    // The channel number is checked along with the screen, because the lobby screen alone would
    // also fit the channel the account came from.
    if (run_.screen() == Screen::lobby && session.lobby.channel == clan_war_channel && run_.t > 1.5) {
        // The temporary string from clan_name() lives until the whole call is over, so its c_str()
        // is valid here; it must not be kept in a variable before the call.
        run_.check(in_clan(), Severity::noted, "social: into Clan War (ch 7) as a member of %s",
                   in_clan() ? clan_name().c_str() : "no clan");
        proto::RoomSettings settings;
        settings.title = clan_name() + " at home";
        settings.mode = GameMode::team_battle;
        settings.map = run_.options.map.empty() ? "crossroad" : run_.options.map;
        settings.clan_battle = true;
        session.lobby.create_room(settings);
        run_.autotest_next_step(Step::social_clan_room);
    } else if (run_.t > channel_timeout) {
        run_.check(false, Severity::error, "social: the Clan War channel never opened");
        run_.end_run();
    }
}

void SocialSteps::clan_room() {
    App& app = run_.app;
    const std::optional<proto::RoomState>& room = app.session.lobby.room;
    if (run_.screen() == Screen::room && room && run_.t > 1.5) {
        run_.shot("S17_clan_battle_room");
        const proto::RoomSettings& settings = room->settings;
        // The check for an empty name is needed because clan_name() is empty without a clan, and
        // two empty names would otherwise pass as a match.
        const bool home = !settings.red_clan.empty() && settings.red_clan == clan_name();
        run_.check(home, Severity::noted, "social: the room there is a %s: %s against %s",
                   room_mode_title(settings).c_str(), settings.red_clan.c_str(),
                   settings.blue_clan.empty() ? "any clan" : settings.blue_clan.c_str());
        // The clan window is opened over the room and its state asked for again, ready for the
        // last picture in run_step.
        app.state.social.clan_open = true;
        set_clan_tab(app.state.social, ClanTab::members);
        app.session.clans.request_clan();
        run_.autotest_next_step(Step::social_clan_card);
    } else if (run_.t > channel_timeout) {
        run_.check(false, Severity::error, "social: the Clan Battle room never opened");
        run_.end_run();
    }
}

}  // namespace brn
