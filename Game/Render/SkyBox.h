// The map's six sky pictures, on a cube that travels with the eye.
#pragma once

#include "Game/Render/LevelDraw.h"
#include "Game/Render/WorldPipeline.h"

namespace brn {

struct SkyVertex {
    eng::Vec3 position;
    float u = 0;
    float v = 0;
};

class SkyBox {
public:
    void init(eng::Device& device);
    void draw(const WorldPipeline& pipeline, const LevelDraw& level, const eng::Vec3& eye) const;

private:
    std::shared_ptr<eng::Buffer> vertices_;
};

}  // namespace brn
