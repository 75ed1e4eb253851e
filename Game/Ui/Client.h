// Everything for drawing in the client's own look, which measures in design units. For Quorvale's look see Kit.h.
#pragma once

#include "Game/Ui/Animation.h"
#include "Game/Ui/ClickSound.h"
#include "Game/Ui/Colours.h"
#include "Game/Ui/DesignSpace.h"
#include "Game/Ui/Drawing.h"
#include "Game/Ui/Fonts.h"
#include "Game/Ui/Toasts.h"
#include "Game/Ui/Widgets.h"
