// What the menus remember from frame to frame: one plain struct a family of screens. It is never saved.
#pragma once

#include "Game/Client/Screen.h"
#include "Game/Hud/NetGraph.h"
#include "Game/Screens/Context/LobbyState.h"
#include "Game/Screens/Context/OptionsState.h"
#include "Game/Screens/Context/RecordingsState.h"
#include "Game/Screens/Context/ServersState.h"
#include "Game/Screens/Context/ShopState.h"
#include "Game/Screens/Context/SocialState.h"
#include "Game/Screens/Context/StaffShopState.h"
#include "Game/Screens/Context/StaffState.h"

namespace brn {

struct ScreenState {
    ServerFilter servers;
    AddServerForm add_server;
    SignInForm sign_in;
    JoinState join;
    CodeNameState code_name;
    IdCardState id_card;
    LobbyScreensState lobby;
    OptionsState options;
    RecordingsState recordings;
    ShopState shop;
    SocialState social;
    StaffState staff;
    StaffShopState staff_shop;
    NetGraphSamples net_graph;  // the match HUD's

    // Where the shop and the recordings page go back to.
    Screen return_screen = Screen::channels;
};

}  // namespace brn
