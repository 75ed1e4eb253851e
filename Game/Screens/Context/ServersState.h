// What the servers screen and its dialogs remember.
#pragma once

#include <string>

namespace brn {

struct ServersState {
    int selected_server = 0;
};

struct SignInState {
    bool signin_open = false;
    bool signin_create = false;
    std::string name;
    std::string password;
    std::string password_again;
    std::string error;
    bool busy = false;
    int toast = 0;  // the progress toast, 0 for none

    bool change_password_open = false;
    std::string new_password;
    std::string new_password_again;
};

struct JoinState {
    bool joining = false;
    double started_at = 0;
    int toast = 0;  // the progress toast, 0 for none
};

}  // namespace brn
