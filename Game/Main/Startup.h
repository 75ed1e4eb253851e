// From the command line to the exit code.
#pragma once

namespace brn {

int run_game();

// The entry of each system supplies these two.
// Gives a windowed program a console for its log.
void open_console();
// Whether OpenGL ES comes from ANGLE's libraries, which must then be found first, or from the system.
bool gles_needs_angle();

}  // namespace brn
