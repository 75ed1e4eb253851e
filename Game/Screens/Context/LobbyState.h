// What the channels, lobby and room screens and the ID card remember.
#pragma once

#include <cstdint>
#include <string>

#include "Common/Rules/RoomSettings.h"

namespace brn {

enum class IdCardTab { record, soldier, weapons };

struct IdCardState {
    bool open = false;
    std::string name;  // the one asked for
    IdCardTab tab = IdCardTab::record;
    bool editing = false;
    std::string line;
};

// The scope that a typed line goes to; the room offers one more.
enum class ChatChoice { normal, whisper, clan, global, team };

enum class LobbySideTab { soldiers, waiting, room, friends };

struct LobbyScreensState {
    bool leave_open = false;  // "Leave Quorvale?"

    int selected_channel = 0;
    std::string channel_search;

    int selected_room = -1;
    std::string room_search;
    LobbySideTab side_tab = LobbySideTab::soldiers;

    int chat_scope = 0;  // a ChatChoice, kept as the combo box's index
    std::string chat_input;

    // The room that the player makes next starts from the last one.
    proto::RoomSettings new_room;
    bool make_room_open = false;
    bool time_chosen = false;  // the player has picked day or night himself

    bool room_password_open = false;
    bool room_password_asked = false;  // the dialog opens its modal once, when it is next drawn
    uint16_t password_room = 0;
    std::string room_password;

    uint32_t picked_soldier = 0;  // in the room's side lists
    bool keep_matches = false;    // each finished match is kept on this PC

    double result_since = 0;  // when the result screen came up
};

}  // namespace brn
