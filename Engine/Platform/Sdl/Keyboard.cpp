// As on Windows, a letter key goes by the letter that the layout prints on it and every other key by its place.
#include "Engine/Platform/Sdl/Keyboard.h"

#include "Engine/Platform/KeyCodes.h"

namespace eng {
namespace {

// Keys whose scan codes and key codes both follow one another.
struct KeyRun {
    SDL_Scancode first;
    int code;
    // Stays 1 for a key that stands alone.
    int count = 1;
};

// The digit 0 stands apart because its scan code follows 9 while its key code comes before '1';
// the number pad is split for the same reason. F13 starts a run of its own because SDL's scan
// codes leave a gap after F12. No two runs share a scan code, so their order does not matter, but
// a run must not be made longer than both sides really follow one another.
constexpr KeyRun key_runs[] = {
    {SDL_SCANCODE_A, 'A', 26},
    {SDL_SCANCODE_1, '1', 9},
    {SDL_SCANCODE_0, '0'},
    {SDL_SCANCODE_F1, key::f1, 12},
    {SDL_SCANCODE_F13, key::f12 + 1, 12},
    {SDL_SCANCODE_KP_1, key::num_0 + 1, 9},
    {SDL_SCANCODE_KP_0, key::num_0},
    {SDL_SCANCODE_KP_MULTIPLY, key::num_star},
    {SDL_SCANCODE_KP_PLUS, key::num_plus},
    {SDL_SCANCODE_KP_MINUS, key::num_minus},
    {SDL_SCANCODE_KP_PERIOD, key::num_dot},
    {SDL_SCANCODE_KP_DIVIDE, key::num_slash},
    {SDL_SCANCODE_KP_ENTER, key::enter},
    {SDL_SCANCODE_RETURN, key::enter},
    {SDL_SCANCODE_ESCAPE, key::escape},
    {SDL_SCANCODE_BACKSPACE, key::backspace},
    {SDL_SCANCODE_TAB, key::tab},
    {SDL_SCANCODE_SPACE, key::space},
    {SDL_SCANCODE_MINUS, key::minus},
    {SDL_SCANCODE_EQUALS, key::equals},
    {SDL_SCANCODE_LEFTBRACKET, key::left_bracket},
    {SDL_SCANCODE_RIGHTBRACKET, key::right_bracket},
    {SDL_SCANCODE_BACKSLASH, key::backslash},
    {SDL_SCANCODE_NONUSBACKSLASH, key::iso_extra},
    {SDL_SCANCODE_SEMICOLON, key::semicolon},
    {SDL_SCANCODE_APOSTROPHE, key::apostrophe},
    {SDL_SCANCODE_GRAVE, key::grave},
    {SDL_SCANCODE_COMMA, key::comma},
    {SDL_SCANCODE_PERIOD, key::period},
    {SDL_SCANCODE_SLASH, key::slash},
    {SDL_SCANCODE_CAPSLOCK, key::caps_lock},
    {SDL_SCANCODE_NUMLOCKCLEAR, key::num_lock},
    {SDL_SCANCODE_SCROLLLOCK, key::scroll_lock},
    {SDL_SCANCODE_PRINTSCREEN, key::print_screen},
    {SDL_SCANCODE_PAUSE, key::pause},
    {SDL_SCANCODE_INSERT, key::insert},
    {SDL_SCANCODE_DELETE, key::del},
    {SDL_SCANCODE_HOME, key::home},
    {SDL_SCANCODE_END, key::end},
    {SDL_SCANCODE_PAGEUP, key::page_up},
    {SDL_SCANCODE_PAGEDOWN, key::page_down},
    {SDL_SCANCODE_LEFT, key::left},
    {SDL_SCANCODE_RIGHT, key::right},
    {SDL_SCANCODE_UP, key::up},
    {SDL_SCANCODE_DOWN, key::down},
    {SDL_SCANCODE_APPLICATION, key::context_menu},
    {SDL_SCANCODE_LSHIFT, key::left_shift},
    {SDL_SCANCODE_RSHIFT, key::right_shift},
    {SDL_SCANCODE_LCTRL, key::left_control},
    {SDL_SCANCODE_RCTRL, key::right_control},
    {SDL_SCANCODE_LALT, key::left_alt},
    {SDL_SCANCODE_RALT, key::right_alt},
    {SDL_SCANCODE_LGUI, key::left_system},
    {SDL_SCANCODE_RGUI, key::right_system},
};

int code_by_place(SDL_Scancode place) {
    for (const KeyRun& run : key_runs) {
        // For SDL_SCANCODE_3 the run that starts at SDL_SCANCODE_1 gives offset 2, and so '1' + 2
        // = '3'. A key in front of the run gives a negative offset and is passed over.
        const int offset = place - run.first;
        if (offset >= 0 && offset < run.count) return run.code + offset;
    }
    return key::none;
}

}  // namespace

// Tries the symbol that the layout gives first and the place on the keyboard last. On a French
// layout the key in the place of Q has the symbol a and so gives 'A'. A key in a letter's place
// whose symbol is neither a to z nor one of the marks below still gets a letter, from the table's
// first run.
int key_code_of(const SDL_Keysym& key) {
    if (key.sym >= SDLK_a && key.sym <= SDLK_z) return 'A' + (key.sym - SDLK_a);
    // Some layouts print punctuation where others have a letter, which must not then answer to two keys.
    if (key.sym == SDLK_COMMA) return key::comma;
    // On Dvorak the full stop lies where QWERTY has E. By its place it would give 'E', the same
    // code as the key that prints e.
    if (key.sym == SDLK_PERIOD) return key::period;
    if (key.sym == SDLK_SEMICOLON) return key::semicolon;
    // A French layout has the apostrophe on the key of the digit 4, which has to stay '4' to keep
    // the row of digits whole.
    if (key.sym == SDLK_QUOTE && key.scancode != SDL_SCANCODE_4) return key::apostrophe;
    return code_by_place(key.scancode);
}

}  // namespace eng
