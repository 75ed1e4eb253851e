// What the servers screen and its dialogs remember.
#pragma once

#include <string>

#include "Game/Session/ServerEntry.h"

namespace brn {

enum class ServerTab { all, official, community, favourites };

// The list's tab, filters and selection.
struct ServerFilter {
    int selected_server = 0;  // the row's place in this frame's list
    ServerTab tab = ServerTab::all;
    bool recent_only = false;
    bool hide_full = false;
    bool hide_locked = false;
    bool hide_above_rank = false;
    bool hide_downloads = false;
};

// The add-a-server dialog; the texts stay until a server is added.
struct AddServerForm {
    bool open = false;
    std::string name;
    std::string address;
};

struct SignInForm {
    bool signin_open = false;
    bool signin_create = false;
    std::string name;
    std::string password;  // also the temporary one of the change-password dialog
    std::string password_again;
    std::string error;
    bool busy = false;
    int toast = 0;          // the progress toast, 0 for none
    bool prompted = false;  // the servers screen has opened the dialog by itself once

    bool change_password_open = false;
    std::string new_password;
    std::string new_password_again;
};

struct CodeNameState {
    std::string name;
    int force = 0;  // a place among the built-in forces
};

struct JoinState {
    bool joining = false;
    double started_at = 0;
    int toast = 0;  // the progress toast, 0 for none

    bool password_open = false;
    ServerEntry password_server;  // the locked one that the player chose
    std::string password;
};

}  // namespace brn
