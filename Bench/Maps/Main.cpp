// Ray casts against the collision world, ours beside Embree's on the same rays, and through the sample maps' worlds;
// and loading the largest map for a match.
#include <embree3/rtcore.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "Bench/Support/Measure.h"
#include "Bench/Support/RayScene.h"
#include "Data/Maps/MapCatalog.h"
#include "Server/Maps/ServerMap.h"

namespace {

using bench::Mesh;
using bench::Ray;
using eng::Vec3;

// Passes of each side, taken in turns: a shared machine's load drifts, and passes side by side meet much the same
// load, where all of ours and then all of theirs would not. Which side goes first swaps every turn, so that neither
// always follows the other into a warm or a cold cache. The best pass of each is kept.
double rays_vs_embree() {
    constexpr int turns = 8;
    const Mesh mesh = bench::test_mesh();
    eng::CollisionWorld world;
    world.build(mesh.vertices, mesh.indices, bench::test_surfaces(mesh));
    const std::vector<Ray> rays = bench::random_rays(world.bounds(), 200000);

    RTCDevice device = rtcNewDevice("threads=1");
    RTCScene scene = rtcNewScene(device);
    RTCGeometry geometry = rtcNewGeometry(device, RTC_GEOMETRY_TYPE_TRIANGLE);
    auto* vertices = static_cast<float*>(rtcSetNewGeometryBuffer(geometry, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT3,
                                                                 3 * sizeof(float), mesh.vertices.size()));
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        vertices[3 * i] = mesh.vertices[i].x;
        vertices[3 * i + 1] = mesh.vertices[i].y;
        vertices[3 * i + 2] = mesh.vertices[i].z;
    }
    auto* indices = static_cast<unsigned*>(rtcSetNewGeometryBuffer(geometry, RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT3,
                                                                   3 * sizeof(unsigned), mesh.indices.size() / 3));
    std::copy(mesh.indices.begin(), mesh.indices.end(), indices);
    rtcCommitGeometry(geometry);
    rtcAttachGeometry(scene, geometry);
    rtcReleaseGeometry(geometry);
    rtcCommitScene(scene);

    size_t our_hits = 0, their_hits = 0, disagreements = 0;
    std::vector<float> ours_fraction(rays.size()), theirs_fraction(rays.size());
    const auto our_pass = [&] {
        our_hits = 0;
        for (size_t i = 0; i < rays.size(); ++i) {
            const eng::CollisionHit hit = world.raycast(rays[i].from, rays[i].to);
            ours_fraction[i] = hit.fraction;
            our_hits += hit.triangle >= 0;
        }
    };
    RTCIntersectContext context;
    const auto their_pass = [&] {
        their_hits = 0;
        for (size_t i = 0; i < rays.size(); ++i) {
            rtcInitIntersectContext(&context);
            RTCRayHit hit{};
            const Vec3 motion = rays[i].to - rays[i].from;
            hit.ray.org_x = rays[i].from.x;
            hit.ray.org_y = rays[i].from.y;
            hit.ray.org_z = rays[i].from.z;
            hit.ray.dir_x = motion.x;
            hit.ray.dir_y = motion.y;
            hit.ray.dir_z = motion.z;
            hit.ray.tnear = 0;
            hit.ray.tfar = 1;
            hit.ray.mask = ~0U;
            hit.hit.geomID = RTC_INVALID_GEOMETRY_ID;
            rtcIntersect1(scene, &context, &hit);
            const bool met = hit.hit.geomID != RTC_INVALID_GEOMETRY_ID;
            theirs_fraction[i] = met ? hit.ray.tfar : 1;
            their_hits += met;
        }
    };
    double ours = std::numeric_limits<double>::infinity();
    double theirs = ours;
    for (int turn = 0; turn < turns; ++turn) {
        const bool ours_first = turn % 2 == 0;
        if (ours_first) ours = std::min(ours, bench::best_seconds(1, our_pass));
        theirs = std::min(theirs, bench::best_seconds(1, their_pass));
        if (!ours_first) ours = std::min(ours, bench::best_seconds(1, our_pass));
    }
    for (size_t i = 0; i < rays.size(); ++i) {
        disagreements += std::abs(ours_fraction[i] - theirs_fraction[i]) * 4000 > 0.5f;
    }
    // A hit's normal and surface come from the tree, and must be the very bits of the triangle's record.
    size_t unlike_record = 0;
    for (const Ray& ray : rays) {
        const eng::CollisionHit hit = world.raycast(ray.from, ray.to);
        if (hit.triangle < 0) continue;
        const eng::CollisionTriangle& triangle = world.triangles()[static_cast<size_t>(hit.triangle)];
        const Vec3 facing = hit.back_face ? -triangle.normal : triangle.normal;
        unlike_record += std::memcmp(&facing, &hit.normal, sizeof facing) != 0 || hit.surface != triangle.surface;
    }
    rtcReleaseScene(scene);
    rtcReleaseDevice(device);

    const double our_rate = static_cast<double>(rays.size()) / ours;
    const double their_rate = static_cast<double>(rays.size()) / theirs;
    bench::print_row("rays_per_second", our_rate, "rays/s");
    bench::print_row("rays_embree_per_second", their_rate, "rays/s");
    bench::print_row("rays_hit_share", static_cast<double>(our_hits) / static_cast<double>(rays.size()), "share");
    bench::print_row("rays_disagreeing", static_cast<double>(disagreements), "rays", bench::at_most(0));
    bench::print_row("rays_unlike_record", static_cast<double>(unlike_record), "rays", bench::at_most(0));
    (void)their_hits;
    return our_rate / their_rate;
}

// The map whose geometry file is largest, loaded by the match server's own loading: the server's parts of the map,
// the collision world, the second one without glass for lines of sight, and the navigation grid.
double map_load_ms(const qv1::data::AssetManager& assets, std::string& name) {
    size_t largest = 0;
    for (const qv::MapEntry& entry : qv::list_maps(assets)) {
        const auto bytes = assets.read(qv1::data::LibraryKind::area, entry.path);
        if (bytes && bytes->size() > largest) {
            largest = bytes->size();
            name = entry.name;
        }
    }
    bool loaded = true;
    const double seconds = bench::best_seconds(3, [&] {
        const std::shared_ptr<const brns::ServerMap> map = brns::build_server_map(assets, name);
        loaded &= map && !map->nav.nodes().empty();
    });
    return loaded ? seconds * 1000 : -1;
}

// Closest-hit rays through the collision worlds of the sample maps, as the match server loads them: on each map the
// rays that the mesh above is given, over the map's bounds, and as many cast straight down. A map's walls and floors
// are long triangles beside the mesh's, so its tree takes another shape. The mean of the maps' times a ray, as a rate.
double map_rays_per_second(const qv1::data::AssetManager& assets) {
    constexpr int rays_each_way = 50000;
    double seconds_a_ray = 0;
    int maps = 0;
    float sink = 0;
    for (const qv::MapEntry& entry : qv::list_maps(assets)) {
        const std::shared_ptr<const brns::ServerMap> map = brns::build_server_map(assets, entry.name);
        if (!map) return -1;
        const eng::CollisionWorld& world = map->solid;
        std::vector<Ray> rays = bench::random_rays(world.bounds(), rays_each_way);
        const std::vector<Ray> down = bench::downward_rays(world.bounds(), rays_each_way);
        rays.insert(rays.end(), down.begin(), down.end());
        const double seconds = bench::best_seconds(5, [&] {
            for (const Ray& ray : rays) {
                sink += world.raycast(ray.from, ray.to).fraction;
            }
        });
        seconds_a_ray += seconds / static_cast<double>(rays.size());
        ++maps;
    }
    std::printf("# %d maps, %g\n", maps, static_cast<double>(sink));
    return maps > 0 ? maps / seconds_a_ray : -1;
}

}  // namespace

int main(int argc, char** argv) {
    qv1::data::AssetManager assets;
    if (!assets.set_client_folder(argc > 1 ? argv[1] : BRANNOCH_SAMPLE_DATA)) return 1;
    // Our best pass over Embree's, the passes of the two taken in turns.
    bench::print_row("rays_vs_embree", rays_vs_embree(), "ratio", bench::at_least(1.0));
    bench::print_row("rays_maps_per_second", map_rays_per_second(assets), "rays/s");
    std::string name;
    const double load = map_load_ms(assets, name);
    std::printf("# largest map: %s\n", name.c_str());
    bench::print_row("map_load_ms", load, "ms", bench::at_most(1000));
    return load < 0 ? 1 : 0;
}
