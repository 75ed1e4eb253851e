// SDL's keys as our key codes.
#pragma once

#include <SDL_keyboard.h>

namespace eng {

// A modifier gives the code of its side; 0 for a key that has no code.
int key_code_of(const SDL_Keysym& key);

}  // namespace eng
