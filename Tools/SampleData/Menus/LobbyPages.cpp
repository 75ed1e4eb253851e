// The layout pages of the servers list, the page bar, the channels, the lobby and the room. Element ids are the ones
// the screens ask for; the places are ours, on the map table of the other menus.
#include "Tools/SampleData/Menus/Art.h"
#include "Tools/SampleData/Menus/ButtonSizes.h"
#include "Tools/SampleData/Menus/LayoutPage.h"

namespace sample::menus {
namespace {

constexpr int exit_button = 65535;
constexpr int ticker_text = 501;
constexpr float row_gap = 6;

float strip_width(std::string_view sprite) {
    const std::optional<StripSize> size = strip_size(sprite);
    return size ? static_cast<float>(size->width) : 0;
}

float strip_height(std::string_view sprite) {
    const std::optional<StripSize> size = strip_size(sprite);
    return size ? static_cast<float>(size->height) : 0;
}

struct PlacedButton {
    int id;
    std::string_view sprite;
};

// Left to right from `left`, each `row_gap` after the last. Answers where the row ends.
float button_row(LayoutPage& page, Point top_left, std::initializer_list<PlacedButton> buttons) {
    for (const PlacedButton& button : buttons) {
        page.button(button.id, button.sprite, top_left);
        top_left.x += strip_width(button.sprite) + row_gap;
    }
    return top_left.x - row_gap;
}

// Right to left, ending at `right`.
void button_row_to(LayoutPage& page, float right, float top, std::initializer_list<PlacedButton> buttons) {
    float width = 0;
    for (const PlacedButton& button : buttons) {
        width += strip_width(button.sprite) + row_gap;
    }
    button_row(page, {right - width + row_gap, top}, buttons);
}

// A log above a scope box and an input line, inside a panel.
void chat_panel(LayoutPage& page, Rect rect, int log, int scope, int input) {
    page.panel(rect, "CHAT");
    const float line_top = rect.bottom - 30;
    page.fill({rect.left + 8, rect.top + 30, rect.right - 8, line_top - 6}, black.with_alpha(0.45f));
    page.text(log, {rect.left + 10, rect.top + 32, rect.right - 10, line_top - 8});
    page.combo_box(scope, {rect.left + 8, line_top, rect.left + 92, line_top + 22});
    page.edit(input, {rect.left + 98, line_top, rect.right - 8, line_top + 22}, 120);
}

void add_server_page(Collector& files) {
    LayoutPage page("PageServer");
    page.backdrop();
    const Rect panel = {30, 90, 994, 738};
    page.panel(panel, "GAME SERVERS");
    // The screen's own tabs go at (211, 127)-(462, 165); these four filter the list.
    page.label({46, 131, 205, 161}, "Choose a server", look::silver);
    page.tabs(106, {652, 131}, {{107, {}}, {108, {}}, {109, {}}, {110, {}}}, 78);
    page.list(101, {46, 172, 978, 676}, {{"Condition", 110}, {"Server name", 582}, {"Players", 120}, {"Ping"}});
    page.button(115, "update_1", {46, 688});
    button_row_to(page, 978, 688, {{114, "join_1"}, {exit_button, "exit_1"}});
    // Narrower than on the other pages: the screen's status line runs long.
    page.add("FLOWTEXT", ticker_text, {506, 748, 760, 768}).set("COLOR", look::gold);
    page.write(files);
}

void add_common_page(Collector& files) {
    LayoutPage page("pagecommon");
    page.backdrop();
    // Between the rewards and friends buttons at 262..330 and the clans box at 843..931.
    page.tabs(500, {336, 23},
              {{0, "char_shop_1"},
               {1, "arms_shop_1"},
               {2, "item_shop_1"},
               {3, "inventory_1"},
               {5, "replay_1"},
               {6, "environment_1"}});
    page.button(502, "help_1", {940, 23});
    page.ticker(ticker_text);
    page.write(files);
}

void add_channels_page(Collector& files) {
    LayoutPage page("Page1");
    const Rect channels = {30, 90, 474, 738};
    page.panel(channels, "CHANNELS");
    page.edit(9, {40, 124, 344, 146}, 24);
    page.button(10, "research_1", {350, 122});
    page.list(1, {40, 156, 464, 672}, {{"Condition", 90}, {"Channel name", 224}, {"Players"}});
    button_row(page, {40, 684}, {{6, "update_1"}, {11, "entrance_1"}});
    chat_panel(page, {490, 90, 997, 364}, 13, 14, 12);
    // The showcase is painted by the screen at (490, 374)-(997, 664).
    page.panel({484, 368, 1003, 670});
    page.button(16, "out_1", {490, 688});
    button_row_to(page, 997, 688, {{exit_button, "exit_1"}});
    page.write(files);
}

void add_lobby_page(Collector& files) {
    LayoutPage page("Page2");
    const Rect rooms = {30, 90, 670, 520};
    page.panel(rooms, "ROOMS");
    page.edit(21, {40, 124, 344, 146}, 24);
    page.button(22, "research_1", {350, 122});
    page.list(2, {40, 156, 660, 466},
              {{"No.", 44},
               {"Type", 96},
               {"Room name", 146},
               {"Host", 84},
               {"Players", 58},
               {"Remark", 60},
               {"Status", 68},
               {"Free Join"}});
    const float buttons_top = 474;
    button_row(page, {40, buttons_top}, {{19, "join_1"}, {28, "quickjoin_1"}});
    button_row_to(page, 660, buttons_top, {{20, "make_room_1"}});

    const Rect side = {680, 90, 997, 520};
    page.panel(side, "SOLDIERS");
    page.tabs(11, {686, 120}, {{0, "userall_1"}, {1, "userwait_1"}, {2, "roominfo_1"}, {3, "friend_on_off_1"}}, 75, 2);
    const Rect side_list = {686, 156, 991, 512};
    page.list(14, side_list, {{"Codename", 150}, {"Level", 60}, {"Location"}});
    page.list(59, side_list, {{"Friend", 190}, {"Where"}});
    page.image(42, {686, 156, 991, 300});
    page.text(44, {686, 304, 991, 322});
    page.text(45, {686, 324, 991, 342});
    page.text(46, {686, 344, 991, 362});
    page.text(47, {686, 364, 991, 382});
    page.list(54, {686, 388, 991, 512}, {{"Codename", 150}, {"Level", 60}, {"Kill/Death"}});
    page.list(57, {686, 388, 837, 512}, {{"Codename", 80}, {"Level", 34}, {"K/D"}});
    page.list(58, {840, 388, 991, 512}, {{"Codename", 80}, {"Level", 34}, {"K/D"}});

    chat_panel(page, {30, 528, 670, 738}, 25, 32, 27);

    page.panel({680, 528, 997, 738}, "LOBBY");
    page.label({692, 568, 840, 598}, "Room invitations", look::silver);
    page.toggle(40, "no_invitation_1", {906, 562});
    page.label({692, 604, 840, 634}, "Lobby music", look::silver);
    page.toggle(41, "sound_on_off_1", {906, 598});
    button_row_to(page, 991, 738 - 8 - strip_height("out_1"), {{24, "out_1"}});
    page.write(files);
}

void add_room_page(Collector& files) {
    LayoutPage page("Page3");
    page.bars();
    page.text(65, {284, 24, 520, 60});
    button_row_to(page, 1014, 22,
                  {{16, "invite_1"}, {44, "kickout_1"}, {69, "roominven_1"}, {66, "record_replay_1"}, {2, "out_1"}});

    // The soldier, his weapons and his record. The screen paints the soldier over (6, 113)-(321, 599) and the
    // record over (85, 604)-(318, 698).
    // The force's selectors stay above the soldier.
    page.panel({4, 86, 323, 738});
    page.arrow_bar(42, {10, 91, 162, 109});
    page.arrow_bar(43, {166, 91, 318, 109});
    page.value_bar(61, {182, 178, 314, 190});
    page.button(63, "repair_inRoom_1", {212, 195});
    page.value_bar(62, {182, 277, 314, 289});
    page.button(64, "repair_inRoom_1", {212, 294});
    page.image(52, {22, 614, 74, 666});
    page.value_bar(60, {164, 684, 314, 694});

    // The two sides.
    page.add("USERCTRL", 50, {330, 90, 660, 372});
    page.add("USERCTRL", 51, {664, 90, 994, 372});

    // The room's rules, which the host changes.
    page.panel({330, 380, 994, 556}, "ROOM RULES");
    page.image(40, {338, 410, 528, 522});
    page.arrow_bar(41, {338, 528, 528, 546});
    page.text(70, {540, 410, 720, 430});
    page.label({540, 436, 620, 454}, "Game type", look::silver);
    page.arrow_bar(45, {624, 436, 800, 454});
    page.label({540, 458, 620, 476}, "Time of day", look::silver);
    // The screen draws the time of day's arrows at (690, 458)-(795, 477).
    page.label({540, 480, 620, 498}, "Goal", look::silver);
    page.arrow_bar(46, {624, 480, 800, 498});
    page.label({540, 502, 620, 520}, "Time", look::silver);
    page.arrow_bar(47, {624, 502, 800, 520});
    page.arrow_bar(48, {540, 528, 668, 546});
    page.arrow_bar(75, {672, 528, 800, 546});
    page.text(27, {812, 410, 986, 484});
    page.button(26, "start_1", {834, 490});

    chat_panel(page, {330, 562, 994, 738}, 11, 14, 13);
    page.write(files);
}

}  // namespace

void add_lobby_pages(Collector& files) {
    add_server_page(files);
    add_common_page(files);
    add_channels_page(files);
    add_lobby_page(files);
    add_room_page(files);
}

}  // namespace sample::menus
