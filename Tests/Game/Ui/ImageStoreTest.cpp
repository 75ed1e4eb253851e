// Finding, keying and caching pictures and sprites.
#include "Common/Rules/PackRegistry.h"
#include "Data/Images/Png.h"
#include "Game/Ui/Kit/SharpButtons.h"
#include "Game/Ui/PictureKeys.h"
#include "Tests/Game/Ui/UiTest.h"
#include "Tests/Support/LogCapture.h"

namespace brn::ui {
namespace {

using eng::Bytes;

// Repeats one four-byte pixel, red, green, blue and alpha, over the whole image.
eng::Image plain(uint32_t width, uint32_t height, const Bytes& pixel = {9, 9, 9, 255}) {
    eng::Image image = {width, height, {}};
    for (size_t count = 0; count < image.pixel_count(); ++count) {
        image.pixels.insert(image.pixels.end(), pixel.begin(), pixel.end());
    }
    return image;
}

// The width tells the tests which file was found, so files that compete need different widths. The
// bytes are PNG whatever the extension says, and the height is always 8.
test::ArchiveFile picture_file(std::string name, uint32_t width) {
    return {std::move(name), eng::encode_png(plain(width, 8))};
}

// Blue is measured against the larger of red and green. An excess of 180 makes the pixel fully
// clear and cuts blue to 20, an excess of 20 only thins it to 247, and an excess of 10 changes
// nothing. For a .jpg the size counts too: the same blue is keyed at 3 x 3 but kept at 2 x 2.
TEST(PictureKeys, TheFilesNameChoosesTheRule) {
    const struct {
        const char* name;
        uint32_t side;
        Bytes before, after;
    } cases[] = {
        {"inf/weapon/w_m4.bmp", 1, {10, 20, 200, 255}, {10, 20, 20, 0}},
        {"inf/weapon/w_m4.bmp", 1, {100, 100, 120, 255}, {100, 100, 100, 247}},
        {"inf/weapon/w_m4.bmp", 1, {50, 60, 70, 255}, {50, 60, 70, 255}},
        {"icon.bmp", 1, {0, 0, 250, 255}, {0, 0, 0, 0}},
        {"icon.jpg", 3, {0, 0, 250, 255}, {0, 0, 0, 0}},
        {"icon.jpg", 2, {0, 0, 250, 255}, {0, 0, 250, 255}},
    };
    for (const auto& [name, side, before, after] : cases) {
        eng::Image picture = plain(side, side, before);
        key_picture(picture, name);
        EXPECT_EQ(picture.pixels, plain(side, side, after).pixels) << name;
    }
    eng::Image glow = plain(1, 1, {100, 50, 0, 255});
    // The brightest channel, 100, becomes the alpha and the colour is scaled up to make up for it:
    // 100 to 255, and 50 to 127.5, cut to 127.
    brightness_to_alpha(glow);
    EXPECT_EQ(glow.pixels, (Bytes{255, 127, 0, 100}));
}

using ImageStoreTest = UiTest;

TEST_F(ImageStoreTest, PicturesAreCachedCroppedAndFoundByFallbacks) {
    data.add(LibraryKind::lobby, {picture_file("icon.bmp", 20)});
    data.add(LibraryKind::menu, {picture_file("inf/class/74.bmp", 26)});
    // Equal textures show that both spellings share one cache entry; the file itself is a .bmp,
    // found although a .tga was asked for.
    EXPECT_EQ(store.image(LibraryKind::lobby, "Icon.TGA").texture, store.image(LibraryKind::lobby, "icon.tga").texture);
    EXPECT_EQ(store.image(LibraryKind::lobby, "icon.tga").width, 20);
    EXPECT_EQ(store.image(LibraryKind::lobby, "icon.tga", 6, 4).width, 6);
    // The picture is only 8 high, so a crop of 9 doesn't fit and the whole picture comes back.
    EXPECT_EQ(store.image(LibraryKind::lobby, "icon.tga", 6, 9).width, 20);
    // No icon exists for rank 99, so the one numbered 74 stands in.
    EXPECT_EQ(store.rank_icon(99).width, 26);
    EXPECT_FALSE(store.glow_image(LibraryKind::lobby, "icon.tga"));
    EXPECT_FALSE(store.clan_mark_image(0, 1));

    EXPECT_EQ(store.image_from_pixels("radar", plain(3, 3)).width, 3);
    // New pixels under a used name replace the old picture, and an empty image gives none, even
    // though the name had one before.
    EXPECT_EQ(store.image_from_pixels("radar", plain(5, 5)).width, 5);
    EXPECT_FALSE(store.image_from_pixels("radar", {}));
}

// The named file, then the maps' own table, then the name that follows from the map's; a pack map's are looked for in
// its pack, whose files come before the game's of the same name there and stay hidden from every other map.
TEST_F(ImageStoreTest, MapPicturesAreLookedForInTurn) {
    data.add(LibraryKind::lobby, {picture_file("qv_m_art center.jpg", 21), picture_file("qv_m_toy.jpg", 22),
                                  picture_file("qv_m_artcenter.jpg", 23), picture_file("named.jpg", 27)});
    data.add(LibraryKind::menu, {picture_file("a/qv_l_silo.jpg", 23), picture_file("load/qv_l_silo.jpg", 24),
                                 picture_file("load/own.jpg", 25), picture_file("load/qv_l_yard.jpg", 31)});
    const test::TempFolder packs;
    test::add_archive(packs.path(), LibraryKind::lobby, {picture_file("x/range/qv_m_x-range-yard.jpg", 32)});
    test::add_archive(packs.path(), LibraryKind::lobby, {picture_file("x/other/qv_m_x-range-dock.jpg", 35)});
    test::add_archive(
        packs.path(), LibraryKind::menu,
        {picture_file("x/range/load/qv_l_yard.jpg", 33), picture_file("x/range/qv_l_x-range-dock.jpg", 34)});
    data.assets.set_pack_folder(packs.path());
    pack::Mounted content;
    content.maps.push_back({.id = "x-range-yard", .pack = "range", .folder = "x/range/ground/qv_m_yard"});
    content.maps.push_back({.id = "x-range-dock", .pack = "range", .folder = "x/range/ground/qv_m_dock"});
    pack::mount(std::move(content));

    const struct {
        const char* map;
        const char* file;
        float map_picture, loading_picture;  // widths; 0 for none
    } cases[] = {
        {"ArtCenter", "", 21, 0},      {"toy", "", 22, 0},
        {"silo", "named.jpg", 27, 24}, {"Silo", "missing.jpg", 0, 24},
        {"silo", "own.jpg", 0, 25},    {"yard", "qv_l_yard.jpg", 0, 31},
        {"X-Range-Yard", "", 32, 0},   {"x-range-yard", "qv_l_yard.jpg", 32, 33},
        {"x-range-dock", "", 0, 34},
    };
    for (const auto& [map, file, map_width, loading_width] : cases) {
        EXPECT_EQ(store.map_picture(map, file).width, map_width) << map << " " << file;
        // The two calls take the map and the file in opposite orders.
        EXPECT_EQ(store.loading_picture(file, map).width, loading_width) << map << " " << file;
    }
    // Mounted maps are shared by the whole process, so they would otherwise still be there for
    // later tests.
    pack::unmount_all();
    data.assets.set_pack_folder({});  // lets go of the pack's archives, which keep their folder in use
}

TEST_F(ImageStoreTest, SpritesComeFromTheSheetsUnlessTheyArePaintedSharp) {
    const test::LogCapture log;
    // A sheet whose picture can't be decoded must be logged and skipped: its sprite stays unknown,
    // while the good strip still loads.
    data.add(LibraryKind::lobby,
             {test::text_file("bad.spr", "bad.tga\nlost,0,0,1,1"), test::text_file("bad.tga", "?")});
    load_strips({{"ready_1", 25, 3}});
    EXPECT_TRUE(log.contains("UI: sheet bad: "));
    EXPECT_FALSE(store.sprite("lost"));
    EXPECT_EQ(kit::strip_frames("ready", 25), 3);
    // A size that no strip has counts as a single frame.
    EXPECT_EQ(kit::strip_frames("ready", 500), 1);

    // The same contents are drawn in both modes. No sheet holds confirm_1, so it is drawn only
    // while the sharp look is on, and the capital spelling fails in both because painted names are
    // matched by case.
    contents = [] {
        kit::sprite("ready", 7, 3, {0, 0, 100, 40});
        EXPECT_EQ(kit::sprite("confirm_1", {0, 50, 100, 90}), kit::sharp_ui());
        EXPECT_FALSE(kit::sprite("CONFIRM_1", {0, 50, 100, 90}));
    };
    // With the sharp look on, the top edge has the painted accent colour; once it is off, the same
    // call shows the strip's blue pixels.
    EXPECT_EQ(colour_at(50, 0), kit::colours::accent);
    kit::set_sharp_ui(false);
    EXPECT_EQ(colour_at(50, 20), rgb(0x0000FF));
}

}  // namespace
}  // namespace brn::ui
