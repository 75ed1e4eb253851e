// The program's entry on Windows.
#include <windows.h>

#include <cstdio>

#include "Game/Main/Startup.h"

// Passes the Windows start on to run_game; stdout moves to a console only if AllocConsole
// succeeds.
void brn::open_console() {
    if (AllocConsole()) std::freopen("CONOUT$", "w", stdout);
}

bool brn::gles_needs_angle() {
    return true;
}

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    return brn::run_game();
}
