/*
 * Finds weapon and force pictures by building file paths and taking the first that exists in the
 * menu library. weapon_picture and weapon_has_card_art share the same key, so a weapon modelled on
 * another one finds that one's art. Without an image store the lookups come back empty, and
 * callers must be ready to draw text instead.
 */
#include "Game/Hud/HudPictures.h"

#include <array>
#include <vector>

#include "Data/Archives/AssetManager.h"
#include "Engine/Core/Text.h"
#include "Game/Ui/DesignSpace.h"
#include "Game/Ui/Drawing.h"
#include "Game/Ui/ImageStore.h"
#include "Game/Ui/Kit/Text.h"

namespace brn {
namespace {

std::string picture_key(const WeaponDef& weapon) {
    return eng::lower_ascii(weapon.like.empty() ? weapon.name : weapon.like);
}

// Listed by preference, since weapon_picture takes the first path that exists.
std::vector<std::string> candidates(const std::string& key, char set) {
    const std::string folder = "inf/weapon/";
    switch (set) {
        case 'w': return {folder + "w_" + key + ".bmp", folder + "w_" + key + ".tga", folder + key + ".tga"};
        case 'h': return {folder + "h_" + key + ".bmp", folder + "h_" + key + ".tga"};
        default: return {folder + key + ".tga", folder + "h_" + key + ".bmp"};
    }
}

bool menu_has(const std::string& path) {
    const ui::ImageStore* store = ui::images();
    return store && store->assets && store->assets->find(ui::LibraryKind::menu, path);
}

}  // namespace

ui::ImageRef weapon_picture(const WeaponDef& weapon, char set) {
    ui::ImageStore* store = ui::images();
    if (!store) return {};
    const std::string key = picture_key(weapon);
    for (const std::string& path : candidates(key, set)) {
        if (menu_has(path)) return store->image(ui::LibraryKind::menu, path);
    }
    // The small set falls back to the mid-sized one. The second call runs with 'h', so it cannot
    // recurse again.
    return set == 'w' ? weapon_picture(weapon, 'h') : ui::ImageRef{};
}

// Tests the two paths of the default set without asking the store for an image.
bool weapon_has_card_art(const WeaponDef& weapon) {
    if (weapon.id >= first_pack_weapon) return false;
    const std::string key = picture_key(weapon);
    return menu_has("inf/weapon/" + key + ".tga") || menu_has("inf/weapon/h_" + key + ".bmp");
}

std::string force_picture_path(std::string_view key, bool down) {
    // Keys whose art lies under another name: "psu" upright gives "inf/qv_c_gsg9_up.tga". Other
    // keys are used unchanged.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 3> renamed = {
        {{"delta", "deltaforce"}, {"rokmc", "kormarine"}, {"psu", "gsg9"}}};
    std::string name(key);
    for (const auto& [from, to] : renamed) {
        if (key == from) name = to;
    }
    return "inf/qv_c_" + name + (down ? "_down.tga" : "_up.tga");
}

void draw_name_text(ImDrawList* list, ImFont* font, float size, float x, float y, ImU32 colour, std::string_view text,
                    int style) {
    if (text.empty()) return;
    if (style < 1 || style > 8) {
        ui::draw_text(list, font, size, x, y, colour, text, ui::Align::left, true);
        return;
    }
    // The styled drawing takes pixels, so size and position are converted here, while
    // ui::draw_text above is given design units.
    ui::kit::draw_styled_name(list, font, ui::scaled(size), ui::to_screen(x, y), text, style, colour);
}

}  // namespace brn
