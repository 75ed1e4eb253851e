// Text as a Shape, so that it takes gradients, borders, shadows and slants like any other figure.
#pragma once

#include <string_view>

#include "Tools/SampleData/Kit/Shape.h"

namespace sample {

enum class Typeface {
    display,    // Play Bold: titles, signs, numbers
    condensed,  // Roboto Condensed Bold: captions
    plain,      // Roboto Regular
};

enum class Align { left, centre, right };

struct TextStyle {
    float height = 12;  // of a capital letter
    Typeface face = Typeface::condensed;
    Align align = Align::centre;
    float tracking = 0;   // added between letters
    float max_width = 0;  // a longer text is made smaller to fit; 0 for no limit
};

// One line of ASCII text. The anchor lies halfway up the capitals, at the side that the style aligns to.
Shape lettering(std::string_view text, Point anchor, const TextStyle& style);

// The font files are installed by scripts/setup; without them all lettering is empty.
bool typefaces_are_installed();

}  // namespace sample
