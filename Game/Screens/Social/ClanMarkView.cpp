/*
 * Draws clan marks and prepares the emblem maker's state. A mark with shapes of its own is drawn
 * from them alone; otherwise its numbered pieces are laid over each other. The maker gets a
 * working copy in SocialState, and an empty one is first filled by a small seeded generator that
 * picks shapes and colours from fixed tables.
 */
#include "Game/Screens/Social/ClanMarkView.h"

#include <array>
#include <cmath>

#include "Game/Client/FrameClock.h"
#include "Game/Screens/Context/ScreenContext.h"
#include "Game/Screens/Context/ScreenState.h"
#include "Game/Ui/Emblem.h"
#include "Game/Ui/ImageStore.h"
#include "Game/Ui/Kit.h"

namespace brn {
namespace {

constexpr uint8_t shield = 23;
constexpr std::array<uint8_t, 6> base_shapes = {shield, 0, 13, 11, 5, 14};
constexpr std::array<uint32_t, 6> fill_colours = {0x1A2C60, 0x801616, 0x141412, 0x288278, 0x3C3C3A, 0x46286E};
constexpr std::array<uint32_t, 6> accent_colours = {0xE0C46E, 0xFFFFFF, 0xF4E250, 0xCAE450, 0x5AC8EC, 0xEC9226};
constexpr std::array<uint8_t, 23> symbols = {15, 25, 27, 24, 21, 18, 20, 22, 7,  16, 28, 29,
                                             26, 17, 30, 31, 33, 41, 44, 43, 34, 46, 52};
constexpr uint8_t outline_thin = 3;  // outline only, stroke weight 1

// The generator's next value.
uint32_t draw_next(uint32_t& state) {
    state = 1664525u * state + 1013904223u;
    return state;
}

// Drops the low 8 bits, which repeat quickly in a generator of this kind. A draw of 1800 gives 7,
// and with 6 entries that is index 1.
template <size_t N, class T>
T pick(const std::array<T, N>& table, uint32_t draw) {
    return table[(draw >> 8) % N];
}

// Splits 0xRRGGBB: 0x1A2C60 becomes 26, 44, 96.
EmblemShape coloured(EmblemShape shape, uint32_t rgb) {
    shape.r = static_cast<uint8_t>(rgb >> 16);
    shape.g = static_cast<uint8_t>(rgb >> 8);
    shape.b = static_cast<uint8_t>(rgb);
    return shape;
}

}  // namespace

void draw_clan_mark(ScreenContext& context, const ClanMark& mark, ui::kit::Box box) {
    if (!mark.emblem.empty()) {
        ui::draw_emblem(ImGui::GetWindowDrawList(), mark, ui::kit::top_left(box), ui::kit::bottom_right(box));
        return;
    }
    ui::kit::image(context.images.clan_mark_image(0, mark.background), box);
    // Piece 0 means that the layer is left out; a background is always drawn, and first.
    if (mark.frame != 0) ui::kit::image(context.images.clan_mark_image(1, mark.frame), box);
    if (mark.symbol != 0) ui::kit::image(context.images.clan_mark_image(2, mark.symbol), box);
}

ClanMark starter_emblem(uint32_t seed) {
    uint32_t state = seed;
    // The order of the four draws is part of the result: swapping them, or changing a table, gives
    // old seeds other emblems.
    const uint8_t base = pick(base_shapes, draw_next(state));
    const uint32_t fill = pick(fill_colours, draw_next(state));
    const uint32_t accent = pick(accent_colours, draw_next(state));
    const uint8_t symbol = pick(symbols, draw_next(state));

    ClanMark mark;
    mark.background = 1;
    mark.frame = 0;
    mark.symbol = 1;
    mark.emblem.push_back(coloured({.type = base, .scale_x = 190, .scale_y = 190}, fill));
    mark.emblem.push_back(coloured({.type = base, .scale_x = 172, .scale_y = 172, .flags = outline_thin}, accent));
    // Only on the shield does the symbol's y differ from 100.
    const uint8_t symbol_y = base == shield ? 92 : 100;
    mark.emblem.push_back(coloured({.type = symbol, .y = symbol_y, .scale_x = 96, .scale_y = 96}, accent));
    return mark;
}

void open_emblem_maker(ScreenContext& context, const ClanMark& mark, bool for_clan) {
    SocialState& state = context.state.social;
    state.emblem_work = mark;
    if (state.emblem_work.emblem.empty()) {
        const auto milliseconds = static_cast<uint64_t>(context.clock.now * 1000);
        state.emblem_work.emblem = starter_emblem(static_cast<uint32_t>(milliseconds)).emblem;
    }
    // Selects the last shape. The starter has three, so the list is never empty here and the index
    // is at least 0.
    state.emblem_selected = static_cast<int>(state.emblem_work.emblem.size()) - 1;
    state.emblem_drag = 0;
    // Old steps belong to another emblem and must not be undone into this one.
    state.emblem_undo.clear();
    state.emblem_redo.clear();
    state.emblem_for_clan = for_clan;
    state.emblem_open = true;
}

}  // namespace brn
