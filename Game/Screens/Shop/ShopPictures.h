// The pictures of whatever the shop sells, and the soldier who turns slowly beside the cards. They come from the
// image store's and the model stage's caches, so a page may ask for them per card and per frame.
#pragma once

#include <cstdint>

#include "Common/Rules/Shop/ShopKind.h"
#include "Game/Ui/Kit/LayoutSpace.h"
#include "Game/Ui/Pictures.h"

namespace brn {

struct PartDef;
struct ScreenContext;
struct Spray;

// Empty, drawing nothing, when the thing is unknown or has no picture.
ui::ImageRef item_picture(ScreenContext& context, ShopKind kind, uint16_t id);
ui::ImageRef part_picture(ScreenContext& context, const PartDef& part);
ui::ImageRef spray_picture(ScreenContext& context, const Spray& spray);
ui::ImageRef force_portrait(ScreenContext& context, uint8_t force);

// The force in the player's worn parts, with `try_on` (0 for none) in place of the part of its slot.
void soldier_preview(ScreenContext& context, uint8_t force, ui::kit::Box box, uint16_t try_on);

}  // namespace brn
