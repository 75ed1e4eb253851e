// The pictures seen through a scope, 4:3: a round clear view in a black tube, with a reticle. The middle pixel stays
// clear and the reticle keeps off the middle row and column, because the game measures the opening along them.
#include <cmath>
#include <string>

#include "Tools/SampleData/Hud/Families.h"
#include "Tools/SampleData/Kit/Encoders.h"

namespace sample::hud {
namespace {

constexpr int width = 800;
constexpr int height = 600;
constexpr Point centre = {400, 300};
constexpr float gap = 4;  // between the chevron's and the dots' figures and the middle lines

enum class Reticle {
    posts,     // heavy posts from the rim, stopping short of the middle
    chevron,   // a chevron under the middle with a range scale
    mil_dots,  // rows of dots in the four quarters
    circle,    // a small broken circle round the middle
};

struct Scope {
    const char* name;
    Reticle reticle;
    float radius;  // of the clear view
};

constexpr Scope scopes[] = {
    {"scope2.bmp", Reticle::posts, 290},
    {"scope1.tga", Reticle::mil_dots, 290},
    {"scope_evl_scar_h.tga", Reticle::chevron, 270},
    {"scope_msg90dmr.tga", Reticle::mil_dots, 280},
    {"scope_m200.tga", Reticle::posts, 295},
    {"scope_mg36.tga", Reticle::circle, 260},
    {"scope_gold_scar.tga", Reticle::chevron, 280},
};

// A bar along each side of a middle line, leaving that one row or column of pixels clear between them: from afar
// a single line.
Shape beside_line(bool horizontal, float from, float to, float thickness) {
    const float low = std::min(from, to);
    const float high = std::max(from, to);
    if (horizontal) {
        return Shape::box({low, centre.y - thickness, high, centre.y}) +
               Shape::box({low, centre.y + 1, high, centre.y + 1 + thickness});
    }
    return Shape::box({centre.x - thickness, low, centre.x, high}) +
           Shape::box({centre.x + 1, low, centre.x + 1 + thickness, high});
}

Shape reticle(const Scope& scope) {
    const float r = scope.radius;
    Shape shape;
    switch (scope.reticle) {
        case Reticle::posts:
            shape +=
                beside_line(true, centre.x - r, centre.x - 90, 3) + beside_line(true, centre.x + 90, centre.x + r, 3);
            shape += beside_line(false, centre.y + 90, centre.y + r, 3);
            shape += beside_line(true, centre.x - 80, centre.x - 12, 0.8f) +
                     beside_line(true, centre.x + 12, centre.x + 80, 0.8f);
            shape += beside_line(false, centre.y - r, centre.y - 12, 0.8f) +
                     beside_line(false, centre.y + 12, centre.y + 80, 0.8f);
            break;
        case Reticle::chevron:
            shape += Shape::stroke({{centre.x - 24, centre.y + 30}, {centre.x - gap - 1, centre.y + 10}}, 2.5f);
            shape += Shape::stroke({{centre.x + 24, centre.y + 30}, {centre.x + gap + 1, centre.y + 10}}, 2.5f);
            for (int step = 1; step <= 4; ++step) {
                const float y = centre.y + 30 + 28.0f * static_cast<float>(step);
                const float half = 22 - 4.0f * static_cast<float>(step);
                shape += Shape::box({centre.x - gap - half, y, centre.x - gap, y + 1.5f}) +
                         Shape::box({centre.x + gap, y, centre.x + gap + half, y + 1.5f});
            }
            shape += beside_line(true, centre.x - r, centre.x - 150, 1.2f) +
                     beside_line(true, centre.x + 150, centre.x + r, 1.2f);
            break;
        case Reticle::mil_dots:
            shape += beside_line(true, centre.x - r, centre.x - 10, 0.8f) +
                     beside_line(true, centre.x + 10, centre.x + r, 0.8f);
            shape += beside_line(false, centre.y - r, centre.y - 10, 0.8f) +
                     beside_line(false, centre.y + 10, centre.y + r, 0.8f);
            for (int step = 1; step <= 4; ++step) {
                const float d = 40.0f * static_cast<float>(step);
                for (const float side : {-1.0f, 1.0f}) {
                    shape += Shape::circle({centre.x + side * d, centre.y - gap - 5}, 2.5f) +
                             Shape::circle({centre.x + side * d, centre.y + gap + 5}, 2.5f);
                    shape += Shape::circle({centre.x - gap - 5, centre.y + side * d}, 2.5f) +
                             Shape::circle({centre.x + gap + 5, centre.y + side * d}, 2.5f);
                }
            }
            break;
        case Reticle::circle:
            for (int quarter = 0; quarter < 4; ++quarter) {
                const float from = 90.0f * static_cast<float>(quarter) + 12;
                shape += Shape::stroke(arc(centre, 36, from, from + 66), 2);
            }
            shape += beside_line(true, centre.x - r, centre.x - 60, 1.5f) +
                     beside_line(true, centre.x + 60, centre.x + r, 1.5f);
            shape += beside_line(false, centre.y + 60, centre.y + r, 1.5f);
            break;
    }
    return shape;
}

// Opaque white on black: white is clear. The game turns it into a mask.
eng::Image opaque_scope(const Scope& scope) {
    Canvas canvas(width, height, black);
    canvas.fill(Shape::circle(centre, scope.radius), white);
    canvas.fill(Shape::ring(centre, scope.radius, 10), grey(0.25f));
    canvas.fill(reticle(scope), black);
    return canvas.image();
}

// With alpha: a tube that darkens towards its rim, a faint glint on the glass and a black reticle.
eng::Image clear_scope(const Scope& scope) {
    Canvas canvas(width, height);
    const Shape view = Shape::circle(centre, scope.radius);
    canvas.fill(Shape::box(canvas.bounds().inset(-2)) - view, black);
    canvas.fill(view, Paint::radial(centre, scope.radius, {{0, clear}, {0.86f, clear}, {1, black.with_alpha(0.9f)}}));
    canvas.fill(Shape::stroke(arc(centre, scope.radius - 28, 200, 240), 6), white.with_alpha(0.06f));
    canvas.fill(reticle(scope), black);
    return canvas.image();
}

}  // namespace

void add_scopes(Collector& files) {
    for (const Scope& scope : scopes) {
        const std::string name = std::string("scope/") + scope.name;
        if (name.ends_with(".bmp")) {
            files.add(LibraryKind::effect, name, encode_bmp(opaque_scope(scope)));
        } else {
            files.add(LibraryKind::effect, name, encode_tga(clear_scope(scope)));
        }
    }
}

}  // namespace sample::hud
