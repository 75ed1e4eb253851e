// The families of menu art, made side by side.
#include "Tools/SampleData/Menus/Menus.h"

#include "Tools/SampleData/Kit/Parallel.h"
#include "Tools/SampleData/Menus/Art.h"

namespace sample {

// Runs the families of menu art through parallel_for_each, with one shared collector taking what
// they make, so no family may count on another having finished first.
void generate_menus(Collector& files) {
    using namespace menus;
    constexpr void (*families[])(Collector&) = {
        add_title_picture, add_backdrop,    add_button_sprites, add_panel_sprites,   add_flags,
        add_force_badges,  add_hud_art,     add_rank_marks,     add_capsule_sprites, add_clan_marks,
        add_lobby_pages,   add_replay_page, add_shop_pages,     add_shop_art,
    };
    parallel_for_each(families, [&files](auto add) { add(files); });
}

}  // namespace sample
