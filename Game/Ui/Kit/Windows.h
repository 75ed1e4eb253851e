// The two kinds of window that kit widgets are drawn in. Both cover the display and set up the layout space.
#pragma once

#include <string_view>

#include "Game/Ui/Kit/LayoutSpace.h"

namespace brn::ui::kit {

// Call end_screen whatever begin_screen answered.
bool begin_screen(const char* name);
void end_screen();
// The same over only a part of the display, which it takes the pointer from; elsewhere the pointer is not the UI's.
// Ended by end_screen too.
bool begin_screen_part(const char* name, Box box);

// While it lives, a popup begun inside a screen window is drawn in the spacing, padding and border of the windows
// outside it, which the screen window sets aside for its own widgets.
class OutsideStyle {
public:
    OutsideStyle();
    ~OutsideStyle();
    OutsideStyle(const OutsideStyle&) = delete;
    OutsideStyle& operator=(const OutsideStyle&) = delete;
};

// A modal dialog with a title band and a close button, which opens by being begun. Call end_window only when it
// answered true. The close button and Escape clear `open`; it opens again if it is still begun after that. A window
// begun after others in the same frame lies over those still open and takes the keys; Escape closes only the top one.
bool begin_window(const char* name, Box box, std::string_view title, bool* open = nullptr);
void end_window();

// Closes the dialog that is being drawn; it must still be ended.
void close_window();

// Makes the next begin_window ignore Escape.
void suppress_escape();

}  // namespace brn::ui::kit
