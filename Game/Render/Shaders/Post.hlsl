// The shader set "post": every pass of the frame pipeline, each one triangle that covers its viewport.
// View space has x right, y up and z forward, in centimetres; uv (0, 0) is the top left of the picture.
// PostPasses.h holds the C++ side of the constant buffer.

cbuffer Post : register(b0) {
    float4 Dst;       // the target's width, height, 1 / width, 1 / height
    float4 Src;       // the same of the source
    float4 Proj;      // tangents of the horizontal and the vertical half angle, near, far
    float4 BloomP;    // glow threshold, knee, intensity
    float4 AoP;       // contact shadow radius, strength, bias, power
    float4 Grade;     // saturation, contrast, vignette, sharpen
    float4 Finish;    // tone curve (0 as drawn, 1 soft, 2 filmic), dither, exposure
    float4 Shaft;     // the sun's uv, the shafts' strength
    float4 Counts;    // contact shadow samples, the shafts' share of the way to the sun, the reflections' strength
    float4 Rect;      // the part of the target that the viewport covers, in uv
    float4 CamR;      // the view's axes in the world
    float4 CamU;
    float4 CamF;
    float4 LightPos;  // in view space; w: reach
    float4 LightCol;  // w: how much of it pools on a surface
    float4 LightAux;  // x: the strength of its glint
    float4 SunV;      // toward the sun or the moon, in view space; w: the strength of its glint
    float4 SunCol;
    float4 SunUp;     // the world's up, in view space
    float4 Body;      // tangents of the disc's radius and of the corona's reach, the corona's strength
    float4 BodyCol;   // w: 1 for the moon's picture, 0 for a plain disc
    float4 BodyUV;    // the moon's phase in its sheet: u, v, width, height
};

// Each entry point says what the three hold for it.
Texture2D T0 : register(t0);
Texture2D T1 : register(t1);
Texture2D T2 : register(t2);
Texture2DMS<float> DepthMS : register(t4);
SamplerState Lin : register(s0);
SamplerState Pnt : register(s1);

// Level 0 is named outright, because a tap inside a branch or a loop has no gradients.
#define SMOOTH(texture, uv) texture.SampleLevel(Lin, uv, 0.0)
#define NEAREST(texture, uv) texture.SampleLevel(Pnt, uv, 0.0)

#define TWO_PI 6.2831853
#define GLINT_GAIN 0.06
#define TAKES_LIGHT 0.05    // the least albedo alpha of a surface that is not unlit
#define MIRROR_SHINE 0.3    // the least shine that reflects
#define MIRROR_REACH 6000.0

struct Pixel {
    float4 clip : SV_Position;
    float2 uv : TEXCOORD0;
};

Pixel vs_full(uint id : SV_VertexID) {
    Pixel pixel;
    pixel.uv = float2(float((id << 1) & 2u), float(id & 2u));
    pixel.clip = float4(2.0 * pixel.uv.x - 1.0, 1.0 - 2.0 * pixel.uv.y, 0.0, 1.0);
    return pixel;
}

// ---------------------------------------------------------------- Shared

float luma(float3 colour) {
    return dot(colour, float3(0.2126, 0.7152, 0.0722));
}

// Interleaved gradient noise.
float pixel_noise(float2 position) {
    return frac(52.9829189 * frac(dot(position, float2(0.06711056, 0.00583715))));
}

float linear_depth(float stored) {
    return Proj.z * Proj.w / (Proj.w - stored * (Proj.w - Proj.z));
}

// 1 or 0.
float sky_at(float depth) {
    return depth > 0.9 * Proj.w ? 1.0 : 0.0;
}

float3 view_position(float2 uv, float depth) {
    return float3((2.0 * uv.x - 1.0) * Proj.x, (1.0 - 2.0 * uv.y) * Proj.y, 1.0) * depth;
}

float2 picture_uv(float3 position) {
    return position.xy / (position.z * Proj.xy) * float2(0.5, -0.5) + 0.5;
}

// A half-size pixel's centre falls between two full-size texels: this takes the later one on every card.
float2 texel_after(float2 uv) {
    return (floor(uv * Src.xy + 0.25) + 0.5) * Src.zw;
}

float2 within_rect(float2 uv) {
    return Rect.xy + uv * Rect.zw;
}

// An offset in uv, measured in heights of the target.
float picture_distance(float2 offset) {
    return length(offset * float2(Dst.x * Dst.w, 1.0));
}

// The normal that the world's shaders packed into the surface target, in view space.
float3 view_normal(float4 surface) {
    float2 e = 2.0 * surface.rg - 1.0;
    float3 normal = float3(e.x, 1.0 - abs(e.x) - abs(e.y), e.y);
    if (normal.y < 0.0) normal.xz = (1.0 - abs(e.yx)) * float2(e.x >= 0.0 ? 1.0 : -1.0, e.y >= 0.0 ? 1.0 : -1.0);
    return normalize(float3(dot(normal, CamR.xyz), dot(normal, CamU.xyz), dot(normal, CamF.xyz)));
}

float fresnel(float cosine) {
    return 0.04 + 0.96 * pow(1.0 - saturate(cosine), 5.0);
}

// The GGX distribution, without a geometry term.
float glint(float3 normal, float3 light, float3 view, float roughness) {
    float alpha = roughness * roughness;
    float alpha2 = max(alpha * alpha, 1e-5);
    float3 halfway = normalize(light + view);
    float cosine = saturate(dot(normal, halfway));
    float spread = cosine * cosine * (alpha2 - 1.0) + 1.0;
    float distribution = min(alpha2 / (3.14159 * spread * spread), 80.0);
    return distribution * fresnel(dot(view, halfway)) * saturate(dot(normal, light));
}

// T0, filtered, so many source texels away.
float4 tap(float2 uv, float x, float y) {
    return SMOOTH(T0, uv + float2(x, y) * Src.zw);
}

float3 side_taps(float2 uv, float reach) {
    return (tap(uv, -reach, 0.0) + tap(uv, reach, 0.0) + tap(uv, 0.0, -reach) + tap(uv, 0.0, reach)).rgb;
}

float3 corner_taps(float2 uv, float reach) {
    return (tap(uv, -reach, -reach) + tap(uv, reach, -reach) + tap(uv, -reach, reach) + tap(uv, reach, reach)).rgb;
}

// ---------------------------------------------------------------- Copy and depth

// T0 picture. Sharpens most where the contrast is low, so that edges do not ring.
float4 ps_copy(Pixel pixel) : SV_Target {
    float3 colour = SMOOTH(T0, pixel.uv).rgb;
    [branch] if (Grade.w > 0.0) {
        float3 left = tap(pixel.uv, -1.0, 0.0).rgb;
        float3 right = tap(pixel.uv, 1.0, 0.0).rgb;
        float3 up = tap(pixel.uv, 0.0, -1.0).rgb;
        float3 down = tap(pixel.uv, 0.0, 1.0).rgb;
        float3 least = min(colour, min(min(left, right), min(up, down)));
        float3 most = max(colour, max(max(left, right), max(up, down)));
        float3 weight = -sqrt(saturate(min(least, 1.0 - most) / max(most, 1e-4))) / lerp(8.0, 4.5, Grade.w);
        colour = saturate((colour + weight * (left + right + up + down)) / (1.0 + 4.0 * weight));
    }
    return float4(colour, 1.0);
}

// T0 depth buffer.
float4 ps_linearize(Pixel pixel) : SV_Target {
    return linear_depth(NEAREST(T0, pixel.uv).r).xxxx;
}

float4 ps_linearize_ms(Pixel pixel) : SV_Target {
    return linear_depth(DepthMS.Load(int2(pixel.clip.xy), 0)).xxxx;
}

// ---------------------------------------------------------------- Contact shadow

float3 surface_at(float2 uv) {
    return view_position(uv, NEAREST(T0, uv).r);
}

// Taken on the side nearer in depth, so that it does not jump off an edge.
float3 surface_step(float2 uv, float3 position, float2 offset) {
    float3 ahead = surface_at(uv + offset) - position;
    float3 behind = position - surface_at(uv - offset);
    return abs(ahead.z) < abs(behind.z) ? ahead : behind;
}

float occlusion_at(float2 uv, float3 position, float turn) {
    float3 normal = normalize(cross(surface_step(uv, position, float2(Src.z, 0.0)),
                                    surface_step(uv, position, float2(0.0, Src.w))));
    if (dot(normal, position) > 0.0) normal = -normal;
    float3 turned = float3(cos(turn), sin(turn), 0.3);
    float3 tangent = normalize(turned - normal * dot(turned, normal));
    float3 bitangent = cross(normal, tangent);

    // A spiral over the hemisphere, its samples crowded near the point.
    float occlusion = 0.0;
    [loop] for (float k = 0.5; k < Counts.x; k += 1.0) {
        float share = k / Counts.x;
        float angle = share * TWO_PI * 3.883;
        float3 direction = (tangent * cos(angle) + bitangent * sin(angle)) * sqrt(share) + normal * sqrt(1.0 - share);
        float3 probe = position + direction * AoP.x * lerp(0.15, 1.0, share * share);
        float depth = NEAREST(T0, picture_uv(probe)).r;
        if (depth < probe.z - AoP.z) occlusion += saturate(AoP.x / max(abs(position.z - depth), 1e-3));
    }
    return occlusion / Counts.x;
}

// T0 linear depth.
float4 ps_ao(Pixel pixel) : SV_Target {
    float2 uv = texel_after(pixel.uv);
    float3 position = surface_at(uv);
    if (sky_at(position.z) > 0.0) return 1.0;
    return pow(saturate(1.0 - occlusion_at(uv, position, pixel_noise(pixel.clip.xy) * TWO_PI)), AoP.w).xxxx;
}

// T0 contact shadow, T1 linear depth.
float4 ps_ao_blur(Pixel pixel) : SV_Target {
    float centre = NEAREST(T1, pixel.uv).r;
    float sum = 0.0;
    float weights = 0.0;
    // The taps of a 4x4 square in one loop: some compilers cannot unroll a loop that holds another.
    [unroll] for (int k = 0; k < 16; ++k) {
        float2 uv = pixel.uv + (float2(k % 4, k / 4) - 1.5) * Src.zw;
        float gap = abs(NEAREST(T1, uv).r - centre);
        float weight = saturate(1.0 - gap / (0.04 * centre + 5.0)) + 1e-3;
        sum += SMOOTH(T0, uv).r * weight;
        weights += weight;
    }
    return (sum / weights).xxxx;
}

// T0 blurred contact shadow. Multiplied onto the picture.
float4 ps_ao_apply(Pixel pixel) : SV_Target {
    return float4(lerp(1.0, SMOOTH(T0, pixel.uv).r, AoP.y).xxx, 1.0);
}

// ---------------------------------------------------------------- Lights: T0 linear depth, T1 surface, T2 albedo

float4 ps_light(Pixel pixel) : SV_Target {
    float2 uv = within_rect(pixel.uv);
    float4 albedo = NEAREST(T2, uv);
    float3 position = surface_at(uv);
    float3 to_light = LightPos.xyz - position;
    float distance2 = dot(to_light, to_light);
    float spent = distance2 / (LightPos.w * LightPos.w);
    if (albedo.a < TAKES_LIGHT || spent >= 1.0) return 0.0;

    float4 surface = NEAREST(T1, uv);
    float3 normal = view_normal(surface);
    to_light *= rsqrt(max(distance2, 1.0));
    float facing = dot(normal, to_light);
    // Inverse square past a core, windowed to nothing at the reach.
    float window = 1.0 - spent;
    float3 lit = albedo.rgb * LightCol.w * window * window / (1.0 + 8.0 * spent) * saturate(0.8 * facing + 0.2);
    if (surface.b > 0.01 && facing > 0.0) {
        lit += window * glint(normal, to_light, -normalize(position), surface.a) * surface.b * LightAux.x * GLINT_GAIN;
    }
    return float4(lit * LightCol.rgb, 1.0);
}

float4 ps_sun_glint(Pixel pixel) : SV_Target {
    float4 surface = NEAREST(T1, pixel.uv);
    float sunlit = saturate((NEAREST(T2, pixel.uv).a - 0.1) / 0.9);
    if (surface.b < 0.01 || sunlit <= 0.0) return 0.0;
    float shine = glint(view_normal(surface), SunV.xyz, -normalize(surface_at(pixel.uv)), surface.a);
    return float4(SunCol.rgb * shine * surface.b * sunlit * SunV.w * GLINT_GAIN, 1.0);
}

// ---------------------------------------------------------------- Reflections: T1 linear depth, T2 surface

float behind_surface(float3 position) {
    return position.z - NEAREST(T1, picture_uv(position)).r;
}

// The stretch of the ray in which it passes behind a surface; its end is 0 when it leaves the picture first.
float2 march(float3 start, float3 ray, float jitter) {
    float2 stretch = 0.0;
    float previous = 0.0;
    [loop] for (int k = 0; k < 28; ++k) {
        float share = (float(k) + jitter) / 28.0;
        float t = MIRROR_REACH * share * share + 5.0;
        float3 position = start + ray * t;
        float2 uv = picture_uv(position);
        if (position.z < Proj.z || min(uv.x, uv.y) < 0.0 || max(uv.x, uv.y) > 1.0) break;
        float behind = behind_surface(position);
        if (behind > 0.0 && behind < max(35.0, 1.5 * (t - previous)) + 0.01 * position.z) {
            stretch = float2(previous, t);
            break;
        }
        previous = t;
    }
    return stretch;
}

// T0 picture. Alpha is the confidence in the hit.
float4 ps_ssr(Pixel pixel) : SV_Target {
    float2 uv = texel_after(pixel.uv);
    float4 surface = NEAREST(T2, uv);
    float3 position = view_position(uv, NEAREST(T1, uv).r);
    float3 normal = view_normal(surface);
    float3 ray = reflect(normalize(position), normal);
    if (surface.b < MIRROR_SHINE || sky_at(position.z) > 0.0 || ray.z < -0.3) return 0.0;

    float3 start = position + normal * (2.0 + 0.002 * position.z);
    float2 stretch = march(start, ray, pixel_noise(pixel.clip.xy));
    if (stretch.y <= 0.0) return 0.0;
    [unroll] for (int halving = 0; halving < 4; ++halving) {
        float middle = 0.5 * (stretch.x + stretch.y);
        stretch = behind_surface(start + ray * middle) > 0.0 ? float2(stretch.x, middle) : float2(middle, stretch.y);
    }

    float2 hit = picture_uv(start + ray * stretch.y);
    float2 to_border = min(hit, 1.0 - hit);
    float edge = saturate(10.0 * min(to_border.x, to_border.y));
    float along = 1.0 - saturate(stretch.y / MIRROR_REACH);
    float away = saturate(3.0 * ray.z + 0.9);
    return float4(SMOOTH(T0, hit).rgb, edge * along * away);
}

// T0 reflection hits. Painted onto the picture by its alpha.
float4 ps_ssr_apply(Pixel pixel) : SV_Target {
    float4 surface = NEAREST(T2, pixel.uv);
    if (surface.b < MIRROR_SHINE) return 0.0;

    float spread = lerp(0.6, 3.0, saturate(3.0 * surface.a));
    float4 sum = 0.0;
    [unroll] for (int k = 0; k < 9; ++k) {
        int x = k % 3 - 1;
        int y = k / 3 - 1;
        float4 hit = tap(pixel.uv, x * spread, y * spread);
        sum += float4(hit.rgb, 1.0) * hit.a * (k == 4 ? 2.0 : 1.0);
    }
    float confidence = saturate(sum.a / 10.0 * 1.6);
    float3 view = -normalize(view_position(pixel.uv, NEAREST(T1, pixel.uv).r));
    float grazing = 0.12 + 0.88 * fresnel(dot(view_normal(surface), view));
    float mirror = saturate((surface.b - MIRROR_SHINE) / 0.55) * grazing * Counts.z;
    return float4(sum.rgb / max(sum.a, 1e-4), saturate(mirror * confidence));
}

// ---------------------------------------------------------------- The sun and the moon

float2 square_uv(float2 centred) {
    return centred * float2(0.5, -0.5) + 0.5;
}

bool in_unit_square(float2 centred) {
    return max(abs(centred.x), abs(centred.y)) < 1.0;
}

// The share of the disc that is in the open, so that a roof's edge takes the corona away by degrees.
float body_shown() {
    float2 centre = picture_uv(SunV.xyz);
    float2 radius = Body.x / Proj.xy * 0.5;
    float shown = 2.0 * sky_at(NEAREST(T0, centre).r);
    [unroll] for (int j = 0; j < 8; ++j) {
        float angle = j * TWO_PI / 8.0;
        float2 offset = float2(cos(angle), sin(angle)) * radius * ((j & 1) == 0 ? 0.9 : 0.5);
        shown += sky_at(NEAREST(T0, centre + offset).r);
    }
    return shown * 0.1;
}

// T0 linear depth, T1 the corona's picture, T2 the moon's sheet. Added to the picture.
float4 ps_sky_body(Pixel pixel) : SV_Target {
    float2 uv = within_rect(pixel.uv);
    float3 direction = normalize(view_position(uv, 1.0));
    float toward = dot(direction, SunV.xyz);
    float3 right = normalize(cross(SunUp.xyz, SunV.xyz));
    float2 offset = float2(dot(direction, right), dot(direction, cross(SunV.xyz, right))) / max(toward, 0.05);

    // The pictures are drawn smaller than they are, so these two taps need their gradients and precede every branch.
    float2 on_disc = offset / Body.x;
    float2 on_corona = offset / Body.y;
    float3 moon = T2.Sample(Lin, BodyUV.xy + square_uv(on_disc) * BodyUV.zw).rgb;
    float3 corona = T1.Sample(Lin, square_uv(on_corona)).rgb;
    if (toward <= 0.05) return 0.0;

    float3 sum = (1.0 - smoothstep(0.8, 1.0, length(on_disc))).xxx;
    if (BodyCol.w > 0.5) sum = in_unit_square(on_disc) ? moon : float3(0.0, 0.0, 0.0);
    sum *= sky_at(NEAREST(T0, uv).r);
    if (Body.z > 0.0 && in_unit_square(on_corona)) sum += corona * Body.z * body_shown();
    return float4(sum * BodyCol.rgb, 1.0);
}

// ---------------------------------------------------------------- Glow

float3 down_sample(float2 uv) {
    return (SMOOTH(T0, uv).rgb + corner_taps(uv, 1.0)) * 0.125 + side_taps(uv, 2.0) * 0.0625 +
           corner_taps(uv, 2.0) * 0.03125;
}

// T0 picture. Keeps what is brighter than the threshold, with a soft knee.
float4 ps_prefilter(Pixel pixel) : SV_Target {
    float3 colour = down_sample(pixel.uv);
    float brightest = max(colour.r, max(colour.g, colour.b));
    float soft = clamp(brightest - BloomP.x + BloomP.y, 0.0, 2.0 * BloomP.y);
    soft = soft * soft / (4.0 * BloomP.y + 1e-4);
    return float4(colour * max(soft, brightest - BloomP.x) / max(brightest, 1e-4), 1.0);
}

// T0 the next larger glow level.
float4 ps_down(Pixel pixel) : SV_Target {
    return float4(down_sample(pixel.uv), 1.0);
}

// T0 the next smaller glow level. Added to the target.
float4 ps_up(Pixel pixel) : SV_Target {
    float3 tent = 4.0 * SMOOTH(T0, pixel.uv).rgb + 2.0 * side_taps(pixel.uv, 1.0) + corner_taps(pixel.uv, 1.0);
    return float4(tent / 16.0, 1.0);
}

// ---------------------------------------------------------------- Light shafts

// T0 picture, T1 linear depth. Only the glare about the sun lights the air.
float4 ps_shaft_mask(Pixel pixel) : SV_Target {
    float3 colour = SMOOTH(T0, pixel.uv).rgb;
    float near_sun = saturate(1.0 - 1.25 * picture_distance(pixel.uv - Shaft.xy));
    float bright = smoothstep(0.62, 0.98, luma(colour));
    return float4(colour * sky_at(NEAREST(T1, texel_after(pixel.uv)).r) * near_sun * near_sun * bright, 1.0);
}

// T0 shafts, which this smears away from the sun.
float4 ps_shaft_blur(Pixel pixel) : SV_Target {
    float2 stride = (Shaft.xy - pixel.uv) * Counts.y / 12.0;
    float4 sum = 0.0;
    float weight = 1.0;
    [unroll] for (int k = 0; k < 12; ++k) {
        sum += float4(SMOOTH(T0, pixel.uv + stride * k).rgb, 1.0) * weight;
        weight *= 0.93;
    }
    return sum / sum.a;
}

// ---------------------------------------------------------------- The finished picture

float3 tone_curve(float3 colour) {
    if (Finish.x > 0.5) colour = min(colour, 0.85) + 0.15 * (1.0 - exp(-max(colour - 0.85, 0.0) / 0.15));
    if (Finish.x > 1.5) {
        colour = saturate(colour);
        colour = lerp(colour, colour * colour * (3.0 - 2.0 * colour), 0.45);
    }
    return colour;
}

// T0 picture, T1 glow, T2 shafts. Leaves the luma in alpha for the edge smoothing.
float4 ps_final(Pixel pixel) : SV_Target {
    float3 colour = NEAREST(T0, pixel.uv).rgb + SMOOTH(T1, pixel.uv).rgb * BloomP.z +
                    SMOOTH(T2, pixel.uv).rgb * Shaft.z * 0.55;
    colour = tone_curve(colour * Finish.z);
    colour = lerp(luma(colour).xxx, colour, Grade.x);
    colour = (colour - 0.5) * Grade.y + 0.5;
    colour *= 1.0 - Grade.z * smoothstep(0.3, 0.95, picture_distance(pixel.uv - 0.5));
    if (Finish.y > 0.0) colour += (pixel_noise(pixel.clip.xy) - 0.5) / 255.0;
    colour = saturate(colour);
    return float4(colour, dot(colour, float3(0.299, 0.587, 0.114)));
}

// Walks along an edge until its luma changes. x: how far that is, in texels; y: the change found there.
float2 edge_end(float2 start, float2 along, float edge_luma, float threshold) {
    // Steps of 1.5, 2, 2, 2, 2, 4, then 8 texels.
    float2 found = float2(1.5, 0.0);
    [loop] for (int k = 0; k < 11; ++k) {
        found.y = SMOOTH(T0, start + along * found.x).a - edge_luma;
        if (abs(found.y) >= threshold) break;
        found.x += k < 4 ? 2.0 : (k == 4 ? 4.0 : 8.0);
    }
    return found;
}

// How much the middle of three values stands out from the two beside it.
float bend(float before, float middle, float after) {
    return abs(before + after - 2.0 * middle);
}

// T0 the finished picture. Blends each pixel on a stair-stepped edge with its neighbour across that edge.
float4 ps_fxaa(Pixel pixel) : SV_Target {
    float2 uv = pixel.uv;
    float4 centre = SMOOTH(T0, uv);
    float north = tap(uv, 0.0, -1.0).a;
    float south = tap(uv, 0.0, 1.0).a;
    float west = tap(uv, -1.0, 0.0).a;
    float east = tap(uv, 1.0, 0.0).a;
    float most = max(centre.a, max(max(north, south), max(west, east)));
    float range = most - min(centre.a, min(min(north, south), min(west, east)));
    if (range < max(0.0312, 0.125 * most)) return centre;

    float north_west = tap(uv, -1.0, -1.0).a;
    float north_east = tap(uv, 1.0, -1.0).a;
    float south_west = tap(uv, -1.0, 1.0).a;
    float south_east = tap(uv, 1.0, 1.0).a;
    bool horizontal =
        bend(north_west, west, south_west) + 2.0 * bend(north, centre.a, south) + bend(north_east, east, south_east) >=
        bend(north_west, north, north_east) + 2.0 * bend(west, centre.a, east) + bend(south_west, south, south_east);

    // The edge lies between this pixel and the neighbour that differs from it most.
    float2 sides = horizontal ? float2(north, south) : float2(west, east);
    bool first_side = abs(sides.x - centre.a) >= abs(sides.y - centre.a);
    float beyond = first_side ? sides.x : sides.y;
    float2 along = horizontal ? float2(Src.z, 0.0) : float2(0.0, Src.w);
    float2 across = (Src.zw - along) * (first_side ? -1.0 : 1.0);

    float edge_luma = 0.5 * (centre.a + beyond);
    float threshold = 0.25 * abs(beyond - centre.a);
    float2 back = edge_end(uv + 0.5 * across, -along, edge_luma, threshold);
    float2 forth = edge_end(uv + 0.5 * across, along, edge_luma, threshold);
    float2 nearer = back.x < forth.x ? back : forth;
    bool step_turns_this_way = (nearer.y < 0.0) != (centre.a < edge_luma);
    float edge_offset = step_turns_this_way ? 0.5 - nearer.x / (back.x + forth.x) : 0.0;

    // A detail of one pixel has no edge to walk along.
    float mean = (2.0 * (north + south + west + east) + north_west + north_east + south_west + south_east) / 12.0;
    float contrast = smoothstep(0.0, 1.0, abs(mean - centre.a) / range);
    return float4(SMOOTH(T0, uv + across * max(edge_offset, 0.75 * contrast * contrast)).rgb, centre.a);
}
