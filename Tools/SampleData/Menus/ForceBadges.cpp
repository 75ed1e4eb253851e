// A square badge for each force: a shield with its symbol, above its name.
#include "Common/Rules/Forces.h"
#include "Engine/Core/Text.h"
#include "Tools/SampleData/Menus/Art.h"
#include "Tools/SampleData/Menus/SpriteSheet.h"
#include "Tools/SampleData/Menus/Symbols.h"

namespace sample::menus {
namespace {

// Paints one square badge for each row of a table and writes them as the forces sheet. The row
// supplies the symbol, the shield's colour and the sprite name, while the lettering comes from the
// game's own force definition, looked up by code. Nothing is written unless every code is found.
constexpr int side = 56;

struct Badge {
    const char* force;
    const char* sprite;
    Symbol symbol;
    Colour field;
};

// Code and sprite name are separate because one does not follow from the other: delta goes with
// mark_deltaforce and rokmc with mark_rok.
constexpr Badge badges[] = {
    {"artc", "mark_artc", Symbol::star, rgb(0x4C5E24)},
    {"delta", "mark_deltaforce", Symbol::arrowhead, rgb(0x86683A)},
    {"rokmc", "mark_rok", Symbol::anchor, rgb(0x9C2A1E)},
    {"ksf", "mark_ksf", Symbol::parachute, rgb(0x2C4A3A)},
    {"sas", "mark_sas", Symbol::dagger, rgb(0x263450)},
    {"gsg9", "mark_gsg9", Symbol::wings, rgb(0x2E5A48)},
    {"gign", "mark_gign", Symbol::crosshair, rgb(0x24488E)},
    {"spetsnaz", "mark_spetsnaz", Symbol::paw, rgb(0x5C626A)},
    {"srg", "mark_srg", Symbol::bolt, rgb(0x17696A)},
    {"forcerecon", "mark_forcerecon", Symbol::skull, rgb(0x26282A)},
    {"psu", "mark_psu", Symbol::sun, rgb(0xA85E18)},
    {"mulan", "mark_mulan", Symbol::lotus, rgb(0x862848)},
};

void paint_badge(Canvas& canvas, const Badge& badge, const std::string& name) {
    const Rect plate = canvas.bounds();
    const Rect shield = {11, 4, side - 11, 43};
    canvas.fill(plate, Paint::radial(shield.centre(), side * 0.7f, {{0, rgb(0x3C4035)}, {1, rgb(0x141612)}}));
    canvas.fill(Shape::frame(plate, 0.67f), look::steel);
    emboss(canvas, shield_shape(shield), look::gold);
    // The coloured shield lies 1.5 pixels inside the gold one, and what is left uncovered is the
    // rim.
    canvas.fill(shield_shape(shield.inset(1.5f)),
                Paint::vertical(shield, badge.field.shaded(1.25f), badge.field.shaded(0.7f)));
    // The symbol gets 22 by 23 pixels, a pixel above the middle of the shield.
    emboss(canvas, symbol_shape(badge.symbol).fitted(shield.inset(6, 8).moved({0, -1})), white);
    canvas.fill(lettering(name, {plate.centre().x, 49}, {.height = 6.5f, .tracking = 0.3f, .max_width = side - 6}),
                look::paper);
}

}  // namespace

void add_force_badges(Collector& files) {
    SpriteSheet sheet("forces");
    for (const Badge& badge : badges) {
        const brn::ForceDef* force = brn::force_by_code(badge.force);
        // Leaves before the write below, so one unknown code means no sheet at all rather than one
        // with a gap.
        if (!force) return files.fail(std::string("there is no force ") + badge.force);
        const std::string name = eng::upper_ascii(force->display_name);
        sheet.add(badge.sprite, side, side, [&](Canvas& canvas) { paint_badge(canvas, badge, name); });
    }
    sheet.write(files);
}

}  // namespace sample::menus
