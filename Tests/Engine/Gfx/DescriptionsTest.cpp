// What the devices read from descriptions without a card: texture sizes, and the GLSL names of a shader set's slots.
#include <gtest/gtest.h>

#include "Engine/Gfx/Gles/ShaderRegisters.h"
#include "Engine/Gfx/Texture.h"

namespace eng {
namespace {

// A field left out of a case keeps the description's default; the cases without a format expect
// four bytes a texel.
TEST(TextureBytes, CountEveryMipLayerAndSampleAtTheFormatsSize) {
    struct Case {
        const char* what;
        TextureDesc desc;
        uint64_t bytes;
    };
    // The expected size is texels over all mips, times faces or layers, times samples, times bytes
    // a texel. Each mip halves both sides but not below one, so 4x1 gives 4 + 2 + 1 texels. For
    // bc1 at 4x4 with three mips, 21 texels at half a byte make 10.5, expected as 10.
    const Case cases[] = {
        {"rgba8 4x4", {.width = 4, .height = 4}, 64},
        {"rgba8 4x4, three mips", {.width = 4, .height = 4, .mips = 3}, (16 + 4 + 1) * 4},
        {"mips of a narrow texture stop at one texel", {.width = 4, .height = 1, .mips = 3}, (4 + 2 + 1) * 4},
        {"bc1 takes half a byte a texel", {.format = TextureFormat::bc1, .width = 8, .height = 8}, 32},
        {"bc3 takes a byte", {.format = TextureFormat::bc3, .width = 8, .height = 8}, 64},
        {"half a byte is rounded down at the end",
         {.format = TextureFormat::bc1, .width = 4, .height = 4, .mips = 3},
         10},
        {"a cube has six faces whatever its layers say",
         {.kind = TextureKind::cube, .width = 2, .height = 2, .layers = 2},
         6 * 16},
        {"an array counts its layers", {.kind = TextureKind::array, .width = 2, .height = 2, .layers = 3}, 3 * 16},
        {"each sample is stored", {.format = TextureFormat::rgba16f, .width = 2, .height = 2, .samples = 4}, 128},
        {"sizes below one read as one", {.format = TextureFormat::r8, .width = 0, .height = -3, .mips = 0}, 1},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(texture_bytes(each.desc), each.bytes) << each.what;
    }
}

TEST(ShaderRegisters, IllFormedGroupsAndItemsAreSkipped) {
    // Groups are split by semicolons, and a letter and colon open each one. B has no slot, x and s
    // have no colon, and :q=1 has no letter, so none of them leaves an entry.
    const ShaderRegisters registers = ShaderRegisters::parse("t:A=1,B,C=12;x;:q=1;b:type_Frame=3;s;z:type_Bones=2");
    // The size is asserted, not just expected, because the lines below index into the list.
    ASSERT_EQ(registers.textures.size(), 2u);
    EXPECT_EQ(registers.textures[0].name, "A");
    EXPECT_EQ(registers.textures[1].name, "C");
    EXPECT_EQ(registers.textures[1].slot, 12);
    // The bare s names no samplers, so it must not leave an empty entry behind.
    EXPECT_TRUE(registers.samplers.empty());
    // Any letter but t and s lists uniform blocks.
    ASSERT_EQ(registers.blocks.size(), 2u);
    EXPECT_EQ(registers.blocks[0].slot, 3);
    EXPECT_EQ(registers.blocks[1].name, "type_Bones");
}

TEST(ShaderRegisters, ACombinedSamplerNamesTheLongestTextureThatLeavesASamplersName) {
    const ShaderRegisters world = ShaderRegisters::parse(
        "t:Tex=0,Lightmap=1,SkyTop=2,ShadowMap=3;s:Samp=0,LmSamp=1,ShadowSamp=2;b:type_Frame=0,type_Object=1");
    // These names overlap on purpose: TexSamp can be split as Tex and Samp, slots 0 and 1, or as
    // TexS and amp, slots 4 and 7.
    const ShaderRegisters close_names = ShaderRegisters::parse("t:Tex=0,TexS=4,TexB=5;s:Samp=1,amp=7");
    struct Case {
        // A reference, so both parsed sets have to outlive the table of cases.
        const ShaderRegisters& registers;
        const char* uniform;
        // Texture slot first, then sampler slot; nullopt when the prefix is missing or either name
        // is unknown.
        std::optional<SamplerBinding> binding;
    };
    // In the first set, LightmapLmSamp gives texture 1 and sampler 1. The dummy sampler's name
    // still yields the texture's slot, with no_sampler in place of a sampler slot.
    const Case cases[] = {
        {world, "SPIRV_Cross_CombinedTexSamp", SamplerBinding{0, 0}},
        {world, "SPIRV_Cross_CombinedLightmapLmSamp", SamplerBinding{1, 1}},
        {world, "SPIRV_Cross_CombinedShadowMapShadowSamp", SamplerBinding{3, 2}},
        {world, "SPIRV_Cross_CombinedSkyTopSamp", SamplerBinding{2, 0}},
        {world, "SPIRV_Cross_CombinedTexSPIRV_Cross_DummySampler", SamplerBinding{0, SamplerBinding::no_sampler}},
        {world, "SPIRV_Cross_CombinedNowhereSamp", std::nullopt},
        {world, "SPIRV_Cross_CombinedTexNowhere", std::nullopt},
        {world, "TexSamp", std::nullopt},
        {close_names, "SPIRV_Cross_CombinedTexBSamp", SamplerBinding{5, 1}},
        // TexS leaves "amp", which is a sampler too, and is the longer texture.
        {close_names, "SPIRV_Cross_CombinedTexSamp", SamplerBinding{4, 7}},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(each.registers.find_combined(each.uniform), each.binding) << each.uniform;
    }
}

}  // namespace
}  // namespace eng
