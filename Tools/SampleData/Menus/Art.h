// The families of menu art; each has a source file of its own.
#pragma once

#include "Tools/SampleData/Kit/Collector.h"

namespace sample::menus {

void add_backdrop(Collector& files);
void add_button_sprites(Collector& files);
void add_capsule_sprites(Collector& files);
void add_clan_marks(Collector& files);
void add_flags(Collector& files);
void add_force_badges(Collector& files);
void add_hud_art(Collector& files);
void add_lobby_pages(Collector& files);
void add_panel_sprites(Collector& files);
void add_rank_marks(Collector& files);
void add_replay_page(Collector& files);
void add_shop_art(Collector& files);
void add_shop_pages(Collector& files);
void add_title_picture(Collector& files);

}  // namespace sample::menus
