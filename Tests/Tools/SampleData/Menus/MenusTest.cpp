// The game draws nothing, and says nothing, for menu art that is missing; so its presence is checked here.
#include "Tools/SampleData/Menus/Menus.h"

#include <gtest/gtest.h>

#include "Common/Rules/Ranks.h"
#include "Data/Images/Decode.h"
#include "Data/Lobby/ClanMarks.h"
#include "Data/Lobby/Layout.h"
#include "Data/Lobby/LobbyAtlas.h"
#include "Data/Lobby/SharpButtonTable.h"
#include "Tests/Support/DataFolder/DataFolder.h"
#include "Tools/SampleData/Menus/LayoutPage.h"

namespace sample {
namespace {

// Every sprite that the node names exists, and a button's strip is a whole number of frames of its height.
void check_sprites(const qv::LayoutNode& node, const qv::LobbyAtlas& atlas) {
    // A key that reads as empty is skipped; a name that is given must be in the atlas.
    for (const char* key : {"UNITTEX", "LEFTUT", "RIGHTUT", "BOTTOMUT", "BARUT"}) {
        const std::string name = node.get_text(key);
        if (name.empty()) continue;
        const qv::AtlasSprite* sprite = atlas.find_sprite(name);
        // This leaves only the current call, before the null sprite is used. The callers carry on
        // with the other nodes, so one run can report several missing sprites.
        ASSERT_TRUE(sprite) << name;
        int left = 0, top = 0, right = 0, bottom = 0;
        if ((node.kind == "BUTTON" || node.kind == "TAB") && node.rect(left, top, right, bottom)) {
            // A button 30 high with a strip of 120 has four frames and no remainder; a strip of
            // 100 would leave 10 and show a cut frame.
            EXPECT_EQ(sprite->height() % (bottom - top), 0) << name;
        }
    }
    for (const qv::LayoutNode& child : node.children) {
        check_sprites(child, atlas);
    }
}

// Uses the kit's elements on one extra page, so that the sprites they name are checked whether or
// not a generated page uses them. It must be added before the collector is written, because the
// test finds pages by listing the lobby library.
void add_page_of_everything(Collector& files) {
    menus::LayoutPage page("Everything");
    page.backdrop();
    page.panel({0, 0, 99, 99}, "A PANEL");
    page.button(1, "start_1", {});
    page.tabs(2, {}, {{0, "inventory_1"}, {1, ""}});
    page.arrow_bar(3, {0, 0, 99, 20});
    page.value_bar(4, {0, 0, 99, 10});
    page.force_strip(5, {0, 0, 300, 50});
    page.write(files);
}

TEST(MenuArt, EverythingThatTheKitAndThePagesNameIsThere) {
    test::DataFolder data;
    Collector files;
    generate_menus(files);
    add_page_of_everything(files);
    ASSERT_TRUE(files.write(data.folder.path(), "menus")) << testing::PrintToString(files.failures());
    // A missing entry is turned into empty bytes, which do not decode, so a single expectation
    // reports both a missing and an unreadable picture. The test then goes on with whatever image
    // it has.
    const auto picture = [&](LibraryKind library, const std::string& name) {
        eng::Image image;
        EXPECT_TRUE(qv::decode_image(data.assets.read(library, name).value_or(Bytes()), image)) << name;
        return image;
    };

    qv::LobbyAtlas atlas;
    ASSERT_TRUE(atlas.load(data.assets));
    // Filled in the order of atlas.sheets(), because sprite.sheet is used as an index into it
    // below.
    std::vector<eng::Image> sheets;
    for (const qv::AtlasSheet& sheet : atlas.sheets()) {
        sheets.push_back(picture(LibraryKind::lobby, sheet.file));
    }
    for (const qv::AtlasSprite& sprite : atlas.sprites()) {
        const eng::Image& sheet = sheets[static_cast<size_t>(sprite.sheet)];
        // The far edges may equal the size of the sheet: a sprite that ends at 1024 fits a sheet
        // 1024 wide.
        EXPECT_TRUE(sprite.x1 <= static_cast<int>(sheet.width) && sprite.y1 <= static_cast<int>(sheet.height))
            << sprite.name;
        // Compares addresses, not contents. If two sprites had the same name, the lookup could
        // return only one of them and the other would fail here.
        EXPECT_EQ(atlas.find_sprite(sprite.name), &sprite) << sprite.name << " is on two sheets";
    }
    for (const auto& [name, button] : brn::ui::kit::sharp_buttons()) {
        EXPECT_TRUE(atlas.find_sprite(name)) << name;
    }
    for (const char* name : {"title_box_1", "list_selected_1", "item_bottom_1"}) {
        EXPECT_TRUE(atlas.find_sprite(name)) << name;
    }
    // The listing takes in each text page of the lobby library, the page of everything included.
    for (const qv1::data::ListedEntry& page : data.assets.list(LibraryKind::lobby, "", ".txt")) {
        SCOPED_TRACE(page.name);
        check_sprites(qv::read_layout(data.assets, page.name).value_or(qv::LayoutNode()), atlas);
    }

    picture(LibraryKind::lobby, "qv.jpg");
    EXPECT_EQ(picture(LibraryKind::lobby, "default_bottom.bmp").width, 1024u);
    picture(LibraryKind::menu, "inf/class/" + std::to_string(brn::highest_rank) + ".bmp");
    qv::ClanMarks marks;
    marks.load(data.assets);
    EXPECT_TRUE(marks.picture(0, 7) && marks.picture(1, 4) && marks.picture(2, 20));
}

// The screens find their elements by id and kind; one that is missing draws nothing and says nothing.
TEST(MenuArt, LobbyPagesHoldWhatTheScreensAskFor) {
    test::DataFolder data;
    Collector files;
    generate_menus(files);
    ASSERT_TRUE(files.write(data.folder.path(), "menus")) << testing::PrintToString(files.failures());
    // An element is looked up by id and kind together, so the right id on the wrong kind of
    // element counts as missing.
    struct Wanted {
        const char* page;
        std::vector<std::pair<int, const char*>> elements;
    };
    const Wanted pages[] = {
        {"PageServer",
         {{101, "LISTBOX"},
          {106, "TABCTRL"},
          {110, "TAB"},
          {114, "BUTTON"},
          {115, "BUTTON"},
          {65535, "BUTTON"},
          {501, "FLOWTEXT"}}},
        {"pagecommon", {{500, "TABCTRL"}, {501, "FLOWTEXT"}, {502, "BUTTON"}}},
        {"Page1",
         {{1, "LISTBOX"},
          {6, "BUTTON"},
          {9, "EDIT"},
          {10, "BUTTON"},
          {11, "BUTTON"},
          {12, "EDIT"},
          {13, "TEXT"},
          {14, "COMBOBOX"},
          {16, "BUTTON"},
          {65535, "BUTTON"}}},
        {"Page2", {{2, "LISTBOX"}, {11, "TABCTRL"},  {14, "LISTBOX"}, {19, "BUTTON"},  {20, "BUTTON"},
                   {21, "EDIT"},   {22, "BUTTON"},   {24, "BUTTON"},  {25, "TEXT"},    {27, "EDIT"},
                   {28, "BUTTON"}, {32, "COMBOBOX"}, {40, "TAB"},     {41, "TAB"},     {42, "IMAGE"},
                   {47, "TEXT"},   {54, "LISTBOX"},  {57, "LISTBOX"}, {58, "LISTBOX"}, {59, "LISTBOX"}}},
        {"Page3",
         {{2, "BUTTON"},    {11, "TEXT"},     {13, "EDIT"},     {14, "COMBOBOX"}, {16, "BUTTON"},   {26, "BUTTON"},
          {27, "TEXT"},     {40, "IMAGE"},    {41, "HORIZBAR"}, {42, "HORIZBAR"}, {45, "HORIZBAR"}, {48, "HORIZBAR"},
          {50, "USERCTRL"}, {51, "USERCTRL"}, {52, "IMAGE"},    {60, "VALUEBAR"}, {62, "VALUEBAR"}, {64, "BUTTON"},
          {65, "TEXT"},     {66, "BUTTON"},   {69, "BUTTON"},   {70, "TEXT"},     {75, "HORIZBAR"}}},
        {"PageReplay",
         {{24, "BUTTON"},
          {25, "LISTBOX"},
          {26, "TEXT"},
          {30, "TEXT"},
          {31, "TEXT"},
          {32, "IMAGE"},
          {33, "BUTTON"},
          {34, "BUTTON"},
          {37, "BUTTON"},
          {40, "BUTTON"}}},
    };
    for (const Wanted& wanted : pages) {
        const std::optional<qv::LayoutNode> page = qv::read_layout(data.assets, wanted.page);
        // Has to stop the test, since the page is dereferenced in the loop below.
        ASSERT_TRUE(page) << wanted.page;
        for (const auto& [id, kind] : wanted.elements) {
            const qv::LayoutNode* node = page->find(id, kind);
            int left = 0, top = 0, right = 0, bottom = 0;
            // A tab control's place is its tabs'.
            const bool placed = std::string_view(kind) == "TABCTRL" || (node && node->rect(left, top, right, bottom));
            // An expectation rather than an assertion, so that one run names each element that is
            // missing. A null node is never asked for its rectangle, except that a tab control
            // counts as placed without one; the node itself is still required here.
            EXPECT_TRUE(node && placed) << wanted.page << " " << kind << " " << id;
        }
    }
    // The test run clicks the options tab of the page bar there.
    const std::optional<qv::LayoutNode> common = qv::read_layout(data.assets, "pagecommon");
    // Stays null if the page could not be read, so the assertion below covers a missing page, a
    // missing tab and a tab without a place.
    const qv::LayoutNode* options = common ? common->find(6, "TAB") : nullptr;
    int left = 0, top = 0, right = 0, bottom = 0;
    ASSERT_TRUE(options && options->rect(left, top, right, bottom));
    // The click lands at (792, 43). The left and top edges belong to the tab and the right and
    // bottom ones do not, so a tab that ends at x 792 would miss it.
    EXPECT_TRUE(left <= 792 && 792 < right && top <= 43 && 43 < bottom);
}

}  // namespace
}  // namespace sample
