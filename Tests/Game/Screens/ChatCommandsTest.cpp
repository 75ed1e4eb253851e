/*
 * Covers both directions of the chat box: read_chat turns a typed line into an order to send or a
 * toast explaining why not, and format_chat_line turns a received line into coloured text. What a
 * command does depends on the ChatPlace passed with it, which tells where the player is, who
 * whispered last and whether global chat is on. Both functions are called on plain values, so no
 * connection or window is needed.
 */
#include <gtest/gtest.h>

#include "Game/Screens/Frame/ChatBox.h"

namespace brn {
namespace {

using proto::ChatScope;

// The scope, text and receiver mean something only when send is true; rows that send nothing leave
// them empty and are compared by their toast alone.
struct Case {
    const char* typed;
    ChatPlace place;
    bool send;
    ChatScope scope;
    const char* text;
    const char* to;
    const char* toast;
};

// Global chat is on unless a place turns it off, as the lobby's /g row relies on. A match is also
// in a room, so both flags are set for it.
const ChatPlace lobby{};
const ChatPlace room{.in_room = true};
const ChatPlace match{.in_room = true, .in_match = true};
const ChatPlace whispered{.last_whisperer = "kim"};
const ChatPlace global_off{.global_chat = false};

TEST(ChatCommands, EachCommandItsScopeOrItsToast) {
    // Commands are read without regard to case, but a receiver's name keeps its letters. Outer
    // spaces are trimmed and inner ones kept, as in "hi  you". The order of refusals matters:
    // /reply with no whisperer says so before asking for text, while a bare /g gives its usage
    // even when global chat is off. Outside a room /t falls back to the channel, and /a means the
    // room or the match by place. A blank line is dropped without a toast.
    const Case cases[] = {
        {"  hello there  ", lobby, true, ChatScope::channel, "hello there", "", ""},
        {"/W bob hi", lobby, true, ChatScope::whisper, "hi", "bob", ""},
        {"/msg  Bob   hi  you  ", lobby, true, ChatScope::whisper, "hi  you", "Bob", ""},
        {"/w bob", lobby, false, {}, "", "", "Whisper: /w name text"},
        {"/whisper", lobby, false, {}, "", "", "Whisper: /w name text"},
        {"/r thanks", whispered, true, ChatScope::whisper, "thanks", "kim", ""},
        {"/r thanks", lobby, false, {}, "", "", "Nobody has whispered you yet."},
        {"/reply", lobby, false, {}, "", "", "Nobody has whispered you yet."},
        {"/r", whispered, false, {}, "", "", "Answer the last whisper: /r text"},
        {"/clan rally", lobby, true, ChatScope::clan, "rally", "", ""},
        {"/c", lobby, false, {}, "", "", "Your clan: /c text"},
        {"/g hi all", lobby, true, ChatScope::global, "hi all", "", ""},
        {"/g hi all",
         global_off,
         false,
         {},
         "",
         "",
         "Global chat is off: turn it on beside the chat box or in Options."},
        {"/g", global_off, false, {}, "", "", "Global chat: /g text"},
        {"/t push", lobby, true, ChatScope::channel, "push", "", ""},
        {"/t push", room, true, ChatScope::team, "push", "", ""},
        {"/a go", room, true, ChatScope::room, "go", "", ""},
        {"/a go", match, true, ChatScope::match, "go", "", ""},
        {"/X now", lobby, false, {}, "", "", "Unknown command /x: try /w /r /c /g /t /a"},
        {"    ", lobby, false, {}, "", "", ""},
    };
    for (const Case& each : cases) {
        // The scope for text with no command, chosen as the room once the player is in one and the
        // channel otherwise.
        const ChatScope plain = each.place.in_room ? ChatScope::room : ChatScope::channel;
        const ChatOrder order = read_chat(each.typed, plain, each.place);
        EXPECT_EQ(order.send, each.send) << each.typed;
        // Compared for sent lines too, so an order that goes out must carry an empty toast.
        EXPECT_EQ(order.toast, each.toast) << each.typed;
        if (!each.send) continue;
        EXPECT_EQ(order.scope, each.scope) << each.typed;
        EXPECT_EQ(order.text, each.text) << each.typed;
        EXPECT_EQ(order.to, each.to) << each.typed;
    }
}

TEST(ChatCommands, LinesShowTheirKindAndTheSendersBadge) {
    const proto::ChatLine gm_channel{
        .scope = ChatScope::channel, .from = "Ada", .text = "hi", .role = ServerRole::admin};
    // A channel line puts the badge first and the name in brackets. A global line names its scope
    // before the badge, drops the brackets and adds the clan.
    EXPECT_EQ(format_chat_line(gm_channel).text, "[GM] [Ada] hi");
    EXPECT_EQ(format_chat_line(gm_channel).colour, ui::rgb(0xFFFFFF));

    proto::ChatLine global = gm_channel;
    global.scope = ChatScope::global;
    global.clan = "Wolves";
    EXPECT_EQ(format_chat_line(global).text, "[Global] [GM] Ada <Wolves>: hi");
    EXPECT_EQ(format_chat_line(global).colour, ui::rgb(0xF0C45C));

    const proto::ChatLine moderator{.scope = ChatScope::room, .from = "Mo", .text = "x", .role = ServerRole::moderator};
    EXPECT_EQ(format_chat_line(moderator).text, "[MOD] [Mo] x");
    // Whispers and clan lines carry no badge, even from an owner.
    const proto::ChatLine from{.scope = ChatScope::whisper, .from = "kim", .text = "psst", .role = ServerRole::owner};
    EXPECT_EQ(format_chat_line(from).text, "[From kim] psst");
    // A filled receiver marks the player's own whisper, so the line names whom it went to instead
    // of who wrote it.
    const proto::ChatLine sent{.scope = ChatScope::whisper, .from = "me", .text = "yes", .to = "kim"};
    EXPECT_EQ(format_chat_line(sent).text, "[To kim] yes");
    const proto::ChatLine clan{.scope = ChatScope::clan, .from = "Bo", .text = "gg", .role = ServerRole::owner};
    EXPECT_EQ(format_chat_line(clan).text, "[Clan] Bo: gg");
    // A system notice shows its text alone, and the sender's name is left out although it is set.
    const proto::ChatLine notice{.scope = ChatScope::system, .from = "x", .text = "Server closes"};
    EXPECT_EQ(format_chat_line(notice).text, "Server closes");
    EXPECT_EQ(format_chat_line(notice).colour, ui::rgb(0x82DC5A));
}

}  // namespace
}  // namespace brn
