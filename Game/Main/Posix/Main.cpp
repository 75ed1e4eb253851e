// The program's entry on Linux.
#include "Game/Main/Startup.h"

// The log goes to the terminal that started the game.
void brn::open_console() {}

bool brn::gles_needs_angle() {
    return false;
}

int main() {
    return brn::run_game();
}
