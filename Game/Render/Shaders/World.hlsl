// The shader set "world": the level with its baked light, skinned models, the sky box, lines and sprites.
// Points are row vectors, lengths are centimetres. WorldConstants.h holds the C++ side of the constant buffers.

cbuffer Frame : register(b0) {
    row_major float4x4 ViewProj;
    float4 CameraPos;   // w: the scene's time in seconds
    float4 SunDir;      // the way the light travels
    float4 SunColour;
    float4 Ambient;     // w: exposure
    float4 FogColour;   // w: density
    float4 Params;      // lightmap gain, saturation, gamma
    float4 GradeSun;    // the tint of what the bake left bright; w: the luma at which that begins
    float4 GradeShade;  // the tint of the bake's shade; w: the luma at which that is gone
    float4 GradeFill;   // light added over the bake; w: 1 when the hour's grade is on
    float4 GradeMisc;   // gain of unlit surfaces, saturation, the bake's exposure
    float4 SkyZenith;   // w: how far the sky box takes the gradient's colour
    float4 SkyHorizon;  // w: the sky box's gain
    float4 SkyExtra;    // the gradient in place of the box, stars, moon
    float4 MoonDir;
    float4 FidSky;      // cloud cover, water drawn as water, SkyTop is a real picture
    row_major float4x4 SunViewProj;
    float4 ShadowP;     // strength, a texel in uv, depth bias
};

cbuffer Object : register(b1) {
    row_major float4x4 World;
    float4 Tint;
    float4 Flags;  // lightmapped, alpha threshold (off below 0), unlit, skinned (models) or water (the level)
    float4 Extra;  // rim light, flash, shine, roughness
};

#define MAX_BONES 128

cbuffer Bones : register(b2) {
    row_major float4x4 Bone[MAX_BONES];
};

Texture2D Tex : register(t0);
Texture2D Lightmap : register(t1);
Texture2D SkyTop : register(t2);
Texture2D<float> ShadowMap : register(t3);
SamplerState Samp : register(s0);
SamplerState LmSamp : register(s1);
SamplerComparisonState ShadowSamp : register(s2);

// What the lights and reflections of the frame pipeline need to know of a pixel.
struct Surfaces {
    float4 picture : SV_Target0;
    float4 surface : SV_Target1;  // packed normal, shine, roughness
    float4 albedo : SV_Target2;   // a: 0 takes no light, else 0.1 + 0.9 x how far the sun reaches it
};

// ---------------------------------------------------------------- Light and colour

float luma(float3 colour) {
    return dot(colour, float3(0.299, 0.587, 0.114));
}

bool graded() {
    return GradeFill.w > 0.5;
}

float unlit_gain() {
    return graded() ? GradeMisc.x : 1.0;
}

float3 toward_eye(float3 world) {
    return normalize(CameraPos.xyz - world);
}

// The surface's own colour. A face that takes its colour from one spot of the texture, as a palette is used, has next
// to no footprint there, and some drivers' anisotropic filters then answer black. Where the footprint is a vanishing
// share of a texel, every filter would answer the texel under the point, so there it is fetched directly; anything
// larger, a magnified wall close up included, keeps its filtering. Both are read and one is chosen: a read with
// its own derivatives inside a branch is undefined, reads with gradients given by hand take a software rasteriser's
// slowest path, and an explicit level through the anisotropic sampler makes it spin for minutes on such a face.
float4 surface_colour(float2 uv) {
    float2 size;
    Tex.GetDimensions(size.x, size.y);
    float2 across = ddx(uv);
    float2 down = ddy(uv);
    float2 across_texels = across * size;
    float2 down_texels = down * size;
    float longest = max(dot(across_texels, across_texels), dot(down_texels, down_texels));
    float4 filtered = Tex.Sample(Samp, uv);
    const int2 texel = int2(frac(uv) * size);  // the world's textures repeat
    float4 largest = Tex.Load(int3(min(texel, int2(size) - 1), 0));
    return longest < 1e-8 ? largest : filtered;  // a ten-thousandth of a texel a pixel, squared
}

void alpha_test(float alpha) {
    if (Flags.y >= 0.0 && alpha < Flags.y) discard;
}

// 1 in the open, down to 1 - strength behind a soldier; it fades out toward the edge of the depth map.
float soldier_shadow(float3 world) {
    float4 clip = mul(float4(world, 1.0), SunViewProj);
    float3 at = clip.xyz / clip.w;
    float outward = max(abs(at.x), abs(at.y));
    float shadow = 0.0;
    [branch] if (ShadowP.x > 0.001 && outward <= 1.0 && at.z >= 0.0 && at.z <= 1.0) {
        float2 uv = at.xy * float2(0.5, -0.5) + 0.5;
        float lit = 0.0;
        // One loop of sixteen, not two of four: some compilers cannot unroll a loop that holds another.
        [unroll] for (int k = 0; k < 16; ++k) {
            float2 tap = uv + (float2(k % 4, k / 4) - 1.5) * ShadowP.y;
            lit += ShadowMap.SampleCmpLevelZero(ShadowSamp, tap, at.z - ShadowP.z);
        }
        float edge = 1.0 - saturate((outward - 0.85) / 0.15);
        shadow = ShadowP.x * (1.0 - lit / 16.0) * edge;
    }
    return 1.0 - shadow;
}

float3 graded_bake(float3 baked) {
    float3 light = baked * GradeMisc.z;
    float sunlit = smoothstep(GradeSun.w, GradeShade.w, luma(light));
    return graded() ? light * lerp(GradeShade.rgb, GradeSun.rgb, sunlit) + GradeFill.rgb : baked;
}

// The share of a point's colour that reaches the eye.
float through_fog(float3 world) {
    float depth = distance(CameraPos.xyz, world) * max(FogColour.w, 0.0);
    return exp(-depth * depth);
}

float3 expose(float3 colour, float saturation) {
    colour *= Ambient.w;
    colour = lerp(luma(colour).xxx, colour, saturation);
    return pow(max(colour, 0.0), Params.zzz);
}

float3 finish(float3 colour, float3 world) {
    colour = expose(colour, Params.y * (graded() ? GradeMisc.y : 1.0));
    return lerp(FogColour.rgb, colour, through_fog(world));
}

// ---------------------------------------------------------------- Noise

float lattice_hash(float2 lattice) {
    uint2 q = uint2(int2(lattice));
    uint mixed = ((q.x * 1597334673u) ^ (q.y * 3812015801u)) * 1597334673u;
    return float(mixed) / 4294967295.0;
}

float value_noise(float2 p) {
    float2 cell = floor(p);
    float2 f = p - cell;
    float2 fade = f * f * (3.0 - 2.0 * f);
    float low = lerp(lattice_hash(cell), lattice_hash(cell + float2(1.0, 0.0)), fade.x);
    float high = lerp(lattice_hash(cell + float2(0.0, 1.0)), lattice_hash(cell + 1.0), fade.x);
    return lerp(low, high, fade.y);
}

float fractal_noise(float2 p) {
    float sum = 0.0;
    float amplitude = 0.5;
    [loop] for (int octave = 0; octave < 5; ++octave) {
        sum += amplitude * value_noise(p);
        p = p * 2.03 + 17.1;
        amplitude *= 0.5;
    }
    return sum;
}

// ---------------------------------------------------------------- The sky

// Points a pixel or two across, in a few of the cells that the direction passes through.
float stars(float3 direction) {
    float3 p = direction * 420.0;
    float chance = frac(sin(dot(floor(p), float3(12.9898, 78.233, 37.719))) * 43758.5453);
    float core = saturate(1.0 - 2.6 * length(frac(p) - 0.5));
    return chance < 0.9965 ? 0.0 : core * core * (0.35 + 0.65 * frac(917.3 * chance));
}

// The sky box recoloured for an hour that it was not painted at.
float3 hour_sky(float3 box, float3 direction) {
    float3 below = lerp(SkyHorizon.rgb, 0.8 * FogColour.rgb, saturate(-4.0 * direction.y));
    float3 above = lerp(SkyHorizon.rgb, SkyZenith.rgb, sqrt(saturate(direction.y)));
    float3 gradient = direction.y < 0.0 ? below : above;
    float3 recoloured = gradient / max(luma(gradient), 0.02) * luma(box);
    float3 colour = lerp(lerp(box, recoloured, SkyZenith.w) * SkyHorizon.w, gradient, SkyExtra.x);

    float at_moon = saturate(dot(direction, MoonDir.xyz));
    colour += float3(0.86, 0.9, 1.0) * smoothstep(0.99955, 0.99968, at_moon) * SkyExtra.z * 1.3;
    colour += float3(0.5, 0.56, 0.75) * pow(at_moon, 60.0) * SkyExtra.z * 0.12;

    float overhead = saturate((direction.y - 0.06) * 6.0);
    return colour + stars(direction) * SkyExtra.y * overhead * saturate(1.0 - 6.0 * luma(colour));
}

float3 clouded(float3 colour, float3 direction) {
    [branch] if (FidSky.x > 0.0 && direction.y > 0.08) {
        float2 uv = direction.xz / (direction.y + 0.12) * 0.55 + float2(1.0, 0.35) * 0.004 * CameraPos.w;
        float density = fractal_noise(1.6 * uv);
        float cover = smoothstep(1.0 - FidSky.x - 0.05, 1.0 - FidSky.x + 0.35, density);

        bool night = SkyExtra.y > 0.0;
        float at_light = saturate(dot(direction, night ? MoonDir.xyz : -SunDir.xyz));
        float3 lit = saturate(0.75 * Ambient.rgb + 0.6 * SunColour.rgb);
        if (graded()) lit *= max(SkyHorizon.w, 0.05) * (night ? 1.6 : 1.0);
        float3 body = lit * (0.5 + 0.5 * density) * (0.75 + 0.9 * pow(at_light, 6.0));
        colour = lerp(colour, body, cover * saturate(5.0 * (direction.y - 0.08)) * 0.9);
    }
    return colour;
}

float3 sky_colour(float3 box, float3 direction) {
    [branch] if (graded()) box = hour_sky(box, direction);
    return clouded(box, direction);
}

struct SkyVertex {
    float3 position : POSITION;
    float2 uv : TEXCOORD0;
};

struct SkyPixel {
    float4 clip : SV_Position;
    float2 uv : TEXCOORD0;
    float3 ray : TEXCOORD1;
};

SkyPixel vs_sky(SkyVertex vertex) {
    SkyPixel pixel;
    pixel.clip = mul(mul(float4(vertex.position, 1.0), World), ViewProj).xyww;  // on the far plane
    pixel.uv = vertex.uv;
    pixel.ray = vertex.position;
    return pixel;
}

float4 ps_sky(SkyPixel pixel) : SV_Target {
    float3 box = Tex.Sample(Samp, pixel.uv).rgb * Tint.rgb;
    return float4(expose(sky_colour(box, normalize(pixel.ray)), Params.y), 1.0);
}

// ---------------------------------------------------------------- Surfaces and water

// The unit sphere folded onto a square.
float2 pack_normal(float3 normal) {
    float3 n = normal / (abs(normal.x) + abs(normal.y) + abs(normal.z));
    float2 signs = float2(n.x >= 0.0 ? 1.0 : -1.0, n.z >= 0.0 ? 1.0 : -1.0);
    return (n.y >= 0.0 ? n.xz : (1.0 - abs(n.zx)) * signs) * 0.5 + 0.5;
}

float3 facing(float3 normal, float3 view) {
    return dot(normal, view) < 0.0 ? -normal : normal;
}

// The face's own normal stands in where a mesh was exported without any. Call it before any pixel is discarded.
float3 surface_normal(float3 vertex_normal, float3 world) {
    float3 view = toward_eye(world);
    float3 smooth_normal = facing(normalize(vertex_normal + 1e-6), view);
    float3 face_normal = facing(normalize(cross(ddx(world), ddy(world)) + 1e-7), view);
    return dot(smooth_normal, face_normal) < 0.3 ? face_normal : smooth_normal;
}

float wave_height(float2 p) {
    float t = CameraPos.w;
    return value_noise(p + t * float2(0.21, 0.09)) + 0.5 * value_noise(2.3 * p - t * float2(0.16, 0.27)) +
           0.25 * value_noise(5.1 * p + t * float2(0.3, -0.2));
}

// Far water is calmer, or it would shimmer.
float3 water_normal(float3 world) {
    float2 p = world.xz * 0.011;
    float2 slope = wave_height(p) - float2(wave_height(p + float2(0.12, 0.0)), wave_height(p + float2(0.0, 0.12)));
    slope *= 0.55 / (1.0 + distance(CameraPos.xyz, world) * 0.0006);
    return normalize(float3(slope.x, 1.0, slope.y));
}

float3 mirrored_sky(float3 ray) {
    ray = normalize(float3(ray.x, max(ray.y, 0.04), ray.z));
    float3 box = SkyTop.SampleLevel(LmSamp, saturate(ray.xz / ray.y * 0.5 + 0.5), 0.0).rgb;
    return FidSky.z < 0.5 ? Ambient.rgb * 0.55 : sky_colour(box, ray);
}

// ---------------------------------------------------------------- The level

struct LevelVertex {
    float3 position : POSITION;
    float3 normal : NORMAL;
    float2 uv : TEXCOORD0;
    float2 lightmap_uv : TEXCOORD1;
};

struct LevelPixel {
    float4 clip : SV_Position;
    float2 uv : TEXCOORD0;
    float2 lightmap_uv : TEXCOORD1;
    float3 normal : TEXCOORD2;
    float3 world : TEXCOORD3;
};

LevelPixel vs_level(LevelVertex vertex) {
    LevelPixel pixel;
    float4 world = mul(float4(vertex.position, 1.0), World);
    pixel.clip = mul(world, ViewProj);
    pixel.uv = vertex.uv;
    pixel.lightmap_uv = vertex.lightmap_uv;
    pixel.normal = mul(float4(vertex.normal, 0.0), World).xyz;
    pixel.world = world.xyz;
    return pixel;
}

// rgb: the light that falls on the pixel; a: how far the sun reaches it.
float4 level_light(LevelPixel pixel) {
    float3 baked = Lightmap.Sample(LmSamp, pixel.lightmap_uv).rgb * Params.x;
    float3 light = unlit_gain().xxx;
    float sunlit = 0.0;
    float sun_reach = 0.0;
    if (Flags.x > 0.5) {
        light = graded_bake(baked);
        sunlit = smoothstep(0.7, 1.3, luma(baked));
        sun_reach = smoothstep(0.3, 0.75, luma(baked));  // sand bakes to about 0.9 in the sun and 0.4 in shade
    } else if (Flags.z < 0.5) {
        sunlit = saturate(dot(normalize(pixel.normal), -SunDir.xyz));
        light = Ambient.rgb + SunColour.rgb * sunlit;
        sun_reach = sunlit;
    }

    // A soldier takes light away only where the bake left sun.
    float shadow = 1.0;
    [branch] if (sun_reach > 0.0) shadow = lerp(1.0, soldier_shadow(pixel.world), sun_reach);
    return float4(light, sunlit) * shadow;
}

float4 ps_level(LevelPixel pixel) : SV_Target {
    float4 base = surface_colour(pixel.uv);
    float3 light = level_light(pixel).rgb;
    alpha_test(base.a);
    return float4(finish(base.rgb * light * Tint.rgb, pixel.world), base.a * Tint.a);
}

Surfaces ps_level_g(LevelPixel pixel) {
    float3 normal = surface_normal(pixel.normal, pixel.world);
    float4 base = surface_colour(pixel.uv);
    float4 light = level_light(pixel);
    alpha_test(base.a);

    float3 albedo = base.rgb * Tint.rgb;
    float3 colour = albedo * light.rgb;
    float2 gloss = Extra.zw;
    [branch] if (Flags.w > 0.5 && FidSky.y > 0.5 && normal.y > 0.7) {
        normal = water_normal(pixel.world);
        float3 view = toward_eye(pixel.world);
        float fresnel = 0.02 + 0.98 * pow(1.0 - saturate(dot(normal, view)), 5.0);
        colour = lerp(0.8 * colour, mirrored_sky(reflect(-view, normal)), saturate(0.92 * fresnel + 0.05));
        gloss = float2(0.92, 0.08);
        albedo *= 0.4;
    }

    Surfaces targets;
    targets.picture = float4(finish(colour, pixel.world), base.a * Tint.a);
    targets.surface = float4(pack_normal(normal), gloss);
    targets.albedo = float4(albedo, Flags.z > 0.5 ? 0.0 : 0.1 + 0.9 * light.a);
    return targets;
}

// ---------------------------------------------------------------- Models

struct ModelVertex {
    float3 position : POSITION;
    float3 normal : NORMAL;
    float2 uv : TEXCOORD0;
    uint4 bones : BLENDINDICES;
    float4 weights : BLENDWEIGHT;
};

struct ModelPixel {
    float4 clip : SV_Position;
    float2 uv : TEXCOORD0;
    float3 normal : TEXCOORD1;
    float3 world : TEXCOORD2;
};

// A point (w = 1) or a direction (w = 0) of the bind pose, in the world.
float4 posed(float4 bind, ModelVertex vertex) {
    if (Flags.w > 0.5) {
        uint4 bones = min(vertex.bones, uint(MAX_BONES - 1));  // a model may have more nodes than the buffer
        bind = mul(bind, Bone[bones.x]) * vertex.weights.x + mul(bind, Bone[bones.y]) * vertex.weights.y +
               mul(bind, Bone[bones.z]) * vertex.weights.z + mul(bind, Bone[bones.w]) * vertex.weights.w;
    }
    return mul(bind, World);
}

ModelPixel vs_model(ModelVertex vertex) {
    ModelPixel pixel;
    float4 world = posed(float4(vertex.position, 1.0), vertex);
    pixel.clip = mul(world, ViewProj);
    pixel.uv = vertex.uv;
    pixel.normal = posed(float4(vertex.normal, 0.0), vertex).xyz;
    pixel.world = world.xyz;
    return pixel;
}

float4 model_colour(float4 base, ModelPixel pixel) {
    float3 normal = normalize(pixel.normal);
    float to_sun = dot(normal, -SunDir.xyz);
    // Soldiers shadow each other and themselves at half strength, and only the sun's share.
    float sun = saturate(to_sun) * lerp(1.0, soldier_shadow(pixel.world), 0.5);
    float3 light = Ambient.rgb * (0.65 + 0.35 * saturate(0.5 * to_sun + 0.5)) + SunColour.rgb * sun;
    light += max(Extra.x, 0.0) * unlit_gain() * pow(1.0 - saturate(dot(normal, toward_eye(pixel.world))), 3.0);
    return float4(finish(base.rgb * light * Tint.rgb + Extra.y, pixel.world), base.a * Tint.a);
}

float4 ps_model(ModelPixel pixel) : SV_Target {
    float4 base = surface_colour(pixel.uv);
    alpha_test(base.a);
    return model_colour(base, pixel);
}

Surfaces ps_model_g(ModelPixel pixel) {
    float3 normal = surface_normal(pixel.normal, pixel.world);
    float4 base = surface_colour(pixel.uv);
    alpha_test(base.a);

    Surfaces targets;
    targets.picture = model_colour(base, pixel);
    targets.surface = float4(pack_normal(normal), Extra.zw);
    targets.albedo = float4(base.rgb * Tint.rgb, 0.1);  // the sun is in his shading already: no glint of it
    return targets;
}

struct ShadowPixel {
    float4 clip : SV_Position;
    float2 uv : TEXCOORD0;
};

ShadowPixel vs_shadow(ModelVertex vertex) {
    ShadowPixel pixel;
    pixel.clip = mul(posed(float4(vertex.position, 1.0), vertex), ViewProj);
    pixel.uv = vertex.uv;
    return pixel;
}

float4 ps_shadow(ShadowPixel pixel) : SV_Target {
    alpha_test(surface_colour(pixel.uv).a);
    return 0.0;
}

// ---------------------------------------------------------------- Lines and sprites, built in world space

struct LineVertex {
    float3 position : POSITION;
    float4 colour : COLOR0;
};

struct LinePixel {
    float4 clip : SV_Position;
    float4 colour : COLOR0;
};

LinePixel vs_lines(LineVertex vertex) {
    LinePixel pixel;
    pixel.clip = mul(float4(vertex.position, 1.0), ViewProj);
    pixel.colour = vertex.colour;
    return pixel;
}

float4 ps_lines(LinePixel pixel) : SV_Target {
    return pixel.colour;
}

struct SpriteVertex {
    float3 position : POSITION;
    float2 uv : TEXCOORD0;
    float4 colour : COLOR0;
};

struct SpritePixel {
    float4 clip : SV_Position;
    float2 uv : TEXCOORD0;
    float4 colour : COLOR0;
    float3 world : TEXCOORD1;
};

SpritePixel vs_sprite(SpriteVertex vertex) {
    SpritePixel pixel;
    pixel.clip = mul(float4(vertex.position, 1.0), ViewProj);
    pixel.uv = vertex.uv;
    pixel.colour = vertex.colour;
    pixel.world = vertex.position;
    return pixel;
}

// Added to the picture: the art sits on black.
float4 ps_sprite(SpritePixel pixel) : SV_Target {
    float4 colour = Tex.Sample(Samp, pixel.uv) * pixel.colour;
    return float4(colour.rgb * colour.a * through_fog(pixel.world), 1.0);
}

float4 ps_sprite_alpha(SpritePixel pixel) : SV_Target {
    float4 colour = Tex.Sample(Samp, pixel.uv) * pixel.colour;
    return float4(lerp(FogColour.rgb, colour.rgb, through_fog(pixel.world)), colour.a);
}
