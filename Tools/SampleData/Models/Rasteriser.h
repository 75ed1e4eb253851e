// Pictures of meshes, drawn on the processor: shop and HUD pictures come from the same shapes as the models.
#pragma once

#include "Engine/Core/Image.h"
#include "Tools/SampleData/Kit/Shape.h"
#include "Tools/SampleData/Models/Mesh.h"

namespace sample::models {

// The camera stands at the origin and looks along +z; turn and move the mesh to choose the view.
struct Shot {
    int width = 0;
    int height = 0;
    float field_of_view = 0;  // vertical, in degrees; 0 for a parallel view
    Point centre{};           // for a parallel view: the x and y in the middle of the picture
    float pixels_a_cm = 1;    // for a parallel view
    float exposure = 1;
};

// A parallel view in which `subject` is as large as leaves `margin` pixels free.
Shot framing(const eng::Box& subject, int width, int height, float margin);

// Lit from the upper left, with smooth edges, on a clear ground.
eng::Image photograph(const Mesh& mesh, const Shot& shot);

// Puts a thin line of this colour around everything in the picture, so that it reads on any background.
eng::Image outlined(const eng::Image& picture, Colour line);

}  // namespace sample::models
