// An anti-aliased drawing surface. Pixel (x, y) covers the square from (x, y) to (x + 1, y + 1), so an edge on whole
// numbers is sharp.
//
//   Canvas canvas(96, 32);
//   const Shape plate = Shape::box(canvas.bounds().inset(2), 4);
//   canvas.shadow(plate, {0, 1}, 2, black.with_alpha(0.6f));
//   canvas.fill(plate, Paint::vertical(canvas.bounds(), rgb(0x4A5A66), rgb(0x222A30)));
//   canvas.fill(lettering("JOIN", canvas.bounds().centre(), {.height = 11}), white);
//   files.add(LibraryKind::lobby, "join.tga", encode_tga(canvas.image()));
#pragma once

#include "Tools/SampleData/Kit/Lettering.h"
#include "Tools/SampleData/Kit/Paint.h"

namespace sample {

enum class Blend {
    over,      // paint on top
    inside,    // paint only where there already is something, keeping its alpha
    add,       // light
    multiply,  // shade or tint what is there
    erase,     // take away as much as the paint's alpha
};

class Canvas {
public:
    // With a scale of 2 the picture has twice the pixels each way, while drawing still uses width x height.
    Canvas(int width, int height, Colour background = clear, float scale = 1);

    Rect bounds() const { return bounds_; }

    // Makes whatever crosses an edge come back in on the other side, for textures that tile.
    void set_wrapping(bool wrapping) { wrapping_ = wrapping; }

    void fill(const Shape& shape, const Paint& paint, Blend blend = Blend::over);
    void fill(Rect rect, const Paint& paint, Blend blend = Blend::over) { fill(Shape::box(rect), paint, blend); }

    // Fills the shape moved by `offset`, its edge fading over about `blur` each way. With a light paint, a glow.
    void shadow(const Shape& shape, Point offset, float blur, const Paint& paint, Blend blend = Blend::over);

    void draw(const eng::Image& picture, Rect into) { fill(into, Paint::picture(picture, into)); }

    // Replaces every pixel by what `filter` makes of its place and its colour.
    void filter(const std::function<Colour(Point, Colour)>& filter);

    // Clear pixels beside painted ones take their colour, so that a filtered sprite gets no dark fringe.
    eng::Image image() const;

private:
    struct Mask;

    void paint_mask(const Mask& mask, const Paint& paint, Blend blend);
    Mask rasterise(const Shape& shape, int margin) const;
    Point centre_of(int x, int y) const;

    Rect bounds_;
    float scale_;
    int width_;  // in pixels
    int height_;
    bool wrapping_ = false;
    std::vector<Colour> pixels_;  // premultiplied
};

// A picture from a function of (u, v), both 0..1 and taken at the pixels' centres; the rows are made in parallel.
eng::Image render_image(int width, int height, const std::function<Colour(float u, float v)>& shader);

}  // namespace sample
