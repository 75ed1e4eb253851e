// Every texture of the sample maps. One is painted and shipped only if some map uses it.
#pragma once

#include "Tools/SampleData/Maps/Textures/Painters.h"

namespace sample::maps::tex {

using Sound = qv::Material;
using Painter = decltype(Texture::paint);

// For surfaces of any size: repeat_cm is the stretch of surface that one copy of the image covers,
// so a larger value enlarges everything the painter draws. The colours are written as 0xRRGGBB.
// Both are plain integers, so swapping them compiles without complaint and changes what the
// painter uses each for.
constexpr Texture tiling(std::string_view name, Sound sound, Painter painter, uint32_t main, uint32_t second,
                         float repeat_cm, Fit fit = Fit::tiled) {
    // The values are matched to the fields of Texture by position, so their order here must follow
    // the order of declaration there. Finish and label are not given and keep their defaults; a
    // finish is added through with().
    return {name, sound, painter, rgb(main), rgb(second), repeat_cm, fit};
}

// For images that are stretched over their surface once. The second colour may be left out for a
// painter that needs one colour, as glass_pane does, and the label for a painter that writes
// nothing. Sign and roundel read the label.
constexpr Texture picture(std::string_view name, Sound sound, Painter painter, uint32_t main, uint32_t second = 0,
                          std::string_view label = {}) {
    // The repeat is 0 because a stretched picture has none. Finish::opaque is spelled out although
    // with() may replace it, since the label comes after it and values are matched by position.
    return {name, sound, painter, rgb(main), rgb(second), 0, Fit::stretch, Finish::opaque, label};
}

// The texture is taken by value, so the change is made to a copy and returned. That lets it wrap
// the result of tiling as well as of picture, and still be worked out at compile time.
constexpr Texture with(Finish finish, Texture texture) {
    texture.finish = finish;
    return texture;
}

// Walls
inline constexpr auto plaster_cream = tiling("plaster_cream", Sound::concrete, paint::plaster, 0xEADBB8, 0xCDB58C, 320);
// The name does more than label a texture: seed_of turns it into the seed for the painter's noise.
// The plasters that share a repeat of 320 therefore have their stains in different places, and
// renaming one changes how it looks.
inline constexpr auto plaster_ochre = tiling("plaster_ochre", Sound::concrete, paint::plaster, 0xE6B86E, 0xC8934E, 320);
inline constexpr auto plaster_rose = tiling("plaster_rose", Sound::concrete, paint::plaster, 0xDD9C80, 0xBC7A62, 320);
inline constexpr auto plaster_white = tiling("plaster_white", Sound::concrete, paint::plaster, 0xE9E6DC, 0xC4C0B2, 320);
inline constexpr auto plaster_sky = tiling("plaster_sky", Sound::concrete, paint::plaster, 0xA6C2CA, 0x849FA8, 320);
// Sound is chosen apart from the painter: this is painted as plaster but counts as rock.
inline constexpr auto adobe = tiling("adobe", Sound::rock, paint::plaster, 0xDDB688, 0xBE9266, 300);
// The painter lays 6 bricks by 16 rows in each repeat, so 160 makes a brick about 26.7 long and 10
// high. Alter the repeat and the bricks change size with it.
inline constexpr auto brick_red = tiling("brick_red", Sound::rock, paint::bricks, 0xB4664C, 0xB5A692, 160);
inline constexpr auto brick_buff = tiling("brick_buff", Sound::rock, paint::bricks, 0xCFAE7C, 0x9E907A, 160);
// Three blocks by six rows in 240 make each block 80 by 40.
inline constexpr auto limestone = tiling("limestone", Sound::rock, paint::ashlar, 0xD2C2A0, 0x94866C, 240);
inline constexpr auto granite = tiling("granite", Sound::rock, paint::ashlar, 0x9C9C98, 0x626260, 240);
// The same painter as setts, told apart by scale: 12 by 14 stones in 460 are about 38 by 33 each,
// while 280 makes them about 23 by 20.
inline constexpr auto rubble = tiling("rubble", Sound::rock, paint::cobbles, 0xA8A090, 0x666054, 460);
inline constexpr auto dressing = tiling("dressing", Sound::rock, paint::plaster, 0xE4DAC2, 0xC0B498, 200);
// There are two panels each way in a repeat, so 400 gives panels of 200, and the 600 of slabs
// gives 300.
inline constexpr auto concrete = tiling("concrete", Sound::concrete, paint::panels, 0xBAB8B0, 0x86847C, 400);
inline constexpr auto concrete_dark = tiling("concrete_dark", Sound::concrete, paint::panels, 0x8C9092, 0x606466, 400);
inline constexpr auto cement = tiling("cement", Sound::concrete, paint::plaster, 0xB0AEA6, 0x8E8C86, 240);
inline constexpr auto cement_teal = tiling("cement_teal", Sound::concrete, paint::plaster, 0x5E9690, 0x4C7672, 240);

// Roofs
inline constexpr auto roof_clay = tiling("roof_clay", Sound::rock, paint::roof_tiles, 0xCC7048, 0x9E5638, 200);
// Eight tiles by six rows in 200 make a tile 25 wide, with about 33 of its length showing.
inline constexpr auto roof_slate = tiling("roof_slate", Sound::rock, paint::roof_tiles, 0x727C88, 0x58606A, 200);

// Floors and ground
inline constexpr auto paving = tiling("paving", Sound::rock, paint::flagstones, 0xCCBEA2, 0x8A7E68, 380);
// Five by six stones in 520 come to 104 by about 87, against 76 by about 63 for paving.
inline constexpr auto paving_grey = tiling("paving_grey", Sound::concrete, paint::flagstones, 0xA6A6A0, 0x6C6C68, 520);
inline constexpr auto setts = tiling("setts", Sound::rock, paint::cobbles, 0xA29A8E, 0x686054, 280);
// The two colours lie close together, so the streaks that panels draws in the second one stay
// faint.
inline constexpr auto slabs = tiling("slabs", Sound::concrete, paint::panels, 0xA8A79F, 0x98968E, 600);
// Six tiles to a repeat: 240 makes them 40 wide, and the 300 of tile_lab makes them 50.
inline constexpr auto tile_cafe = tiling("tile_cafe", Sound::rock, paint::chequers, 0xE4DAC4, 0xB06A50, 240);
inline constexpr auto tile_lab = tiling("tile_lab", Sound::rock, paint::chequers, 0xD4DCD8, 0xA6BEB8, 300);
// The second colour is the first with 16 taken off each channel, which keeps the patches subtle.
// The dirt and mud below come from the same painter with other colours and sounds.
inline constexpr auto asphalt = tiling("asphalt", Sound::concrete, paint::earth, 0x88888A, 0x78787A, 260);
inline constexpr auto dirt = tiling("dirt", Sound::soil, paint::earth, 0xAE9068, 0x947856, 320);
inline constexpr auto mud = tiling("mud", Sound::mud, paint::earth, 0x85765E, 0x6A5E4C, 320);
inline constexpr auto ballast = tiling("ballast", Sound::rock, paint::gravel, 0x9E968A, 0x6A645A, 220);
inline constexpr auto grass = tiling("grass", Sound::grass, paint::turf, 0x70904E, 0x989C5E, 320);
inline constexpr auto grass_withered = tiling("grass_withered", Sound::grass, paint::turf, 0x6C7C54, 0x8C8460, 320);
inline constexpr auto sand = tiling("sand", Sound::sand, paint::drifts, 0xE4D2AA, 0xC6AE84, 420);
inline constexpr auto snow = tiling("snow", Sound::snow, paint::drifts, 0xE4E9F0, 0xB8C6DA, 520);
// Here the second colour is the lighter one, since it is for crests; in sand and snow above it is
// the darker one.
inline constexpr auto water = tiling("water", Sound::water, paint::water, 0x3A9CAE, 0xC4ECEC, 420);
inline constexpr auto water_foul = tiling("water_foul", Sound::water, paint::water, 0x568648, 0xB4DC74, 300);
inline constexpr auto line_white = tiling("line_white", Sound::concrete, paint::plaster, 0xE6E4DA, 0xA8A8A4, 120);
inline constexpr auto line_yellow = tiling("line_yellow", Sound::concrete, paint::plaster, 0xE4BC40, 0xAC9850, 120);

// Rock and plants
inline constexpr auto rock_grey = tiling("rock_grey", Sound::rock, paint::strata, 0xA2A09A, 0x7E7E7C, 700);
// At 700 the two rocks have the longest repeat in the table, so their pattern recurs least often
// across a large face.
inline constexpr auto rock_red = tiling("rock_red", Sound::rock, paint::strata, 0xD09C6C, 0xAE7450, 700);
inline constexpr auto leaf_green = tiling("leaf_green", Sound::grass, paint::leaves, 0x86AE4C, 0x42702E, 260);
inline constexpr auto leaf_pine = tiling("leaf_pine", Sound::grass, paint::leaves, 0x54845A, 0x2C543C, 200);
inline constexpr auto hay = tiling("hay", Sound::grass, paint::turf, 0xDCBC64, 0xC09C4C, 150);
inline constexpr auto wood_bark = tiling("wood_bark", Sound::wood, paint::boarding, 0x84684C, 0x584434, 110);

// Timber
inline constexpr auto wood_planks = tiling("wood_planks", Sound::wood, paint::planks, 0xBC9462, 0x947044, 200);
inline constexpr auto wood_dark = tiling("wood_dark", Sound::wood, paint::planks, 0x80583A, 0x5C3E28, 240);
inline constexpr auto wood_tarred = tiling("wood_tarred", Sound::wood, paint::planks, 0x50483E, 0x3C5044, 240);
inline constexpr auto wood_ochre = tiling("wood_ochre", Sound::wood, paint::planks, 0xDCAA48, 0xB88438, 240);
inline constexpr auto wood_grey = tiling("wood_grey", Sound::wood, paint::boarding, 0x9C9080, 0x746A5E, 200);
inline constexpr auto wood_oxblood = tiling("wood_oxblood", Sound::wood, paint::boarding, 0xA44C3C, 0x7E3A30, 200);
inline constexpr auto wood_ply = tiling("wood_ply", Sound::wood, paint::plywood, 0xDEBC84, 0xBC9058, 250);
// A picture and not a tiling, because the frame belongs at the edges of the face and has to fit it
// once, whatever its size.
inline constexpr auto wood_crate = picture("wood_crate", Sound::wood, paint::crate, 0xC89E62, 0x9C7442);
inline constexpr auto wood_crate_olive = picture("wood_crate_olive", Sound::wood, paint::crate, 0x7E8A54, 0x5E6A3E);

// Metal
inline constexpr auto metal_sheet = tiling("metal_sheet", Sound::metal, paint::corrugated, 0xAEB4B6, 0x96705A, 220);
inline constexpr auto metal_sheet_red =
    tiling("metal_sheet_red", Sound::metal, paint::corrugated, 0xBC4E3E, 0x74402E, 260);
inline constexpr auto metal_sheet_blue =
    tiling("metal_sheet_blue", Sound::metal, paint::corrugated, 0x447AB0, 0x6A5A52, 260);
inline constexpr auto metal_sheet_green =
    tiling("metal_sheet_green", Sound::metal, paint::corrugated, 0x62886A, 0x74583E, 260);
inline constexpr auto metal_sheet_orange =
    tiling("metal_sheet_orange", Sound::metal, paint::corrugated, 0xDE903A, 0x8C5432, 260);
inline constexpr auto metal_plate = tiling("metal_plate", Sound::metal, paint::plates, 0x929CA2, 0x7E6654, 240);
inline constexpr auto metal_plate_white =
    tiling("metal_plate_white", Sound::metal, paint::plates, 0xDEE0DC, 0xA8947C, 320);
inline constexpr auto metal_plate_olive =
    tiling("metal_plate_olive", Sound::metal, paint::plates, 0x76825A, 0x625840, 220);
inline constexpr auto metal_tread = tiling("metal_tread", Sound::metal, paint::tread, 0x969A9C, 0x6E665C, 130);
// Enamel serves plain surfaces of several kinds. This metal, rubber and lamp_glass differ in
// colours, sound, repeat and finish, not in painter, so a change to enamel shows in each of them.
inline constexpr auto metal_dark = tiling("metal_dark", Sound::metal, paint::enamel, 0x484C52, 0x605048, 150);
inline constexpr auto metal_steel = tiling("metal_steel", Sound::metal, paint::enamel, 0x9CA4AA, 0x7C746C, 150);
inline constexpr auto metal_yellow = tiling("metal_yellow", Sound::metal, paint::enamel, 0xE6B432, 0x8E6830, 150);
inline constexpr auto metal_red = tiling("metal_red", Sound::metal, paint::enamel, 0xBE4436, 0x70382C, 150);
inline constexpr auto metal_rust = tiling("metal_rust", Sound::metal, paint::enamel, 0x8E5E42, 0x5C4032, 150);
inline constexpr auto metal_hazard = tiling("metal_hazard", Sound::metal, paint::chevrons, 0xE8BA30, 0x34322E, 100);
// The drums are the textures that use Fit::band, passed as the last argument in place of the
// default Fit::tiled.
inline constexpr auto metal_drum_blue =
    tiling("metal_drum_blue", Sound::metal, paint::drum, 0x3E70A8, 0xD4D8D8, 100, Fit::band);
inline constexpr auto metal_drum_yellow =
    tiling("metal_drum_yellow", Sound::metal, paint::drum, 0xDEB432, 0x3C3A34, 100, Fit::band);
inline constexpr auto metal_drum_rust =
    tiling("metal_drum_rust", Sound::metal, paint::drum, 0x96543A, 0x844A36, 100, Fit::band);
inline constexpr auto rubber = tiling("rubber", Sound::fabric, paint::enamel, 0x343436, 0x5C564C, 100);

// Cloth
inline constexpr auto canvas_olive = tiling("canvas_olive", Sound::fabric, paint::cloth, 0x848C5C, 0x6A744A, 260);
inline constexpr auto canvas_pale = tiling("canvas_pale", Sound::fabric, paint::cloth, 0xEAE0C6, 0xD0C2A0, 300);
inline constexpr auto awning_red = tiling("awning_red", Sound::fabric, paint::stripes, 0xC84A3C, 0xF0E6D0, 200);
inline constexpr auto awning_blue = tiling("awning_blue", Sound::fabric, paint::stripes, 0x3E78B4, 0xF0E6D0, 200);
// Painted as sacks but given the sound of sand, not of fabric.
inline constexpr auto sandbags = tiling("sandbags", Sound::sand, paint::sacks, 0xC2AE80, 0x665840, 105);

// Windows and doors
inline constexpr auto window_green = picture("window_green", Sound::wood, paint::shuttered_window, 0x56866A, 0x486478);
inline constexpr auto window_blue = picture("window_blue", Sound::wood, paint::shuttered_window, 0x4E7CA8, 0x486478);
inline constexpr auto window_brown = picture("window_brown", Sound::wood, paint::shuttered_window, 0x84583A, 0x3E5262);
// The usual balance is turned round: a dark main colour and bright panes. Being luminous also
// makes shuttered_window use the main colour for the frame, where the pale one would compete with
// the panes.
inline constexpr auto window_lit =
    with(Finish::luminous, picture("window_lit", Sound::wood, paint::shuttered_window, 0x30241C, 0xE89C40));
inline constexpr auto window_works = picture("window_works", Sound::glass, paint::works_window, 0x585E62, 0x6890A6);
// works_window does not look at the finish, so the dark bars here come from the main colour alone.
inline constexpr auto window_works_lit =
    with(Finish::luminous, picture("window_works_lit", Sound::glass, paint::works_window, 0x1E2422, 0x88B87C));
inline constexpr auto wood_door = picture("wood_door", Sound::wood, paint::door, 0x8A5634, 0xDED2B8);
inline constexpr auto metal_door = picture("metal_door", Sound::metal, paint::door, 0x5C7886, 0x484C52);
// The second colour is used twice by roller_door: as it is for the surround, and shaded to 0.7 for
// the rail at the foot.
inline constexpr auto metal_shutter = picture("metal_shutter", Sound::metal, paint::roller_door, 0xA8B0B2, 0xD8AC34);

// Signs
inline constexpr auto sign_cafe = picture("sign_cafe", Sound::wood, paint::sign, 0x2E5846, 0xF0DCA0, "CAFE DEL SOL");
inline constexpr auto sign_hotel = picture("sign_hotel", Sound::wood, paint::sign, 0x7C3028, 0xF0DCA0, "HOTEL MIRADOR");
inline constexpr auto sign_danger = picture("sign_danger", Sound::metal, paint::sign, 0xE8BA30, 0x2A2824, "DANGER");
// At 15 characters this is the longest label in the table, and so the one to look at when the
// letter height, tracking or width in sign is changed.
inline constexpr auto sign_restricted =
    picture("sign_restricted", Sound::metal, paint::sign, 0xB83C30, 0xF2EEE4, "RESTRICTED AREA");
inline constexpr auto sign_range = picture("sign_range", Sound::metal, paint::sign, 0x34383C, 0xF0C440, "LIVE FIRE");
inline constexpr auto sign_station =
    picture("sign_station", Sound::metal, paint::sign, 0x28466E, 0xF2EEE4, "NORTH JUNCTION");
inline constexpr auto sign_exit =
    with(Finish::luminous, picture("sign_exit", Sound::metal, paint::sign, 0x2C8048, 0xF2F6EE, "EXIT"));
// Roundel gives its lettering no greatest width, so labels for it should stay as short as this
// single letter.
inline constexpr auto sign_a = picture("sign_a", Sound::metal, paint::roundel, 0xB83C30, 0xF2EEE4, "A");
inline constexpr auto sign_b = picture("sign_b", Sound::metal, paint::roundel, 0xB83C30, 0xF2EEE4, "B");
// The main colour is the dial, and the second is the rim, marks and hands. The stone around the
// dial is fixed in the painter and cannot be set from here.
inline constexpr auto clock_face = picture("clock_face", Sound::rock, paint::clock, 0xF2ECDC, 0x34302C);
inline constexpr auto paper_target = picture("paper_target", Sound::wood, paint::target, 0xE8E0C8, 0x34383C);
inline constexpr auto flag_red = picture("flag_red", Sound::fabric, paint::flag, 0xC43A30, 0xF2EADA);
inline constexpr auto flag_blue = picture("flag_blue", Sound::fabric, paint::flag, 0x3468B8, 0xF2EADA);

// Cut-outs, glass and light
inline constexpr auto metal_mesh =
    with(Finish::see_through, tiling("metal_mesh", Sound::metal, paint::chain_link, 0xA4AAAE, 0, 60));
inline constexpr auto leaf_frond =
    with(Finish::see_through, picture("leaf_frond", Sound::grass, paint::frond, 0x4C8434, 0x90B44C));
inline constexpr auto leaf_shrub =
    with(Finish::see_through, picture("leaf_shrub", Sound::grass, paint::shrub, 0x4A7834, 0x94B050));
inline constexpr auto glass_pane =
    with(Finish::see_through, picture("glass_pane", Sound::glass, paint::glass, 0xA8CCDC));
// The second colour is a warmer tint of the first, so what enamel paints as wear on metal is here
// a slight unevenness in the glow.
inline constexpr auto lamp_glass =
    with(Finish::luminous, tiling("lamp_glass", Sound::glass, paint::enamel, 0xFFF2CC, 0xFFE0A0, 100));
inline constexpr auto light_halo = with(Finish::light, picture("light_halo", Sound::glass, paint::halo, 0xFFFFFF));
inline constexpr auto light_shaft = with(Finish::light, picture("light_shaft", Sound::glass, paint::shaft, 0xFFFFFF));

// The frames share painter, colours and finish. The name is all that sets one apart from the next,
// so each must be given its own.
constexpr Texture flame_frame(std::string_view name) {
    return with(Finish::light, picture(name, Sound::glass, paint::flame, 0xF06418, 0xFFE490));
}
// Kept as an array so that a frame can be picked by number; the index matches the digit in the
// name.
inline constexpr Texture flames[] = {flame_frame("flame_0"), flame_frame("flame_1"), flame_frame("flame_2"),
                                     flame_frame("flame_3"), flame_frame("flame_4"), flame_frame("flame_5")};

}  // namespace sample::maps::tex
