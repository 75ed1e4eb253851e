// The canvas: a shape becomes a mask of coverage, scan line by scan line, and a paint is blended through the mask.
#include "Tools/SampleData/Kit/Canvas.h"

#include <cmath>
#include <numeric>

#include "Tools/SampleData/Kit/Parallel.h"

namespace sample {

// Coverage in 0..1 over a rectangle of pixels.
struct Canvas::Mask {
    // The rectangle is in canvas pixels, and left and top may be negative when the shape or its
    // blur hangs over the edge.
    int left = 0, top = 0, width = 0, height = 0;
    // Values lie row by row, width times height of them. While rasterise fills a row it holds
    // changes, and only the running sum makes them coverage.
    std::vector<float> coverage;
};

namespace {

// Coverage is exact along a row and sampled this often across it.
constexpr int lines_per_row = 16;

// Three box blurs in a row are close to a Gaussian.
constexpr int blur_passes = 3;

// The position is in pixels from the left edge of the mask, not of the canvas.
struct Crossing {
    float x;
    int turn;  // +1 entering a clockwise outline, -1 leaving it
};

// Where the shape's edges cross the scan lines 0..line_count, grouped by line.
std::vector<std::vector<Crossing>> find_crossings(const Shape& shape, int line_count) {
    std::vector<std::vector<Crossing>> lines(static_cast<size_t>(line_count));
    // Line n is sampled at height (n + 0.5) / 16, and this finds the first line at or below y. For
    // y = 1 it gives 16, sampled at 1.03. Clamping drops the parts of an edge above or below the
    // mask.
    const auto first_line_from = [line_count](float y) {
        return static_cast<int>(std::clamp(std::ceil(y * lines_per_row - 0.5f), 0.0f, static_cast<float>(line_count)));
    };
    for (const Points& outline : shape.outlines()) {
        for (size_t index = 0; index < outline.size(); ++index) {
            const Point from = outline[index];
            const Point to = outline[(index + 1) % outline.size()];
            // The end line is left out, so a corner shared by two edges is not counted twice. A
            // level edge gets no lines at all, which also keeps the division below from meeting
            // zero.
            const int end = first_line_from(std::max(from.y, to.y));
            for (int line = first_line_from(std::min(from.y, to.y)); line < end; ++line) {
                const float y = (static_cast<float>(line) + 0.5f) / lines_per_row;
                const float x = mix(from.x, to.x, (y - from.y) / (to.y - from.y));
                lines[static_cast<size_t>(line)].push_back({x, to.y < from.y ? 1 : -1});
            }
        }
    }
    return lines;
}

// Adds one scan line to a row that holds the change in coverage from each pixel to the next.
void add_scan_line(std::vector<Crossing>& crossings, float* changes, int width) {
    std::ranges::sort(crossings, {}, &Crossing::x);
    int winding = 0;
    for (const Crossing& crossing : crossings) {
        const bool was_inside = winding > 0;
        winding += crossing.turn;
        // Only a change between inside and outside matters. Where two clockwise outlines overlap,
        // the winding goes 1, 2, 1 and the inner crossings are skipped, while a reversed outline
        // brings it back to 0 and cuts a hole.
        if (was_inside == (winding > 0)) continue;
        // A crossing left of the mask counts from its first pixel, so a shape that began outside
        // still covers the row.
        const float x = std::max(crossing.x, 0.0f);
        // The crossings are sorted, so those that follow lie beyond the right edge too.
        if (!(x < static_cast<float>(width))) return;
        const int pixel = static_cast<int>(x);
        const float step = (was_inside ? -1.0f : 1.0f) / lines_per_row;
        // Entering at x = 2.25 puts 0.75 / 16 into pixel 2 and 0.25 / 16 into pixel 3. The running
        // sum then gives pixel 2 three quarters of the line's share and the pixels after it the
        // whole.
        const float carried = step * (x - static_cast<float>(pixel));
        changes[pixel] += step - carried;
        if (pixel + 1 < width) changes[pixel + 1] += carried;
    }
}

// Averages each of `count` values, `stride` apart, with those within `radius`.
void blur_line(float* values, int count, int stride, int radius, std::vector<float>& sums) {
    // Entry k holds the sum of the first k values, so a window's total is one subtraction whatever
    // the radius, and the values can be overwritten in place.
    sums.assign(1, 0.0f);
    for (int index = 0; index < count; ++index) {
        sums.push_back(sums.back() + values[index * stride]);
    }
    for (int index = 0; index < count; ++index) {
        const float total = sums[static_cast<size_t>(std::min(index + radius + 1, count))] -
                            sums[static_cast<size_t>(std::max(index - radius, 0))];
        // The divisor stays the full window even at the ends, so what lies outside counts as zero
        // and the blur fades out there.
        values[index * stride] = total / static_cast<float>(2 * radius + 1);
    }
}

Colour premultiplied(Colour colour) {
    return colour.shaded(colour.a);
}
Colour unpremultiplied(Colour colour) {
    // A fully transparent pixel has no colour to recover, and dividing by its alpha would fail.
    return colour.a > 0 ? colour.shaded(1 / colour.a) : clear;
}

// `under` and the result are premultiplied; `paint` is not.
Colour blended(Colour under, Colour paint, float coverage, Blend blend) {
    const float amount = paint.a * coverage;
    switch (blend) {
        case Blend::over: return mix(under, paint.with_alpha(1), amount);
        // Giving the paint the alpha already there leaves the pixel's alpha unchanged, so paint
        // shows only where something was drawn before.
        case Blend::inside: return mix(under, premultiplied(paint.with_alpha(under.a)), amount);
        case Blend::erase: return mix(under, clear, amount);
        case Blend::multiply:
            return mix(under, {under.r * paint.r, under.g * paint.g, under.b * paint.b, under.a}, amount);
        case Blend::add:
            // The sums may pass 1 here and are cut off only when the pixel is stored.
            return {under.r + paint.r * amount, under.g + paint.g * amount, under.b + paint.b * amount,
                    mix(under.a, 1, amount)};
    }
    return under;
}

void store(Colour colour, uint8_t* pixel) {
    for (const float share : {colour.r, colour.g, colour.b, colour.a}) {
        *pixel++ = static_cast<uint8_t>(std::clamp(share, 0.0f, 1.0f) * 255 + 0.5f);
    }
}

int wrapped(int position, int size) {
    // The remainder of a negative number is negative in C++, so the size is added first: -1 in a
    // width of 100 becomes 99.
    return (position % size + size) % size;
}

}  // namespace

// Members are initialised in the order the class declares them, so bounds_ must come before width_
// and height_, and those before pixels_.
Canvas::Canvas(int width, int height, Colour background, float scale)
    : bounds_{0, 0, static_cast<float>(width), static_cast<float>(height)},
      scale_(scale),
      width_(static_cast<int>(std::lround(bounds_.right * scale))),
      height_(static_cast<int>(std::lround(bounds_.bottom * scale))),
      pixels_(static_cast<size_t>(width_ * height_), premultiplied(background)) {}

Point Canvas::centre_of(int x, int y) const {
    return {(static_cast<float>(x) + 0.5f) / scale_, (static_cast<float>(y) + 0.5f) / scale_};
}

// The mask reaches `margin` pixels beyond the shape, and no further than that beyond the canvas unless it wraps.
Canvas::Mask Canvas::rasterise(const Shape& shape, int margin) const {
    const Shape in_pixels = shape.scaled(scale_);
    const Rect reach = in_pixels.bounds().inset(-static_cast<float>(margin));
    const auto limited = [&](float position, int size) {
        // Without wrapping, the mask keeps just enough beyond the canvas for the blur to bring
        // coverage back in. With wrapping it may reach a full canvas size past each side.
        const int overhang = wrapping_ ? size : margin;
        return static_cast<int>(
            std::clamp(position, static_cast<float>(-overhang), static_cast<float>(size + overhang)));
    };
    Mask mask;
    mask.left = limited(std::floor(reach.left), width_);
    mask.top = limited(std::floor(reach.top), height_);
    mask.width = limited(std::ceil(reach.right), width_) - mask.left;
    mask.height = limited(std::ceil(reach.bottom), height_) - mask.top;
    // A shape wholly out of reach yields an empty mask, which the blur and the painting pass over.
    if (mask.width <= 0 || mask.height <= 0) return {};
    mask.coverage.resize(static_cast<size_t>(mask.width * mask.height));

    // find_crossings counts lines from 0, so the shape is moved to put the mask's corner at the
    // origin.
    const Point corner = {static_cast<float>(mask.left), static_cast<float>(mask.top)};
    auto lines = find_crossings(in_pixels.moved(corner * -1), mask.height * lines_per_row);
    for (int y = 0; y < mask.height; ++y) {
        float* row = &mask.coverage[static_cast<size_t>(y * mask.width)];
        for (int line = y * lines_per_row; line < (y + 1) * lines_per_row; ++line) {
            add_scan_line(lines[static_cast<size_t>(line)], row, mask.width);
        }
        std::partial_sum(row, row + mask.width, row);
    }
    return mask;
}

void Canvas::paint_mask(const Mask& mask, const Paint& paint, Blend blend) {
    // Running sums can leave tiny remainders where there should be nothing. This limit is about an
    // eighth of one step in an 8-bit channel.
    constexpr float invisible = 1.0f / 2048;
    const float* coverage = mask.coverage.data();
    for (int y = mask.top; y < mask.top + mask.height; ++y) {
        for (int x = mask.left; x < mask.left + mask.width; ++x, ++coverage) {
            const bool outside = x < 0 || y < 0 || x >= width_ || y >= height_;
            if (*coverage < invisible || (outside && !wrapping_)) continue;
            const int index = outside ? wrapped(y, height_) * width_ + wrapped(x, width_) : y * width_ + x;
            Colour& pixel = pixels_[static_cast<size_t>(index)];
            // The paint is looked up at the unwrapped position, so a gradient runs on smoothly
            // across the seam.
            pixel = blended(pixel, paint.at(centre_of(x, y)), std::min(*coverage, 1.0f), blend);
        }
    }
}

void Canvas::fill(const Shape& shape, const Paint& paint, Blend blend) {
    paint_mask(rasterise(shape, 0), paint, blend);
}

void Canvas::shadow(const Shape& shape, Point offset, float blur, const Paint& paint, Blend blend) {
    // The blur is given in drawn units: 4 at a scale of 2 makes a radius of 4 pixels, and three
    // passes then need a margin of 12. A blur of 0 skips the passes and leaves a sharp edge.
    const int radius = static_cast<int>(std::ceil(blur * scale_ / 2));
    Mask mask = rasterise(shape.moved(offset), radius * blur_passes);
    std::vector<float> sums;
    for (int pass = 0; pass < blur_passes && radius > 0; ++pass) {
        for (int y = 0; y < mask.height; ++y) {
            blur_line(mask.coverage.data() + y * mask.width, mask.width, 1, radius, sums);
        }
        // A column is a line whose values lie one mask width apart.
        for (int x = 0; x < mask.width; ++x) {
            blur_line(mask.coverage.data() + x, mask.height, mask.width, radius, sums);
        }
    }
    paint_mask(mask, paint, blend);
}

// The callback receives the position in drawn units and a colour that is not premultiplied, and
// must return one of the same kind.
void Canvas::filter(const std::function<Colour(Point, Colour)>& filter) {
    Colour* pixel = pixels_.data();
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x, ++pixel) {
            *pixel = premultiplied(filter(centre_of(x, y), unpremultiplied(*pixel)));
        }
    }
}

eng::Image Canvas::image() const {
    const auto pixel_at = [&](int x, int y) {
        return pixels_[static_cast<size_t>(std::clamp(y, 0, height_ - 1) * width_ + std::clamp(x, 0, width_ - 1))];
    };
    eng::Image image = eng::Image::blank(static_cast<uint32_t>(width_), static_cast<uint32_t>(height_));
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const Colour own = pixel_at(x, y);
            Colour source = own;
            // An empty pixel takes the colour of its most opaque neighbour but keeps alpha 0, so
            // smooth sampling at an edge does not mix in black.
            if (own.a <= 0) {
                source = std::ranges::max(
                    {pixel_at(x - 1, y), pixel_at(x + 1, y), pixel_at(x, y - 1), pixel_at(x, y + 1)}, {}, &Colour::a);
            }
            store(unpremultiplied(source).with_alpha(own.a),
                  image.at(static_cast<uint32_t>(x), static_cast<uint32_t>(y)));
        }
    }
    return image;
}

eng::Image render_image(int width, int height, const std::function<Colour(float u, float v)>& shader) {
    eng::Image image = eng::Image::blank(static_cast<uint32_t>(width), static_cast<uint32_t>(height));
    // Rows are handed to parallel_for, so the shader must bear being called from several threads
    // at once. Positions are pixel centres: in a width of 4 the first u is 0.125.
    parallel_for(image.height, [&](size_t y) {
        const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
        for (uint32_t x = 0; x < image.width; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
            store(shader(u, v), image.at(x, static_cast<uint32_t>(y)));
        }
    });
    return image;
}

}  // namespace sample
