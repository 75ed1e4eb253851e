// Who sees the player and who may write to him: the account's own choices, sent to the account service at once.
#pragma once

#include "Game/Screens/Context/ScreenContext.h"

namespace brn {

// "Others see" and "Messages from", side by side or one under the other, live only while signed in. Answers the y
// below the last row.
float privacy_panel(ScreenContext& context, float x0, float y, float x1, bool stacked);

}  // namespace brn
