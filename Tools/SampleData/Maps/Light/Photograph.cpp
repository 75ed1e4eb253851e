// Casts one ray for each pixel, and a few more where two surfaces meet.
#include "Tools/SampleData/Maps/Light/Photograph.h"

#include "Data/Maps/Map.h"
#include "Tools/SampleData/Kit/Canvas.h"
#include "Tools/SampleData/Kit/Parallel.h"

namespace sample::maps {
namespace {

// Draws a view of a scene from its baked light in two steps. A camera first casts a ray through
// the middle of each pixel, and a table keeps the colours with the surfaces they came from. The
// second step compares neighbours in that table and casts three more rays where a visible edge
// runs, so the table must be complete by then. Looking changes nothing in the camera, which lets
// the rows be worked on in parallel.
constexpr float half_view_width = 0.85f;  // at a distance of 1
constexpr float sight_cm = 40000;
constexpr float haze_cm = 45000;
constexpr float halo_cm = 110;
constexpr Colour halo_colour = rgb(0xFFD08C);
constexpr Point edge_samples[] = {{-0.33f, -0.2f}, {0.33f, -0.2f}, {0, 0.36f}};

struct Sample {
    Colour colour;
    int surface = -2;  // the sky
};

class Camera {
public:
    // Members are initialised in the order of their declaration, and this relies on it: right_
    // uses forward_, up_ uses both, and pixel_ uses middle_. The view must not point straight up
    // or down, where the cross product vanishes.
    Camera(const Scene& scene, const SceneRays& rays, const Lightmap& lightmap, Viewpoint viewpoint, Point size)
        : scene_(scene),
          rays_(rays),
          lightmap_(lightmap),
          eye_(viewpoint.eye),
          forward_(eng::normalize(viewpoint.target - viewpoint.eye)),
          right_(eng::normalize(eng::cross({0, 1, 0}, forward_))),
          up_(eng::cross(forward_, right_)),
          middle_(size * 0.5f),
          pixel_(half_view_width / middle_.x) {
        for (const Placement& object : scene.objects) {
            const Vec3 glow = object.transform.row(3);
            // Sight is tested to a point 55 cm in front of the lamp, so that what it hangs on does
            // not hide it. One answer serves for the whole halo, which is then drawn over whatever
            // is nearer.
            const Vec3 before_its_lamp = glow + eng::normalize(eye_ - glow) * (halo_cm / 2);
            if (object.model->is_light() && !rays.trace(eye_, before_its_lamp)) glows_in_view_.push_back(glow);
        }
    }

    Sample look(Point at) const {
        const Vec3 direction =
            eng::normalize(forward_ + (right_ * (at.x - middle_.x) + up_ * (middle_.y - at.y)) * pixel_);
        const Sighting seen = rays_.trace(eye_, eye_ + direction * sight_cm);
        if (!seen) return {with_halos(scene_.weather->sky_at(direction), direction)};
        return {with_halos(shade(seen, direction), direction), seen.facet->surface};
    }

private:
    Vec3 light_on(const Sighting& seen) const {
        if (seen.facet->surface != Facet::of_an_object) {
            return lightmap_.chart(seen.facet->surface).light_at(seen.point) * lightmap_gain;
        }
        // Objects have no chart, so they get the ambient colour of a default map, and sun without
        // cast shadows.
        static const Vec3 ambient = qv::Map().ambient_colour;
        const Colour sun = scene_.weather->sunlight.shaded(lightmap_gain);
        return ambient +
               Vec3{sun.r, sun.g, sun.b} * std::max(0.0f, eng::dot(seen.normal, scene_.weather->towards_sun()));
    }

    Colour shade(const Sighting& seen, const Vec3& direction) const {
        const float distance = eng::distance(eye_, seen.point);
        // A slanting view stretches a pixel in one direction only, hence the root: a cosine of
        // 0.25 doubles the footprint. The floor of 0.05 keeps it from growing beyond about 4.5
        // times.
        const float slant = std::sqrt(std::max(0.05f, -eng::dot(direction, seen.normal)));
        const Colour base = seen.facet->colour_at(seen.point, distance * pixel_ / slant);
        const Vec3 light = light_on(seen);
        const Colour lit{base.r * light.x, base.g * light.y, base.b * light.z};
        // Haze takes half of the colour at haze_cm, and about 0.47 at the end of sight, from 40000
        // / 85000.
        return mix(lit, scene_.weather->horizon, distance / (distance + haze_cm));
    }

    Colour with_halos(Colour colour, const Vec3& direction) const {
        for (const Vec3& glow : glows_in_view_) {
            const Vec3 offset = glow - eye_;
            // How far the view ray passes from the lamp. For a lamp behind the eye, the distance
            // is taken from the eye itself.
            const float miss = eng::distance(offset, direction * std::max(0.0f, eng::dot(offset, direction)));
            const float inside = std::max(0.0f, 1 - miss / halo_cm);
            colour = mix(colour, halo_colour, inside * inside * inside);
        }
        return colour;
    }

    const Scene& scene_;
    const SceneRays& rays_;
    const Lightmap& lightmap_;
    Vec3 eye_, forward_, right_, up_;
    Point middle_;
    float pixel_;  // its width at a distance of 1
    std::vector<Vec3> glows_in_view_;
};

}  // namespace

eng::Image photograph(const Scene& scene, const SceneRays& rays, const Lightmap& lightmap, Viewpoint viewpoint,
                      int width, int height) {
    const Camera camera(scene, rays, lightmap, viewpoint, {static_cast<float>(width), static_cast<float>(height)});
    std::vector<Sample> samples(width * height);
    parallel_for(height, [&](size_t y) {
        for (int x = 0; x < width; ++x) {
            samples[y * width + x] = camera.look({x + 0.5f, y + 0.5f});
        }
    });

    const auto sample_at = [&](int x, int y) -> const Sample& {
        return samples[std::clamp(y, 0, height - 1) * width + std::clamp(x, 0, width - 1)];
    };
    return render_image(width, height, [&](float u, float v) {
        const Point centre{u * width, v * height};
        const int x = static_cast<int>(centre.x);
        const int y = static_cast<int>(centre.y);
        const Sample& own = sample_at(x, y);
        const auto stands_out = [&](const Sample& other) {
            // Both must differ. Two walls that meet in nearly the same light need no extra rays,
            // and detail within one surface is left as it is.
            return other.surface != own.surface && std::abs(other.colour.g - own.colour.g) > 0.06f;
        };
        Colour colour = own.colour;
        if (stands_out(sample_at(x - 1, y)) || stands_out(sample_at(x + 1, y)) || stands_out(sample_at(x, y - 1)) ||
            stands_out(sample_at(x, y + 1))) {
            float taken = 1;
            for (const Point offset : edge_samples) {
                // A running mean: shares of 1/2, 1/3 and 1/4 leave each of the four samples with a
                // quarter.
                colour = mix(colour, camera.look(centre + offset).colour, 1 / ++taken);
            }
        }
        return colour.with_alpha(1);
    });
}

}  // namespace sample::maps
