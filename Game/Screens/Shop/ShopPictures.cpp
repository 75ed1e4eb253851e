/*
 * Finds the picture of a weapon, force, item or spray, and draws the soldier who tries parts on.
 * item_picture looks an id up by its kind and hands the row to the narrower function for it. Icons
 * and sprays come from the image store, while portraits and the preview come from the model stage,
 * whose pictures stage_image turns into the kind the kit draws.
 */
#include "Game/Screens/Shop/ShopPictures.h"

#include <cmath>

#include "Common/Rules/Parts.h"
#include "Common/Rules/Shop/Sprays.h"
#include "Common/Rules/Weapons.h"
#include "Data/Archives/LibraryKind.h"
#include "Game/Client/FrameClock.h"
#include "Game/Render/ModelStage.h"
#include "Game/Screens/Context/Actions.h"
#include "Game/Screens/Context/ScreenContext.h"
#include "Game/Screens/Frame/WeaponIcon.h"
#include "Game/Screens/Shop/ShopLook.h"
#include "Game/Screens/Shop/ShopTexts.h"
#include "Game/Session/Session.h"
#include "Game/Ui/ImageStore.h"
#include "Game/Ui/Kit.h"

namespace brn {
namespace {

ui::ImageRef stage_image(const StagePicture& picture) {
    return {static_cast<ImTextureID>(picture.texture), picture.width, picture.height};
}

}  // namespace

ui::ImageRef part_picture(ScreenContext& context, const PartDef& part) {
    if (part.icon.empty()) return {};
    return context.images.image(qv1::data::LibraryKind::lobby, part.icon);
}

// The lobby picture comes first; the effect texture stands in when the spray names no picture or
// the store gives none for it.
ui::ImageRef spray_picture(ScreenContext& context, const Spray& spray) {
    if (spray.picture && *spray.picture) {
        if (const ui::ImageRef can = context.images.image(qv1::data::LibraryKind::lobby, spray.picture)) return can;
    }
    return context.images.image(qv1::data::LibraryKind::effect, spray.texture);
}

ui::ImageRef force_portrait(ScreenContext& context, uint8_t force) {
    return stage_image(context.program.model_stage().soldier_portrait(force));
}

ui::ImageRef item_picture(ScreenContext& context, ShopKind kind, uint16_t id) {
    switch (kind) {
        case ShopKind::weapon: {
            const WeaponDef* weapon = weapon_def(id);
            return weapon ? weapon_icon(context.assets, context.images, *weapon) : ui::ImageRef{};
        }
        case ShopKind::force: return force_portrait(context, static_cast<uint8_t>(id));
        case ShopKind::item: {
            const PartDef* part = part_def(id);
            return part ? part_picture(context, *part) : ui::ImageRef{};
        }
        case ShopKind::spray: {
            const Spray* row = spray(id);
            return row ? spray_picture(context, *row) : ui::ImageRef{};
        }
    }
    return {};
}

void soldier_preview(ScreenContext& context, uint8_t force, ui::kit::Box box, uint16_t try_on) {
    const std::vector<uint16_t> parts =
        parts_with_try_on(context.session.inventory.worn_parts_of(force), force, try_on);
    // The sine swings the soldier between -12 and 12 rather than turning him full circle; one
    // swing there and back takes 2 pi / 0.6, about 10.5 units of the clock.
    const float angle = std::sin(static_cast<float>(context.clock.now) * 0.6f) * 12;
    ModelStage& stage = context.program.model_stage();
    const StagePicture picture = stage.soldier_view(force, angle, parts);
    ui::kit::push_clip(box);
    if (picture) {
        ui::kit::image(stage_image(picture), box, ui::white(), true);
    } else if (stage.is_loading(force, parts)) {
        ui::kit::text(box, "Loading...", shop_look::hint_grey, ui::Align::centre, true, 12);
    }
    ui::kit::pop_clip();
}

}  // namespace brn
