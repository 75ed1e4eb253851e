// The sub-pages of the staff panel's Shop tab. Each draws one frame in the rectangle it is given, edits the
// configuration in place and answers true on a frame in which it changed it.
#pragma once

#include <cstdint>
#include <string_view>

#include "Common/Rules/Shop/ShopConfig.h"
#include "Game/Screens/Context/ScreenContext.h"
#include "Game/Ui/Fonts.h"
#include "Game/Ui/Kit/LayoutSpace.h"

namespace brn {

struct StaffState;

// Bold text, halfway down the box, as the shop's pages write their labels.
void shop_text(ui::kit::Box box, std::string_view text, ImU32 colour, ui::Align align = ui::Align::left,
               float size = 12);

// The staff panel's number field, for the shop's sub-pages.
bool shop_number_field(StaffState& staff, int id, ui::kit::Box box, uint32_t& value, uint32_t min, uint32_t max,
                       bool enabled);

// "Save to the server" and "Undo changes" with what the copy's state is, or the note of a player who may not edit.
void shop_save_bar(ScreenContext& context, float left, float y, float right, bool can_edit);

bool catalog_page(ScreenContext& context, ShopConfig& working, ui::kit::Box area, bool can_edit);
bool coins_and_gifts_page(ScreenContext& context, ShopConfig& working, ui::kit::Box area, bool can_edit);
bool lobby_line_page(ScreenContext& context, ShopConfig& working, ui::kit::Box area, bool can_edit);
// The capsule machines, or with `bags` the duffle bags, of the configuration.
bool capsules_page(ScreenContext& context, ShopConfig& config, ui::kit::Box area, bool editable, bool bags);

}  // namespace brn
