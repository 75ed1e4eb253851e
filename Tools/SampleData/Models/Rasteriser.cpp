// A depth-buffered triangle filler with several samples a pixel.
#include "Tools/SampleData/Models/Rasteriser.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Engine/Math/Angles.h"

namespace sample::models {
namespace {

// Nine samples a pixel, so the alpha of a smooth edge goes in steps of a ninth.
constexpr int samples_a_side = 3;
// The perspective division needs a depth well above zero, so whatever is nearer than this is cut
// off first.
constexpr float nearest_cm = 1;

// One brightness serves the whole facet. With a unit normal and an exposure of 1 it is 1.34 when
// facing the light, 0.6 when edge-on and 0.48 when turned away; the small middle term keeps shapes
// readable in the shade.
Colour lit(const Facet& facet, float exposure) {
    static const Vec3 to_key_light = eng::normalize({-0.35f, 0.75f, -0.6f});
    const float facing = eng::dot(facet.normal(), to_key_light);
    return facet.colour.shaded(exposure * (0.6f + 0.12f * facing + 0.62f * std::max(facing, 0.0f)));
}

// Adding a half rounds to the nearest byte, so 0.5 becomes 128. Lighting can push a channel above
// 1, and without the clamp it would not fit the byte.
uint8_t to_byte(float share) {
    return static_cast<uint8_t>(std::clamp(share, 0.0f, 1.0f) * 255 + 0.5f);
}

void store(Colour colour, uint8_t* pixel) {
    pixel[0] = to_byte(colour.r);
    pixel[1] = to_byte(colour.g);
    pixel[2] = to_byte(colour.b);
    pixel[3] = to_byte(colour.a);
}

Colour load(const uint8_t* pixel) {
    return rgb(static_cast<uint32_t>(pixel[0] << 16 | pixel[1] << 8 | pixel[2]), static_cast<float>(pixel[3]) / 255);
}

// What is left of a facet in front of the camera: up to four corners.
std::vector<Vec3> clip_to_near_plane(const Facet& facet) {
    // Walks round the outline, keeping corners in front and adding a point wherever an edge
    // crosses the plane, so the winding survives. One corner behind leaves four points, two leave
    // three and three leave none.
    std::vector<Vec3> kept;
    for (size_t index = 0; index < facet.corners.size(); ++index) {
        const Vec3 from = facet.corners[index].position;
        const Vec3 to = facet.corners[(index + 1) % facet.corners.size()].position;
        if (from.z >= nearest_cm) kept.push_back(from);
        // Only an edge with ends on different sides gets here, so the divisor is never zero. From
        // z 3 to z -1 the share is (1 - 3) / (-1 - 3) = 0.5, which lands on z 1.
        if ((from.z >= nearest_cm) != (to.z >= nearest_cm))
            kept.push_back(eng::lerp(from, to, (nearest_cm - from.z) / (to.z - from.z)));
    }
    return kept;
}

// Holds the nearest facet for each sample. Facets are exposed one after another in whatever order
// they come, and develop then averages the samples into pixels.
class Film {
public:
    explicit Film(const Shot& shot)
        : shot_(shot),
          width_(shot.width * samples_a_side),
          height_(shot.height * samples_a_side),
          samples_(static_cast<size_t>(width_) * height_) {}

    void expose(const Facet& facet) {
        // The colour goes in before filling, because fill_row takes the last entry as the facet
        // being drawn. A facet that turns out to be hidden still keeps its entry, so the indices
        // stay right.
        colours_.push_back(lit(facet, shot_.exposure));
        if (shot_.field_of_view <= 0) {
            const auto& [a, b, c] = facet.corners;
            fill(project(a.position), project(b.position), project(c.position));
            return;
        }
        const std::vector<Vec3> corners = clip_to_near_plane(facet);
        // Fans out from the first corner: four corners give the triangles 0-1-2 and 0-2-3, and an
        // empty outline gives none.
        for (size_t index = 2; index < corners.size(); ++index) {
            fill(project(corners[0]), project(corners[index - 1]), project(corners[index]));
        }
    }

    eng::Image develop() const {
        eng::Image image = eng::Image::blank(shot_.width, shot_.height);
        for (int y = 0; y < shot_.height; ++y) {
            for (int x = 0; x < shot_.width; ++x) {
                store(pixel_colour(x, y), image.at(x, y));
            }
        }
        return image;
    }

private:
    // The depth starts as far away as possible, so the first facet to reach a sample takes it. A
    // facet of -1 means that nothing did.
    struct Sample {
        float depth = std::numeric_limits<float>::max();
        int facet = -1;
    };

    // To sample coordinates, with a depth that is linear across the picture.
    Vec3 project(Vec3 point) const {
        const float middle_x = static_cast<float>(width_) / 2;
        const float middle_y = static_cast<float>(height_) / 2;
        if (shot_.field_of_view <= 0) {
            const float zoom = shot_.pixels_a_cm * samples_a_side;
            return {middle_x + (point.x - shot_.centre.x) * zoom, middle_y - (point.y - shot_.centre.y) * zoom,
                    point.z};
        }
        // At 90 degrees, a point 10 up and 10 away lands on the top edge. The depth is -1 / z
        // because that, unlike z, is linear across the picture, and it still grows with distance.
        const float zoom = middle_y / (std::tan(eng::radians(shot_.field_of_view / 2)) * point.z);
        return {middle_x + point.x * zoom, middle_y - point.y * zoom, -1 / point.z};
    }

    // Samples lie at half coordinates: 2.5 gives sample 2 and 2.6 gives 3. Used as an inclusive
    // start and an exclusive end, this lets neighbouring triangles meet without a gap or an
    // overlap. The clamp keeps indices inside the picture.
    static int first_sample_from(float coordinate, int count) {
        return static_cast<int>(std::clamp(std::ceil(coordinate - 0.5f), 0.0f, static_cast<float>(count)));
    }

    void fill(Vec3 top, Vec3 middle, Vec3 bottom) {
        // Solids are closed, so what faces away is hidden anyway.
        if (eng::cross(middle - top, bottom - top).z <= 0) return;
        // Sorts the corners down the picture. The swaps can reverse the winding, so the test for
        // facing away has to come before them.
        if (middle.y < top.y) std::swap(top, middle);
        if (bottom.y < top.y) std::swap(top, bottom);
        if (bottom.y < middle.y) std::swap(middle, bottom);

        const int end_row = first_sample_from(bottom.y, height_);
        for (int row = first_sample_from(top.y, height_); row < end_row; ++row) {
            const float y = static_cast<float>(row) + 0.5f;
            const auto crossing = [y](Vec3 from, Vec3 to) {
                return eng::lerp(from, to, (y - from.y) / (to.y - from.y));
            };
            // One side is the long edge from top to bottom, the other whichever short edge this
            // row crosses. Rows lie between the ends of the edge chosen, so a level edge is never
            // divided by its zero height.
            fill_row(row, crossing(top, bottom), y < middle.y ? crossing(top, middle) : crossing(middle, bottom));
        }
    }

    void fill_row(int row, Vec3 left, Vec3 right) {
        // The long edge may lie on either side. A row without width has no columns, so the
        // division below is not reached.
        if (right.x < left.x) std::swap(left, right);
        const int facet = static_cast<int>(colours_.size()) - 1;
        const int end_column = first_sample_from(right.x, width_);
        for (int column = first_sample_from(left.x, width_); column < end_column; ++column) {
            const float depth = mix(left.z, right.z, (static_cast<float>(column) + 0.5f - left.x) / (right.x - left.x));
            Sample& sample = samples_[static_cast<size_t>(row) * width_ + column];
            // On equal depth the facet exposed first stays.
            if (depth < sample.depth) sample = {depth, facet};
        }
    }

    Colour pixel_colour(int x, int y) const {
        Vec3 sum;
        float covered = 0;
        for (int row = y * samples_a_side; row < (y + 1) * samples_a_side; ++row) {
            for (int column = x * samples_a_side; column < (x + 1) * samples_a_side; ++column) {
                const int facet = samples_[static_cast<size_t>(row) * width_ + column].facet;
                if (facet < 0) continue;
                sum += {colours_[facet].r, colours_[facet].g, colours_[facet].b};
                ++covered;
            }
        }
        if (covered == 0) return clear;
        // The colour is averaged over covered samples only, and coverage goes into alpha. With 3
        // of 9 covered, the edge keeps its full colour at alpha 1/3 instead of darkening.
        return {sum.x / covered, sum.y / covered, sum.z / covered, covered / (samples_a_side * samples_a_side)};
    }

    Shot shot_;
    int width_;  // in samples
    int height_;
    std::vector<Sample> samples_;
    std::vector<Colour> colours_;  // of the facets so far
};

// Looks at the pixel and its four direct neighbours. At the border a neighbour is replaced by the
// pixel itself, since x - 1 would wrap round at 0.
float most_alpha_around(const eng::Image& picture, uint32_t x, uint32_t y) {
    const uint8_t most = std::max(
        {picture.at(x, y)[3], picture.at(x > 0 ? x - 1 : x, y)[3], picture.at(x, y > 0 ? y - 1 : y)[3],
         picture.at(std::min(x + 1, picture.width - 1), y)[3], picture.at(x, std::min(y + 1, picture.height - 1))[3]});
    return static_cast<float>(most) / 255;
}

}  // namespace

// The tighter direction sets the scale. A subject of 20 by 10 cm in 120 by 60 pixels with a margin
// of 10 allows 5 across and 4 down, so 4 is used. Twice the margin must stay below both sides.
Shot framing(const eng::Box& subject, int width, int height, float margin) {
    const float across = (static_cast<float>(width) - 2 * margin) / subject.size().x;
    const float down = (static_cast<float>(height) - 2 * margin) / subject.size().y;
    return {.width = width,
            .height = height,
            .centre = {subject.centre().x, subject.centre().y},
            .pixels_a_cm = std::min(across, down)};
}

eng::Image photograph(const Mesh& mesh, const Shot& shot) {
    Film film(shot);
    for (const Facet& facet : mesh.facets) {
        film.expose(facet);
    }
    return film.develop();
}

eng::Image outlined(const eng::Image& picture, Colour line) {
    // Reads from the untouched picture and writes to a copy; otherwise each new line pixel would
    // count as a neighbour and the line would spread.
    eng::Image result = picture;
    for (uint32_t y = 0; y < picture.height; ++y) {
        for (uint32_t x = 0; x < picture.width; ++x) {
            const Colour own = load(picture.at(x, y));
            // The line lies beneath the picture. A solid pixel keeps its colour, an empty one
            // beside it gets the pure line, and a half-covered one with a solid line gets half of
            // each. The test for alpha above 0 below avoids dividing zero by zero.
            const float alpha = own.a + line.a * most_alpha_around(picture, x, y) * (1 - own.a);
            store(mix(line, own, alpha > 0 ? own.a / alpha : 0).with_alpha(alpha), result.at(x, y));
        }
    }
    return result;
}

}  // namespace sample::models
