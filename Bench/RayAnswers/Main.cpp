// The answers of the collision queries along the ray benchmark's rays, as one hash, and the time of the closest-hit
// rays alone. A change meant only to be faster must leave the hash as it was; its time is compared by running the
// program of the build before and the new one in turns, which the shared machine leaves fairer than one run of each.
//   bench_ray_answers [PASSES]   PASSES of the rays, the best of which is printed (8 when not given)
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Bench/Support/Measure.h"
#include "Bench/Support/RayScene.h"
#include "Data/Collision/CollisionWorld.h"

namespace {

// FNV-1a over the bytes of each answer.
class AnswerHash {
public:
    template <class Value>
    void add(const Value& value) {
        unsigned char bytes[sizeof value];
        std::memcpy(bytes, &value, sizeof value);
        for (const unsigned char byte : bytes) {
            value_ = (value_ ^ byte) * 0x100000001b3ULL;
        }
    }
    void add(const eng::Vec3& v) {
        add(v.x);
        add(v.y);
        add(v.z);
    }
    void add(const eng::CollisionHit& hit) {
        add(hit.fraction);
        add(hit.triangle);
        add(hit.normal);
        add(hit.back_face);
        add(hit.start_solid);
        add(hit.surface);
        add(hit.point);
    }
    uint64_t value() const { return value_; }

private:
    uint64_t value_ = 0xcbf29ce484222325ULL;
};

}  // namespace

int main(int argc, char** argv) {
    const int passes = argc > 1 ? std::atoi(argv[1]) : 8;
    const bench::Mesh mesh = bench::test_mesh();
    eng::CollisionWorld world;
    world.build(mesh.vertices, mesh.indices, bench::test_surfaces(mesh));
    const std::vector<bench::Ray> rays = bench::random_rays(world.bounds(), 200000);

    AnswerHash hash;
    for (size_t i = 0; i < rays.size(); ++i) {
        hash.add(world.raycast(rays[i].from, rays[i].to));
        if (i % 4 != 0) continue;
        hash.add(world.sweep_box(rays[i].from, rays[i].to, {16, 36, 16}));
        hash.add(world.wall_thickness(rays[i].from, rays[i].to, 1000));
    }

    float sink = 0;
    const double seconds = bench::best_seconds(passes, [&] {
        for (const bench::Ray& ray : rays) {
            sink += world.raycast(ray.from, ray.to).fraction;
        }
    });
    std::printf("ray_answers_hash %016llx fnv1a\n", static_cast<unsigned long long>(hash.value()));
    std::printf("ray_answers_rays_per_second %.6g rays/s\n", static_cast<double>(rays.size()) / seconds);
    std::printf("# %g\n", static_cast<double>(sink));
    return 0;
}
