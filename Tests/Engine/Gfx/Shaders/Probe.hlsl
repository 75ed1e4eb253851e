// The shader set "probe": flat colours and plain copies, so that a test can tell each fixed-function step apart.

cbuffer Probe : register(b0) {
    float4 Tint;    // what ps_tint writes
    float4 Offset;  // added to every vertex's clip-space x and y
};

Texture2D Tex : register(t0);
SamplerState Samp : register(s0);

struct Vertex {
    float3 position : POSITION;  // in clip space
    float4 colour : COLOR0;
    float2 uv : TEXCOORD0;
};

struct Pixel {
    float4 clip : SV_Position;
    float4 colour : COLOR0;
    float2 uv : TEXCOORD0;
};

struct Targets {
    float4 first : SV_Target0;
    float4 second : SV_Target1;
};

Pixel vs_probe(Vertex input) {
    Pixel pixel;
    pixel.clip = float4(input.position.xy + Offset.xy, input.position.z, 1.0);
    pixel.colour = input.colour;
    pixel.uv = input.uv;
    return pixel;
}

float4 ps_colour(Pixel input) : SV_Target {
    return input.colour;
}

float4 ps_tint(Pixel input) : SV_Target {
    return Tint;
}

float4 ps_texture(Pixel input) : SV_Target {
    return Tex.Sample(Samp, input.uv);
}

// The second target gets the colour's complement.
Targets ps_targets(Pixel input) {
    Targets targets;
    targets.first = input.colour;
    targets.second = float4(1.0 - input.colour.rgb, 1.0);
    return targets;
}
