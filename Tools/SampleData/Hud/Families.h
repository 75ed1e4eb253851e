// The families of HUD art, each in a source file of its own, and the touches they share.
#pragma once

#include "Engine/Core/Image.h"
#include "Tools/SampleData/Kit/Canvas.h"
#include "Tools/SampleData/Kit/Collector.h"

namespace sample::hud {

void add_kill_effects(Collector& files);
void add_objective_marks(Collector& files);
void add_horror_art(Collector& files);
void add_scopes(Collector& files);

// A ".bmp" has no alpha: the game keys out pure blue reached from its edges, so the clear parts become pure blue and
// the half-covered rim is settled to one side or the other.
eng::Image keyed_on_blue(const eng::Image& picture);

// A dark plate with a rim of `metal`, the ground of the HUD's icons.
void icon_plate(Canvas& canvas, Rect plate, Colour metal, float corner);

}  // namespace sample::hud
