// A clan's mark on screen, and the emblem that the emblem maker starts from.
#pragma once

#include <cstdint>

#include "Common/Rules/ClanMark.h"
#include "Game/Ui/Kit/LayoutSpace.h"

namespace brn {

struct ScreenContext;

// Its own shapes when it has any, else the three layers of Quorvale's sheets, stretched over the box.
void draw_clan_mark(ScreenContext& context, const ClanMark& mark, ui::kit::Box box);

// Three shapes drawn from the seed: a base, a ring of it and a symbol. The same seed gives the same emblem.
ClanMark starter_emblem(uint32_t seed);

// Opens the emblem maker on a copy of the mark; its result goes to the clan or to the founding form.
void open_emblem_maker(ScreenContext& context, const ClanMark& mark, bool for_clan);

}  // namespace brn
